// The whole path to a real output: SDL's disk driver writes what the device plays to a
// raw file, and a played clip must turn up in it sample for sample. The one sound test
// that waits for the audio thread, with a bounded poll.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "media/media.h"
#include "tests/sound/wav_files.h"
#include "tests/support/log_capture.h"

namespace {

constexpr int kClipFrames = 2205;  // a tenth of a second
constexpr Uint32 kPollLimitMs = 2000;
constexpr Uint32 kPollStepMs = 20;

std::vector<int16_t> ReadRaw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  }
  return samples;
}

// Where `clip` starts in `raw` at a frame boundary, each sample within `slack`, or npos.
size_t FindClip(const std::vector<int16_t>& raw, const std::vector<int16_t>& clip, int slack = 0) {
  const auto near = [slack](int16_t a, int16_t b) { return std::abs(a - b) <= slack; };
  for (size_t at = 0; at + clip.size() <= raw.size(); at += 2) {
    if (std::equal(clip.begin(), clip.end(), raw.begin() + at, near)) return at;
  }
  return std::string::npos;
}

// Polls the device's capture until `clip` turns up in it.
bool Heard(const std::string& raw, const std::vector<int16_t>& clip, int slack = 0) {
  for (Uint32 waited = 0; waited < kPollLimitMs; waited += kPollStepMs) {
    SDL_Delay(kPollStepMs);
    if (FindClip(ReadRaw(raw), clip, slack) != std::string::npos) return true;
  }
  return false;
}

TEST(SoundOutput, PlayedClipReachesTheDevice) {
  const std::string raw = wavfiles::TempPath("out.raw");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  {
    LogCapture log;
    ASSERT_EQ(Init_DirectSound(nullptr), 1);
    EXPECT_EQ(log.Text(), "DirectSound Initialized\n");
  }
  // Its loudest sample (12 x 2205) stays under the limiter's ceiling, so it passes unchanged.
  const std::vector<int16_t> samples = wavfiles::StereoRamp(kClipFrames, 12);
  const std::string wav = wavfiles::WriteTemp(
      "signal.wav",
      wavfiles::MakeWav({wavfiles::kTagPcm, 2, 22050, 16}, wavfiles::Bytes16(samples)));
  std::unique_ptr<SoundClip> clip;
  {
    LogCapture log;
    clip.reset(LoadSound(wav.c_str()));
  }
  ASSERT_NE(clip, nullptr);
  PlaySound(clip.get());
  EXPECT_TRUE(Heard(raw, samples)) << "the clip never reached " << raw;

  // The effects at half volume: the same clip 15 dB down, from its first sample.
  SetSoundVolumes(kFullVolume, 50);
  std::vector<int16_t> quieter;
  for (int16_t sample : samples) {
    quieter.push_back(static_cast<int16_t>(std::lround(sample * std::pow(10.0, -15.0 / 20.0))));
  }
  PlaySound(clip.get());
  EXPECT_TRUE(Heard(raw, quieter, 1)) << "the quieter clip never reached " << raw;
  SetSoundVolumes(kFullVolume, kFullVolume);

  // Deleting a looping clip while the device mixes it must let go of it cleanly.
  LoopSound(clip.get());
  clip.reset();
  SDL_Delay(kPollStepMs);
  std::remove(raw.c_str());
  std::remove(wav.c_str());
}

}  // namespace
