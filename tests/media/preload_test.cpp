// The start-up preload: whatever order the loads take their files in, and whether a
// worker or the load itself did the work, each load gets exactly what reading the file
// itself would have given, failures included.
#include "media/sdl/preload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/media.h"
#include "media/sdl/wav_reader.h"
#include "tests/media/sdl_fixture.h"

namespace {

constexpr const char* kScreen = PINEFALL_ASSET_DIR "/springbackground.png";  // 1024x768
constexpr const char* kSheet = PINEFALL_ASSET_DIR "/newsprites/zib_72x128.png";
constexpr const char* kPhoto = PINEFALL_ASSET_DIR "/victory.jpg";
constexpr const char* kSound = PINEFALL_ASSET_DIR "/newsounds/zibhit1.wav";

void ExpectSamePicture(const sdl::CheckedPicture& got, const std::string& path) {
  const sdl::CheckedPicture read = sdl::CheckPicture(path);
  EXPECT_EQ(got.decoded, read.decoded) << path;
  EXPECT_EQ(got.error, read.error) << path;
  EXPECT_EQ(got.bytes, read.bytes) << path;
  EXPECT_EQ(got.width, read.width) << path;
  EXPECT_EQ(got.height, read.height) << path;
  EXPECT_EQ(got.rgba, read.rgba) << path;
}

void ExpectSameSound(bool converted, const std::vector<int16_t>& samples, const std::string& path) {
  std::vector<int16_t> read;
  EXPECT_EQ(converted, wav::ReadWaveFile(path.c_str(), kSoundClipRate, &read)) << path;
  EXPECT_EQ(samples, read) << path;
}

// A good screen, sheet, photo and sound, and files that fail each way, the sheet twice.
std::vector<std::string> MixedFiles() {
  const std::string png = ReadBytes(kSheet);
  return {
      kScreen,
      ScratchPath("missing.png"),
      kSheet,
      WriteBytes("garbage.jpg", "no picture at all"),
      kSound,
      WriteBytes("cut.png", png.substr(0, png.size() / 2)),
      kPhoto,
      ScratchPath("missing.wav"),
      WriteBytes("noise.wav", "RIFF....WAVEnoise"),
      kSheet,
  };
}

void TakeAndCompare(sdl::Preloader& preloader, const std::string& path) {
  if (path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0) {
    bool converted = false;
    std::vector<int16_t> samples;
    ASSERT_TRUE(preloader.TakeSound(path, &converted, &samples)) << path;
    ExpectSameSound(converted, samples, path);
  } else {
    sdl::CheckedPicture picture;
    ASSERT_TRUE(preloader.TakePicture(path, &picture)) << path;
    ExpectSamePicture(picture, path);
  }
}

TEST(Preload, LoadsTakingTheirFilesInOrderGetWhatReadingThemGives) {
  const std::vector<std::string> files = MixedFiles();
  sdl::Preloader preloader;
  preloader.Start(files, 2);
  for (const std::string& path : files) TakeAndCompare(preloader, path);
}

// The workers are stopped before any file is taken, and the files are taken last to
// first: each load does what no worker got to.
TEST(Preload, FilesNoWorkerStartedAreDoneByTheirLoad) {
  std::vector<std::string> files = MixedFiles();
  sdl::Preloader preloader;
  preloader.Start(files, 1);
  preloader.Stop();
  for (auto path = files.rbegin(); path != files.rend(); ++path) TakeAndCompare(preloader, *path);
}

TEST(Preload, AFileIsTakenAsOftenAsItWasNamedAndNoMore) {
  sdl::Preloader preloader;
  preloader.Start({kSheet, kSheet, kSound}, 2);
  sdl::CheckedPicture picture;
  EXPECT_TRUE(preloader.TakePicture(kSheet, &picture));
  EXPECT_TRUE(preloader.TakePicture(kSheet, &picture));
  EXPECT_FALSE(preloader.TakePicture(kSheet, &picture));
  EXPECT_FALSE(preloader.TakePicture(kPhoto, &picture));  // never named
  // A sound is never handed out as a picture, nor a picture as a sound.
  EXPECT_FALSE(preloader.TakePicture(kSound, &picture));
  bool converted = false;
  std::vector<int16_t> samples;
  EXPECT_FALSE(preloader.TakeSound(kPhoto, &converted, &samples));
  EXPECT_TRUE(preloader.TakeSound(kSound, &converted, &samples));
  EXPECT_TRUE(converted);
}

TEST(Preload, OnlyTheFirstStartQueuesFiles) {
  sdl::Preloader preloader;
  preloader.Start({kSheet}, 1);
  preloader.Start({kPhoto}, 1);
  sdl::CheckedPicture picture;
  EXPECT_FALSE(preloader.TakePicture(kPhoto, &picture));
  EXPECT_TRUE(preloader.TakePicture(kSheet, &picture));
}

// A screen keeps only its file's bytes, to be decoded when drawn; a sheet keeps its
// pixels for its texture.
TEST(Preload, OnlySmallPicturesKeepTheirPixels) {
  const sdl::CheckedPicture screen = sdl::CheckPicture(kScreen);
  ASSERT_TRUE(screen.decoded);
  EXPECT_EQ(screen.width, 1024u);
  EXPECT_TRUE(screen.rgba.empty());
  EXPECT_FALSE(screen.bytes.empty());
  const sdl::CheckedPicture sheet = sdl::CheckPicture(kSheet);
  ASSERT_TRUE(sheet.decoded);
  EXPECT_EQ(sheet.rgba.size(), size_t{sheet.width} * sheet.height * 4);
}

}  // namespace
