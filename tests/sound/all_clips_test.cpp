// Every sound the game loads, from the game's own asset table, played at once through
// the real mixer: the stack goes well past full scale before the limiter, and the
// output still never reaches it, nor is it crushed. Runs in the assets folder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/world/assets.h"
#include "media/audio/mixer.h"
#include "media/audio/wav_reader.h"
#include "media/media.h"
#include "media/paths.h"

namespace {

constexpr int kSeconds = 12;  // longer than every one-shot, well into each loop

TEST(AllClips, EveryClipAtOnceNeverClamps) {
  std::vector<std::vector<int16_t>> sounds;
  for (const SoundAsset& asset : kSoundAssets) {
    std::vector<int16_t> samples;
    ASSERT_TRUE(wav::ReadWaveFile(PlatformPath(asset.file).c_str(), kSoundClipRate, &samples))
        << asset.file;
    sounds.push_back(std::move(samples));
  }
  // Each clip loops, so the whole stack plays for the whole pull.
  std::vector<std::unique_ptr<mixer::Voice>> voices;
  mixer::Mixer mix;
  for (const auto& samples : sounds) {
    voices.push_back(std::make_unique<mixer::Voice>(samples));
    mix.Add(voices.back().get());
    voices.back()->Play(true);
  }
  const int frames = kSeconds * static_cast<int>(kSoundClipRate);
  std::vector<int16_t> out(static_cast<size_t>(frames) * mixer::kChannels);
  mix.Mix(out.data(), frames);

  // The same stack summed by hand under the headroom, with no limiter.
  double loudestSum = 0.0;
  double sumPower = 0.0;
  double outPower = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    double sum = 0.0;
    for (const auto& samples : sounds) sum += samples[i % samples.size()];
    sum *= mixer::kGameTuning.headroom;
    loudestSum = std::max(loudestSum, std::abs(sum));
    sumPower += sum * sum;
    outPower += 1.0 * out[i] * out[i];
  }
  ASSERT_GT(loudestSum, 32767.0) << "the stack must overload a plain sum for this to mean much";

  int clamped = 0;
  int loudest = 0;
  for (int16_t sample : out) {
    if (sample == 32767 || sample == -32768) ++clamped;
    loudest = std::max(loudest, std::abs(static_cast<int>(sample)));
  }
  EXPECT_EQ(clamped, 0);
  EXPECT_LE(loudest, static_cast<int>(mixer::kCeiling * 32768.0f) + 1);
  // Peaks come down; the body of the mix stays (within 6 dB of the plain sum).
  EXPECT_GT(10.0 * std::log10(outPower / sumPower), -6.0);
}

}  // namespace
