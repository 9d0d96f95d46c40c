// The picture decoder alone, bytes in and pixels out, over the crafted pictures' table:
// each is decoded and shows its colour, or is refused for the decoder's reason. The
// same libjpeg-turbo and libpng code decodes on every platform, so the Windows build
// runs these too.
#include "media/pictures/picture_decode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/media/crafted_cases.h"
#include "tests/media/crafted_pictures.h"

namespace {

using crafted::GuardCase;

bool Decode(const std::string& bytes, picture::Decoded* out) {
  return picture::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

class PictureDecodeTable : public testing::TestWithParam<GuardCase> {};

TEST_P(PictureDecodeTable, DecodesOrRefusesForItsReason) {
  const GuardCase& guard = GetParam();
  picture::Decoded decoded;
  if (guard.refusal) {
    EXPECT_FALSE(Decode(guard.make(), &decoded));
    EXPECT_NE(decoded.error.find(guard.refusal), std::string::npos) << decoded.error;
    EXPECT_TRUE(decoded.rgba.empty());
    return;
  }
  ASSERT_TRUE(Decode(guard.make(), &decoded)) << decoded.error;
  ASSERT_EQ(decoded.rgba.size(), size_t{decoded.width} * decoded.height * 4);
  const size_t middle = (size_t{decoded.height} / 2 * decoded.width + decoded.width / 2) * 4;
  const int shifts[] = {16, 8, 0};  // R, G and B of 0xAARRGGBB, as the RGBA bytes hold them
  for (int channel = 0; channel < 3; ++channel) {
    const int wanted = static_cast<int>((guard.shows >> shifts[channel]) & 0xFF);
    EXPECT_LE(std::abs(decoded.rgba[middle + channel] - wanted), crafted::kColourSlack)
        << "channel " << channel;
  }
  EXPECT_EQ(decoded.rgba[middle + 3], 0xFF) << "opaque";
}

INSTANTIATE_TEST_SUITE_P(Crafted, PictureDecodeTable, testing::ValuesIn(crafted::GuardCases()),
                         [](const testing::TestParamInfo<GuardCase>& param) {
                           return std::string(param.param.name);
                         });

// The decoder alone, bytes in and pixels out, as a loader on another thread would use it:
// the picture's size and every pixel, or nothing and a reason.
TEST(PictureDecode, GivesEveryPixelOrNothing) {
  picture::Decoded decoded;
  ASSERT_TRUE(Decode(crafted::CmykJpeg(0, 255, 255, 0), &decoded)) << decoded.error;
  EXPECT_EQ(decoded.width, 16u);
  EXPECT_EQ(decoded.height, 16u);
  ASSERT_EQ(decoded.rgba.size(), 16u * 16u * 4u);
  EXPECT_TRUE(decoded.error.empty());

  EXPECT_FALSE(Decode(crafted::ShortJpegWithEndMarker(), &decoded));
  EXPECT_TRUE(decoded.rgba.empty());
  EXPECT_FALSE(decoded.error.empty());
  EXPECT_EQ(decoded.width * decoded.height, 0u) << "a refused picture keeps no size";
}

}  // namespace
