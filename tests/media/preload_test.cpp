// The start-up preload: whatever order the loads take their files in, and whether a
// worker or the load itself did the work, each load gets exactly what reading the file
// itself would have given, failures included.
#include "media/sdl/preload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/audio/wav_reader.h"
#include "media/media.h"
#include "media/sdl/preload_picture.h"
#include "media/sdl/preload_sound.h"
#include "tests/media/sdl_fixture.h"

namespace {

constexpr const char* kScreen = PINEFALL_ASSET_DIR "/springbackground.png";  // 1024x768
constexpr const char* kSheet = PINEFALL_ASSET_DIR "/newsprites/zib_72x128.png";
constexpr const char* kPhoto = PINEFALL_ASSET_DIR "/victory.jpg";
constexpr const char* kSound = PINEFALL_ASSET_DIR "/newsounds/zibhit1.wav";

void ExpectSamePicture(const picture::CheckedPicture& got, const std::string& path) {
  const picture::CheckedPicture read = picture::CheckPicture(path);
  EXPECT_EQ(got.decoded, read.decoded) << path;
  EXPECT_EQ(got.error, read.error) << path;
  EXPECT_EQ(got.bytes, read.bytes) << path;
  EXPECT_EQ(got.width, read.width) << path;
  EXPECT_EQ(got.height, read.height) << path;
  EXPECT_EQ(got.rgba, read.rgba) << path;
}

void ExpectSameSound(bool converted, const std::vector<int16_t>& samples, const std::string& why,
                     const std::string& path) {
  std::vector<int16_t> read;
  std::string readWhy;
  EXPECT_EQ(converted, wav::ReadWaveFile(path.c_str(), kSoundClipRate, &read, &readWhy)) << path;
  EXPECT_EQ(samples, read) << path;
  EXPECT_EQ(why, readWhy) << path;
}

bool IsSound(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".wav") == 0;
}

// Each file queued with its kind's work, as the game's start-up queues them.
std::vector<sdl::PreloadFile> Queue(const std::vector<std::string>& paths) {
  std::vector<sdl::PreloadFile> files;
  for (const std::string& path : paths) {
    files.push_back({path, IsSound(path) ? sdl::PreloadSound : sdl::PreloadPicture});
  }
  return files;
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
  if (IsSound(path)) {
    bool converted = false;
    std::vector<int16_t> samples;
    std::string why;
    ASSERT_TRUE(sdl::TakeSound(preloader, path, &converted, &samples, &why)) << path;
    ExpectSameSound(converted, samples, why, path);
  } else {
    picture::CheckedPicture picture;
    ASSERT_TRUE(sdl::TakePicture(preloader, path, &picture)) << path;
    ExpectSamePicture(picture, path);
  }
}

TEST(Preload, LoadsTakingTheirFilesInOrderGetWhatReadingThemGives) {
  const std::vector<std::string> files = MixedFiles();
  sdl::Preloader preloader;
  preloader.Start(Queue(files), 2);
  for (const std::string& path : files) TakeAndCompare(preloader, path);
}

// The workers are stopped before any file is taken, and the files are taken last to
// first: each load does what no worker got to.
TEST(Preload, FilesNoWorkerStartedAreDoneByTheirLoad) {
  std::vector<std::string> files = MixedFiles();
  sdl::Preloader preloader;
  preloader.Start(Queue(files), 1);
  preloader.Stop();
  for (auto path = files.rbegin(); path != files.rend(); ++path) TakeAndCompare(preloader, *path);
}

TEST(Preload, AFileIsTakenAsOftenAsItWasNamedAndNoMore) {
  sdl::Preloader preloader;
  preloader.Start(Queue({kSheet, kSheet, kSound}), 2);
  picture::CheckedPicture picture;
  EXPECT_TRUE(sdl::TakePicture(preloader, kSheet, &picture));
  EXPECT_TRUE(sdl::TakePicture(preloader, kSheet, &picture));
  EXPECT_FALSE(sdl::TakePicture(preloader, kSheet, &picture));
  EXPECT_FALSE(sdl::TakePicture(preloader, kPhoto, &picture));  // never named
  // A sound is never handed out as a picture, nor a picture as a sound.
  EXPECT_FALSE(sdl::TakePicture(preloader, kSound, &picture));
  bool converted = false;
  std::vector<int16_t> samples;
  std::string why;
  EXPECT_FALSE(sdl::TakeSound(preloader, kPhoto, &converted, &samples, &why));
  EXPECT_TRUE(sdl::TakeSound(preloader, kSound, &converted, &samples, &why));
  EXPECT_TRUE(converted);
}

TEST(Preload, OnlyTheFirstStartQueuesFiles) {
  sdl::Preloader preloader;
  preloader.Start(Queue({kSheet}), 1);
  preloader.Start(Queue({kPhoto}), 1);
  picture::CheckedPicture picture;
  EXPECT_FALSE(sdl::TakePicture(preloader, kPhoto, &picture));
  EXPECT_TRUE(sdl::TakePicture(preloader, kSheet, &picture));
}

// A screen keeps only its file's bytes, to be decoded when drawn; a sheet keeps its
// pixels for its texture.
TEST(Preload, OnlySmallPicturesKeepTheirPixels) {
  const picture::CheckedPicture screen = picture::CheckPicture(kScreen);
  ASSERT_TRUE(screen.decoded);
  EXPECT_EQ(screen.width, 1024u);
  EXPECT_TRUE(screen.rgba.empty());
  EXPECT_FALSE(screen.bytes.empty());
  const picture::CheckedPicture sheet = picture::CheckPicture(kSheet);
  ASSERT_TRUE(sheet.decoded);
  EXPECT_EQ(sheet.rgba.size(), size_t{sheet.width} * sheet.height * 4);
}

}  // namespace
