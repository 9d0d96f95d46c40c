// Crafted pictures through the real loaders: each either loads and shows its colour,
// or is refused with the loader's line, for the reason the decoder gives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "media/media.h"
#include "media/pictures/picture_check.h"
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
    // Over the side limit, and inside it but over the area limit; twice a screen's
    // width and height is the most a picture of the game needs.
    {"jpeg_5000", [] { return crafted::JpegDeclaring(5000, 5000); }, "declares 5000x5000"},
    {"png_5000", [] { return crafted::PngDeclaring(5000, 5000); }, "declares 5000x5000"},
    {"png_8192x2048", [] { return crafted::PngDeclaring(8192, 2048); }, "declares 8192x2048"},
    {"jpeg_2048x2049", [] { return crafted::JpegDeclaring(2048, 2049); }, "declares 2048x2049"},
    // Thousands of scans took minutes of start-up with a black window; scans are
    // counted before the first is decoded.
    {"repeated_scan_3000", [] { return crafted::JpegRepeatingItsLastScan(1024, 3000); },
     "more than 32 scans"},
    {"refined_704_scans", [] { return crafted::ProgressiveJpeg(64, 0x80, true); },
     "more than 32 scans"},
    {"progressive_64_scans", [] { return crafted::ProgressiveJpeg(64, 0x80, false); },
     "more than 32 scans"},
    {"progressive_33_scans", [] { return crafted::JpegOfScans(33, 0x80); }, "more than 32 scans"},
    {"progressive_32_scans", [] { return crafted::JpegOfScans(32, 0x80); }, nullptr, 0xFF808080},
    // Arithmetic coding's decoder fills missing data with zeros without a warning: a
    // file with no data passed as a whole grey picture.
    {"arithmetic_without_data", crafted::ArithmeticJpegWithoutData, "arithmetic coding"},
    // libpng's reader inflated all the data after the rows: a megabyte of zeros
    // unpacks to a gigabyte, on every draw.
    {"png_data_past_its_rows", [] { return crafted::PngWithDataPastItsRows(0x3366CC, 16 << 20); },
     "compressed data in IDAT"},
    // Text chunks were inflated whole, however many: their bytes are capped, and a
    // picture with a little text is drawn.
    {"png_compressed_text_40x8mb",
     [] { return crafted::PngWithCompressedText(0x3366CC, 40, 8 << 20); }, "besides its image"},
    {"png_compressed_text_1x8mb",
     [] { return crafted::PngWithCompressedText(0x3366CC, 1, 8 << 20); }, nullptr, 0xFF3366CC},
    // Junk after the end marker is not part of the picture.
    {"jpeg_junk_after_end", [] { return crafted::JpegWithJunkAfterItsEnd(0x40, 1 << 20); }, nullptr,
     0xFF404040},
    // Short data behind an end marker was drawn grey.
    {"short_jpeg_with_end_marker", crafted::ShortJpegWithEndMarker, "premature end"},
    {"short_png_with_end_chunk", crafted::ShortPngWithEndChunk, "Not enough compressed data"},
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

// A full-screen picture is kept as its file's bytes until drawn: only those the
// decoder read, never megabytes of junk after the end marker.
TEST(PictureCheck, KeepsOnlyTheBytesTheDecoderRead) {
  const std::string junked = crafted::JpegWithJunkAfterItsEnd(0x40, 4 << 20);
  const std::string path = WriteBytes("junked.jpg", junked);
  const picture::CheckedPicture checked = picture::CheckPicture(path);
  ASSERT_TRUE(checked.decoded) << checked.error;
  EXPECT_LT(checked.bytes.size(), 4096u);
  EXPECT_EQ(checked.bytes.size(), junked.size() - (4u << 20));
}

// A FIFO, a folder or a device in a picture's place is refused at once with the
// loader's line: it once waited for ever for a writer.
TEST(PictureCheck, RefusesWhatIsNoRegularFile) {
  const std::string fifo = ScratchPath("fifo.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& path : {fifo, ScratchPath(""), std::string("/dev/zero")}) {
    const picture::CheckedPicture checked = picture::CheckPicture(path);
    EXPECT_FALSE(checked.decoded) << path;
    EXPECT_EQ(checked.error, "not a regular file") << path;
  }
}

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
