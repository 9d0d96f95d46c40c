// Crafted pictures through the real loaders: each either loads and shows its colour,
// or is refused with the loader's line, for the reason the decoder gives.
#include <gtest/gtest.h>

#include <functional>

#include "media/media.h"
#include "media/pictures/picture_decode.h"
#include "media/sdl/pictures.h"
#include "tests/media/crafted_pictures.h"
#include "tests/media/sdl_fixture.h"

namespace {

constexpr uint8_t kRestartMarker = 0xD0;
constexpr uint8_t kTemporaryMarker = 0x01;
constexpr int kColourSlack = 6;  // JPEG's rounding of a flat colour

struct GuardCase {
  const char* name;
  std::function<std::string()> make;
  const char* refusal;  // a phrase of the decoder's reason; null: the picture loads
  uint32_t shows = 0;   // the colour a loaded picture shows in the middle of the frame
};

const GuardCase kCases[] = {
    // A marker walk of our own once let these through to the decoder, which read the
    // real frame header and asked for gigabytes.
    {"restart_marker_16000", [] { return crafted::JpegHidingItsFrame(kRestartMarker, 16000); },
     "declares 16000x16000"},
    {"restart_marker_65500", [] { return crafted::JpegHidingItsFrame(kRestartMarker, 65500); },
     "declares 65500x65500"},
    {"ff01_16000", [] { return crafted::JpegHidingItsFrame(kTemporaryMarker, 16000); },
     "declares 16000x16000"},
    {"ff01_65500", [] { return crafted::JpegHidingItsFrame(kTemporaryMarker, 65500); },
     "declares 65500x65500"},
    // Over the side limit (8192), inside the area limit.
    {"jpeg_8193_tall", [] { return crafted::JpegDeclaring(1, 8193); }, "declares 1x8193"},
    // Inside the side limit, over the area limit.
    {"jpeg_5000", [] { return crafted::JpegDeclaring(5000, 5000); }, "declares 5000x5000"},
    {"png_5000", [] { return crafted::PngDeclaring(5000, 5000); }, "declares 5000x5000"},
    // Thousands of scans took minutes of start-up with a black window.
    {"repeated_scan_3000", [] { return crafted::JpegRepeatingItsLastScan(1024, 3000); },
     "more than 100 scans"},
    {"refined_704_scans", [] { return crafted::ProgressiveJpeg(64, 0x80, true); },
     "more than 100 scans"},
    {"progressive_64_scans", [] { return crafted::ProgressiveJpeg(64, 0x80, false); }, nullptr,
     0xFF808080},
    // Short data behind an end marker was drawn grey.
    {"short_jpeg_with_end_marker", crafted::ShortJpegWithEndMarker, "premature end"},
    {"short_png_with_end_chunk", crafted::ShortPngWithEndChunk, "Not enough image data"},
    // CMYK was drawn in wrong colours; a space without a meaning on screen is refused.
    {"cmyk_red", [] { return crafted::CmykJpeg(0, 255, 255, 0); }, nullptr, 0xFFFF0000},
    {"cmyk_dark_teal", [] { return crafted::CmykJpeg(255, 0, 128, 128); }, nullptr, 0xFF007F3F},
    {"two_components", crafted::TwoComponentJpeg, "not drawn"},
};

class PictureGuardTest : public GraphicsTest, public testing::WithParamInterface<GuardCase> {};

TEST_P(PictureGuardTest, LoadsOrIsRefusedForItsReason) {
  const GuardCase& guard = GetParam();
  const std::string path = WriteBytes(std::string(guard.name) + ".pic", guard.make());
  if (guard.refusal) {
    {
      LogCapture log;
      EXPECT_EQ(LoadSurface(path.c_str(), 0), nullptr);
      EXPECT_EQ(log.Text(), "D3DXGetImageInfoFromFile Failed on file " + path + "\n");
      EXPECT_NE(sdl::LastPictureRefusal().find(guard.refusal), std::string::npos)
          << sdl::LastPictureRefusal();
    }
    LogCapture log;
    EXPECT_EQ(LoadTexture(path.c_str(), 0xFFFF00FF), nullptr);
    EXPECT_EQ(log.Text(), "D3DXGetImageInfoFromFile failed on file " + path + "\n");
    return;
  }
  Surface* surface = Keep(LoadSurface(path.c_str(), 0));
  ASSERT_NE(surface, nullptr) << sdl::LastPictureRefusal();
  StretchRect(device, surface, backBuffer, D3DTEXF_NONE);
  const uint32_t shown = PixelAt(PresentAndRead(), kFrameWidth / 2, kFrameHeight / 2);
  for (int shift : {16, 8, 0}) {
    const int difference =
        static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((guard.shows >> shift) & 0xFF);
    EXPECT_LE(std::abs(difference), kColourSlack) << std::hex << "shows 0x" << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Crafted, PictureGuardTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GuardCase>& param) {
                           return std::string(param.param.name);
                         });

// The decoder alone, bytes in and pixels out, as a loader on another thread would use it:
// the picture's size and every pixel, or nothing and a reason.
TEST(PictureDecode, GivesEveryPixelOrNothing) {
  const std::string cmyk = crafted::CmykJpeg(0, 255, 255, 0);
  picture::Decoded decoded;
  ASSERT_TRUE(picture::Decode(reinterpret_cast<const uint8_t*>(cmyk.data()), cmyk.size(), &decoded))
      << decoded.error;
  EXPECT_EQ(decoded.width, 16u);
  EXPECT_EQ(decoded.height, 16u);
  ASSERT_EQ(decoded.rgba.size(), 16u * 16u * 4u);
  EXPECT_TRUE(decoded.error.empty());

  const std::string cut = crafted::ShortJpegWithEndMarker();
  EXPECT_FALSE(picture::Decode(reinterpret_cast<const uint8_t*>(cut.data()), cut.size(), &decoded));
  EXPECT_TRUE(decoded.rgba.empty());
  EXPECT_FALSE(decoded.error.empty());
  EXPECT_EQ(decoded.width * decoded.height, 0u) << "a refused picture keeps no size";
}

}  // namespace
