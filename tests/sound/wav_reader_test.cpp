// WAV files read and converted once to the mixer's format: stereo 16-bit at 22050 Hz,
// whatever rate, channel count and sample form the file holds.
#include "media/audio/wav_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/sound/wav_files.h"

namespace {

using wavfiles::Format;

constexpr int kRate = 22050;

std::vector<int16_t> ReadOrFail(const std::vector<uint8_t>& file, const std::string& name) {
  std::vector<int16_t> samples;
  EXPECT_TRUE(wav::ReadWaveFile(wavfiles::WriteTemp(name, file).c_str(), kRate, &samples)) << name;
  return samples;
}

TEST(WavReader, OutputFormatIsReadUnchanged) {
  const std::vector<int16_t> ramp = wavfiles::StereoRamp(300, 100);
  EXPECT_EQ(
      ReadOrFail(wavfiles::MakeWav({wavfiles::kTagPcm, 2, kRate, 16}, wavfiles::Bytes16(ramp)),
                 "identity.wav"),
      ramp);
}

std::vector<uint8_t> Repeat(const std::vector<uint8_t>& frame, int frames) {
  std::vector<uint8_t> out;
  for (int i = 0; i < frames; ++i) out.insert(out.end(), frame.begin(), frame.end());
  return out;
}

std::vector<uint8_t> DoubleBytes(double v) {
  std::vector<uint8_t> out(sizeof v);
  std::memcpy(out.data(), &v, sizeof v);
  return out;
}

std::vector<uint8_t> FloatBytes(float v) {
  std::vector<uint8_t> out(sizeof v);
  std::memcpy(out.data(), &v, sizeof v);
  return out;
}

std::vector<uint8_t> Join(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A constant signal in each case, so away from the ends the converted sound must hold
// the expected level in both channels.
struct ConvertCase {
  const char* name;
  Format format;
  std::vector<uint8_t> frame;  // one stored frame, repeated
  int frames;
  int expectFrames;
  int frameSlack;  // the resampler may add or drop a few frames at the ends
  int left;
  int right;
  int levelSlack;
};

// Names the case in test listings.
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

class WavConvert : public testing::TestWithParam<ConvertCase> {};

TEST_P(WavConvert, GivesStereoAtTheOutputRate) {
  const ConvertCase& c = GetParam();
  const std::vector<int16_t> out = ReadOrFail(
      wavfiles::MakeWav(c.format, Repeat(c.frame, c.frames)), std::string(c.name) + ".wav");
  ASSERT_EQ(out.size() % 2, 0u);
  const int frames = static_cast<int>(out.size() / 2);
  EXPECT_NEAR(frames, c.expectFrames, c.frameSlack);
  ASSERT_GT(frames, 20);
  for (int i = 10; i < frames - 10; ++i) {
    ASSERT_NEAR(out[2 * i], c.left, c.levelSlack) << "left of frame " << i;
    ASSERT_NEAR(out[2 * i + 1], c.right, c.levelSlack) << "right of frame " << i;
  }
}

const ConvertCase kConvertCases[] = {
    {"Mono16At44100", {wavfiles::kTagPcm, 1, 44100, 16}, {0x40, 0x1F}, 882, 441, 3, 8000, 8000, 40},
    {"Mono8At11025", {wavfiles::kTagPcm, 1, 11025, 8}, {192}, 441, 882, 4, 16384, 16384, 100},
    {"Stereo24",
     {wavfiles::kTagPcm, 2, kRate, 24},
     {0x00, 0x00, 0x20, 0x00, 0x00, 0xE0},
     100,
     100,
     0,
     8192,
     -8192,
     1},
    {"Stereo32",
     {wavfiles::kTagPcm, 2, kRate, 32},
     {0, 0, 0, 0x20, 0, 0, 0, 0xE0},
     100,
     100,
     0,
     8192,
     -8192,
     1},
    {"MonoFloat",
     {wavfiles::kTagFloat, 1, kRate, 32},
     FloatBytes(0.5f),
     100,
     100,
     0,
     16384,
     16384,
     2},
    // Out-of-range and not-a-number doubles are held at full scale and silence.
    {"StereoDoubleOutOfRange",
     {wavfiles::kTagFloat, 2, kRate, 64},
     Join(DoubleBytes(4.0), DoubleBytes(-0.25)),
     100,
     100,
     0,
     32767,
     -8192,
     2},
    {"StereoDoubleNaN",
     {wavfiles::kTagFloat, 2, kRate, 64},
     Join(DoubleBytes(std::nan("")), DoubleBytes(-1e300)),
     100,
     100,
     0,
     0,
     -32767,
     1},
};

INSTANTIATE_TEST_SUITE_P(WavReader, WavConvert, testing::ValuesIn(kConvertCases),
                         [](const testing::TestParamInfo<ConvertCase>& param) {
                           return param.param.name;
                         });

// Chunks the game's files may carry: an odd-sized one (with its pad byte) before the
// format, and the data chunk ahead of the format chunk.
TEST(WavReader, WalksOtherChunksAndAnyOrder) {
  const std::vector<int16_t> ramp = wavfiles::StereoRamp(20, 3);
  const std::vector<uint8_t> plain =
      wavfiles::MakeWav({wavfiles::kTagPcm, 2, kRate, 16}, wavfiles::Bytes16(ramp));
  const std::vector<uint8_t> fmt(plain.begin() + 12, plain.begin() + 36);
  const std::vector<uint8_t> data(plain.begin() + 36, plain.end());
  std::vector<uint8_t> file(plain.begin(), plain.begin() + 12);
  const std::vector<uint8_t> odd = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  file.insert(file.end(), odd.begin(), odd.end());
  file.insert(file.end(), data.begin(), data.end());
  file.insert(file.end(), fmt.begin(), fmt.end());
  wav::Wave wave{};
  ASSERT_TRUE(wav::ParseWave(file.data(), file.size(), &wave));
  EXPECT_EQ(wave.channels, 2);
  EXPECT_EQ(wave.rate, kRate);
  EXPECT_EQ(wave.bytes, ramp.size() * 2);
  std::vector<int16_t> out;
  ASSERT_TRUE(wav::ConvertWave(wave, kRate, &out));
  EXPECT_EQ(out, ramp);
}

// A partial last frame is dropped, not read past.
TEST(WavReader, KeepsWholeFramesOnly) {
  std::vector<uint8_t> data = wavfiles::Bytes16(wavfiles::StereoRamp(5, 1));
  data.push_back(0x7F);
  data.push_back(0x7F);
  const std::vector<uint8_t> file = wavfiles::MakeWav({wavfiles::kTagPcm, 2, kRate, 16}, data);
  wav::Wave wave{};
  ASSERT_TRUE(wav::ParseWave(file.data(), file.size(), &wave));
  EXPECT_EQ(wave.bytes, 20u);
}

// A resampled sound keeps its whole length: the converter's last frames come out too.
// At 1 kHz a lost converter buffer would be half a second of the sound.
TEST(WavReader, ResampledSoundKeepsItsTail) {
  const struct {
    uint32_t rate;
    int frames;
  } cases[] = {{1000, 1500}, {11025, 3000}, {44100, 6000}, {48000, 4800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    const std::vector<uint8_t> level = {0x40, 0x1F};  // 8000
    const std::vector<int16_t> out =
        ReadOrFail(wavfiles::MakeWav({wavfiles::kTagPcm, 1, c.rate, 16}, Repeat(level, c.frames)),
                   "tail" + std::to_string(c.rate) + ".wav");
    const int frames = static_cast<int>(out.size() / 2);
    const int expected = static_cast<int>(static_cast<int64_t>(c.frames) * kRate / c.rate);
    EXPECT_NEAR(frames, expected, 3);
    // The level holds up to a few frames (the converter's own edge) from the end.
    const int edge = static_cast<int>(2 * kRate / c.rate) + 3;
    ASSERT_GT(frames, 2 * edge);
    EXPECT_NEAR(out[2 * (frames - edge)], 8000, 200);
  }
}

// Data chunk sizes as players have them: left at 0 or 0xFFFFFFFF by a streaming
// recorder, or larger than a cut-short copy holds. Each is read to the end of the file.
TEST(WavReader, DataSizeThatCannotBeTrustedRunsToTheEnd) {
  const std::vector<int16_t> ramp = wavfiles::StereoRamp(64, 7);
  const struct {
    const char* name;
    int64_t declared;
  } cases[] = {{"zero", 0},
               {"all ones", 0xFFFFFFFF},
               {"near four gigabytes", 0xFFFFFFF8},
               {"past the end", 100000},
               {"one frame past the end", static_cast<int64_t>(ramp.size() * 2 + 4)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadOrFail(wavfiles::MakeWav({wavfiles::kTagPcm, 2, kRate, 16},
                                           wavfiles::Bytes16(ramp), c.declared),
                         std::string("size_") + std::to_string(c.declared) + ".wav"),
              ramp);
  }
  // The size is honoured when it fits: a shorter claim gives the shorter sound.
  std::vector<int16_t> out;
  const std::string shorter = wavfiles::WriteTemp(
      "size_short.wav",
      wavfiles::MakeWav({wavfiles::kTagPcm, 2, kRate, 16}, wavfiles::Bytes16(ramp), 40));
  ASSERT_TRUE(wav::ReadWaveFile(shorter.c_str(), kRate, &out));
  EXPECT_EQ(out, std::vector<int16_t>(ramp.begin(), ramp.begin() + 20));
}

// WAVE_FORMAT_EXTENSIBLE names its sample form by a GUID: only the plain PCM and float
// GUIDs are read, whichever other GUID shares their first two bytes.
TEST(WavReader, ExtensibleFormatIsReadByItsWholeGuid) {
  const std::vector<int16_t> ramp = wavfiles::StereoRamp(64, 9);
  const std::vector<uint8_t> plain =
      wavfiles::MakeWav({wavfiles::kTagPcm, 2, kRate, 16}, wavfiles::Bytes16(ramp));
  // The plain file's format chunk made extensible: 40 bytes, with the extension after.
  auto extensible = [&](uint8_t lastGuidByte) {
    std::vector<uint8_t> file(plain.begin(), plain.begin() + 36);
    file[16] = 40;                     // the format chunk's size
    file[20] = 0xFE, file[21] = 0xFF;  // WAVE_FORMAT_EXTENSIBLE
    wavfiles::Put16(&file, 22);        // extension bytes
    wavfiles::Put16(&file, 16);        // valid bits
    wavfiles::Put32(&file, 3);         // channel mask: front left and right
    const uint8_t guid[] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                            0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, lastGuidByte};
    file.insert(file.end(), guid, guid + sizeof guid);
    file.insert(file.end(), plain.begin() + 36, plain.end());
    file[4] = static_cast<uint8_t>(file.size() - 8);
    file[5] = static_cast<uint8_t>((file.size() - 8) >> 8);
    return file;
  };
  EXPECT_EQ(ReadOrFail(extensible(0x71), "extensible_pcm.wav"), ramp);
  std::vector<int16_t> out;
  const std::string other = wavfiles::WriteTemp("extensible_other.wav", extensible(0x72));
  std::string why;
  EXPECT_FALSE(wav::ReadWaveFile(other.c_str(), kRate, &out, &why));
  EXPECT_EQ(why, "an extensible format that is neither PCM nor float");
}

// A refused file says why, for the player's terminal.
TEST(WavReader, ARefusedFileSaysWhy) {
  const std::vector<uint8_t> quiet(400, 0x80);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* why;
  };
  const Case cases[] = {
      {"empty", {}, "is empty"},
      {"text",
       {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '!'},
       "not a RIFF WAVE file"},
      {"adpcm", wavfiles::MakeWav({wavfiles::kTagAdpcm, 1, kRate, 4}, quiet),
       "compressed sound (format 2), not PCM"},
      {"rate_500", wavfiles::MakeWav({wavfiles::kTagPcm, 1, 500, 8}, quiet),
       "a rate of 500 Hz, outside 1000 to 768000"},
      {"nine_channels", wavfiles::MakeWav({wavfiles::kTagPcm, 9, kRate, 8}, quiet),
       "9 channels, outside 1 to 8"},
      {"12_bits", wavfiles::MakeWav({wavfiles::kTagPcm, 1, kRate, 12}, quiet), "12-bit samples"},
      {"data_past_the_end_of_a_chunk",
       [&] {
         std::vector<uint8_t> file = wavfiles::MakeWav({wavfiles::kTagPcm, 1, kRate, 8}, quiet);
         file[16] = 0xF0;  // the format chunk's size
         return file;
       }(),
       "a chunk that runs past the end of the file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int16_t> out;
    std::string why;
    const std::string path = wavfiles::WriteTemp(std::string(c.name) + ".wav", c.file);
    EXPECT_FALSE(wav::ReadWaveFile(path.c_str(), kRate, &out, &why));
    EXPECT_EQ(why, c.why);
  }
}

// Three minutes is the longest clip held: a small file of 8-bit mono at 1 kHz would
// otherwise widen fifty-fold.
TEST(WavReader, ClipsOverThreeMinutesAreRefusedBeforeConversion) {
  for (const int seconds : {179, 181}) {
    SCOPED_TRACE(seconds);
    const std::vector<uint8_t> quiet(static_cast<size_t>(seconds) * 1000, 0x80);
    const std::string path =
        wavfiles::WriteTemp("long_" + std::to_string(seconds) + ".wav",
                            wavfiles::MakeWav({wavfiles::kTagPcm, 1, 1000, 8}, quiet));
    std::vector<int16_t> out;
    std::string why;
    EXPECT_EQ(wav::ReadWaveFile(path.c_str(), kRate, &out, &why), seconds < 180);
    EXPECT_EQ(why, seconds < 180 ? "" : "over 180 s long, the longest clip played");
  }
}

#ifndef _WIN32
// A FIFO in a sound's place is refused at once: its open once waited for ever. (Windows
// has no FIFOs in its file system.)
TEST(WavReader, AFifoIsRefusedAtOnce) {
  const std::string path = wavfiles::TempPath("fifo.wav");
  ::unlink(path.c_str());
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  std::vector<int16_t> out;
  std::string why;
  EXPECT_FALSE(wav::ReadWaveFile(path.c_str(), kRate, &out, &why));
  EXPECT_EQ(why, "not a regular file");
  ::unlink(path.c_str());
}
#endif

}  // namespace
