// Sound start-up and loading over SDL's dummy audio driver: the log lines, and clips
// that are refused cleanly for every kind of bad file or argument.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "media/media.h"
#include "media/platform.h"
#include "tests/sound/wav_files.h"
#include "tests/support/log_capture.h"

namespace {

using wavfiles::Format;

// Two channels of 16 bits make a 4-byte frame. The bad files below start from this format, and
// those with a wrong header field differ from it in that one field.
constexpr Format kOutputFormat = {wavfiles::kTagPcm, 2, 22050, 16};

struct Opened {
  int result;
  std::string log;
};

// The device is opened once for the whole run, as the game does, whichever test of
// this file runs first.
const Opened& OpenSound() {
  // The lambda runs on the first call only; later calls return the same result and the log text
  // captured then, so tests can check the start-up line in any order.
  static const Opened opened = [] {
    // The last argument of 0 keeps a driver already set in the environment. This has to come
    // before Init_DirectSound, since SDL reads the name when its audio starts.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LogCapture log;
    const int result = Init_DirectSound(nullptr);
    return Opened{result, log.Text()};
  }();
  return opened;
}

class SoundService : public testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs against a device that did
  // not open.
  void SetUp() override { ASSERT_EQ(OpenSound().result, 1); }
};

TEST_F(SoundService, StartsWithItsOneLogLine) {
  EXPECT_EQ(OpenSound().log, "DirectSound Initialized\n");
  ASSERT_NE(soundSystem, nullptr);
}

TEST_F(SoundService, LoadSoundLogsSuccess) {
  const std::string path = wavfiles::WriteTemp(
      "ok.wav", wavfiles::MakeWav(kOutputFormat, wavfiles::Bytes16(wavfiles::StereoRamp(50, 1))));
  // Capture starts after the device is open and the file written, so the text compared holds the
  // load line alone.
  LogCapture log;
  std::unique_ptr<SoundClip> clip(LoadSound(path.c_str()));
  EXPECT_NE(clip, nullptr);
  EXPECT_EQ(log.Text(), "LoadSound() on file " + path + " Successful\n");
  // The game's calls on a live clip, then the delete, all with the device running.
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Reset(), 0);
  EXPECT_EQ(clip->Play(0, DSBPLAY_LOOPING, 0, -1, 0), 0);
  // Played again without a Stop in between, so a clip that is still looping must accept a new
  // Play.
  EXPECT_EQ(clip->Play(0, 0, 0, -1, 0), 0);
  EXPECT_EQ(clip->Stop(), 0);
  EXPECT_EQ(PlaySound(clip.get()), 0);
}

TEST_F(SoundService, LoadSoundLogsAMissingFile) {
  const std::string path = wavfiles::TempPath("missing.wav");
  LogCapture log;
  EXPECT_EQ(LoadSound(path.c_str()), nullptr);
  EXPECT_EQ(log.Text(), "LoadSound() Create failed on file " + path + "\n");
}

TEST_F(SoundService, OnlyTheGameFormatIsAccepted) {
  // Each row changes one field of the accepted format: channels, then rate, then bits.
  const struct {
    uint32_t channels, rate, bits;
  } others[] = {{1, 22050, 16}, {2, 44100, 16}, {2, 22050, 8}};
  for (const auto& f : others) {
    EXPECT_NE(platform::SetPrimaryBufferFormat(soundSystem, f.channels, f.rate, f.bits), 0)
        << f.channels << " " << f.rate << " " << f.bits;
  }
  EXPECT_EQ(platform::SetPrimaryBufferFormat(soundSystem, 2, 22050, 16), 0);
}

std::vector<uint8_t> GoodFile() {
  // 64 frames of 4 bytes after a 44-byte header: 300 bytes in all.
  return wavfiles::MakeWav(kOutputFormat, wavfiles::Bytes16(wavfiles::StereoRamp(64, 7)));
}

// `bytes` must not exceed GoodFile's 300, or resize would pad with zeros. The sizes in the header
// still describe the whole file.
std::vector<uint8_t> Prefix(size_t bytes) {
  std::vector<uint8_t> file = GoodFile();
  file.resize(bytes);
  return file;
}

std::vector<uint8_t> Garbage() {
  // A fixed seed gives the same bytes on each run with a given C library.
  srand(7);
  std::vector<uint8_t> out(300);
  for (uint8_t& b : out) b = static_cast<uint8_t>(rand() % 256);
  return out;
}

struct BadFile {
  // Serves as both test name and file name, so it must be unique and hold only letters, digits or
  // underscores, as gtest requires.
  const char* name;
  std::vector<uint8_t> bytes;
};

// Names the case in test listings.
void PrintTo(const BadFile& c, std::ostream* os) { *os << c.name; }

class RefusedFile : public testing::TestWithParam<BadFile> {
 protected:
  void SetUp() override { ASSERT_EQ(OpenSound().result, 1); }
};

TEST_P(RefusedFile, GivesNoClip) {
  const std::string path =
      wavfiles::WriteTemp(std::string(GetParam().name) + ".wav", GetParam().bytes);
  // A non-null marker, never dereferenced: the null check below passes only if the refusal itself
  // cleared the pointer.
  SoundClip* clip = reinterpret_cast<SoundClip*>(1);
  EXPECT_NE(platform::CreateSoundClip(soundSystem, &clip, path.c_str(), 0, 1), 0);
  EXPECT_EQ(clip, nullptr);
}

// The 20-byte prefix ends right after the format chunk's id and size; the 44-byte one keeps the
// whole header, which still claims 256 data bytes. Three data bytes fall short of one 4-byte
// frame.
const BadFile kBadFiles[] = {
    {"Empty", {}},
    {"Garbage", Garbage()},
    {"TruncatedHeader", Prefix(20)},
    {"HeaderWithoutData", Prefix(44)},
    {"ChunkBeforeTheDataRunsPastTheEnd",
     [] {
       std::vector<uint8_t> f = GoodFile();
       // The little-endian size is 0xFFFFFFF8. Adding the 8-byte chunk header wraps to 0 in 32
       // bits, so a reader stepping in 32-bit arithmetic would never move on.
       const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 0xF8, 0xFF, 0xFF, 0xFF};
       // Offset 36 is where the data chunk begins: 12 bytes of RIFF header, then 8 + 16 of format
       // chunk.
       f.insert(f.begin() + 36, list.begin(), list.end());
       return f;
     }()},
    {"LessThanOneFrame", wavfiles::MakeWav(kOutputFormat, {1, 2, 3})},
    {"NotWave",
     [] {
       std::vector<uint8_t> f = GoodFile();
       // Byte 8 starts the "WAVE" tag; RIFF and all chunks stay intact.
       f[8] = 'A';
       return f;
     }()},
    {"Compressed",
     wavfiles::MakeWav({wavfiles::kTagAdpcm, 2, 22050, 16}, std::vector<uint8_t>(64))},
    {"NoChannels", wavfiles::MakeWav({wavfiles::kTagPcm, 0, 22050, 16}, std::vector<uint8_t>(64))},
    {"ZeroRate", wavfiles::MakeWav({wavfiles::kTagPcm, 2, 0, 16}, std::vector<uint8_t>(64))},
    {"TwelveBitSamples",
     wavfiles::MakeWav({wavfiles::kTagPcm, 2, 22050, 12}, std::vector<uint8_t>(64))},
};

INSTANTIATE_TEST_SUITE_P(SoundService, RefusedFile, testing::ValuesIn(kBadFiles),
                         [](const testing::TestParamInfo<BadFile>& param) {
                           return param.param.name;
                         });

TEST_F(SoundService, ClipArgumentsAreChecked) {
  const std::string path = wavfiles::WriteTemp("args.wav", GoodFile());
  const std::string folder = wavfiles::TempPath("folder.wav");
  // A directory under a .wav name: the path exists but holds no file to read.
  mkdir(folder.c_str(), 0700);
  SoundClip* clip = reinterpret_cast<SoundClip*>(1);
  EXPECT_NE(platform::CreateSoundClip(soundSystem, &clip, nullptr, 0, 1), 0);
  EXPECT_EQ(clip, nullptr);
  clip = reinterpret_cast<SoundClip*>(1);
  // The path is good here, so only the last argument, 0 where the other calls pass 1, can cause
  // the refusal.
  EXPECT_NE(platform::CreateSoundClip(soundSystem, &clip, path.c_str(), 0, 0), 0);
  EXPECT_EQ(clip, nullptr);
  EXPECT_NE(platform::CreateSoundClip(nullptr, &clip, path.c_str(), 0, 1), 0);
  EXPECT_EQ(clip, nullptr);
  EXPECT_NE(platform::CreateSoundClip(soundSystem, &clip, folder.c_str(), 0, 1), 0);
  EXPECT_EQ(clip, nullptr);
  rmdir(folder.c_str());
}

}  // namespace
