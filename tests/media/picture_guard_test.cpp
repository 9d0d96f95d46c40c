// Crafted pictures through the real loaders: each either loads and shows its colour,
// or is refused with the loader's line, for the reason the decoder gives.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "media/media.h"
#include "media/pictures/picture_check.h"
#include "media/sdl/pictures.h"
#include "tests/media/crafted_cases.h"
#include "tests/media/crafted_pictures.h"
#include "tests/media/sdl_fixture.h"

namespace {

using crafted::GuardCase;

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
    EXPECT_LE(std::abs(difference), crafted::kColourSlack) << std::hex << "shows 0x" << shown;
  }
}

INSTANTIATE_TEST_SUITE_P(Crafted, PictureGuardTest, testing::ValuesIn(crafted::GuardCases()),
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

}  // namespace
