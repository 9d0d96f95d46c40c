// The player's volumes as heard: the test machine's clips play in the real mixer, so
// the mix pulled from it shows what SetSoundVolumes, mute and pause do to the sounds
// already playing. The clips hold a steady level, the music bed on the left channel
// and the effect on the right, so each channel's last sample is that sound's level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "media/audio/sound_clips.h"
#include "media/fake/fake_media.h"
#include "tests/sound/wav_files.h"

namespace {

constexpr int16_t kMusicLevel = 8000;
constexpr int16_t kEffectLevel = 6000;
// Longer than the music's fade-in from its start (300 ms) and the output's delay.
constexpr int kSettleFrames = 8000;
// Longer than any volume, mute or hold ramp and the output's delay (under 10 ms).
constexpr int kRampFrames = 400;

struct Heard {
  int music;   // the left channel
  int effect;  // the right channel
};

Heard Last(const std::vector<int16_t>& mix) { return {mix[mix.size() - 2], mix[mix.size() - 1]}; }

Heard Pull(int frames) { return Last(fake::MixFrames(frames)); }

double Decibels(int level, int full) {
  return 20.0 * std::log10(static_cast<double>(level) / full);
}

// A looping music bed and a looping effect, both playing and settled at full volume.
class FakeMix : public testing::Test {
 protected:
  void SetUp() override {
    fake::Reset();
    fake::SetSoundSamples("newsounds\\bed.wav", wavfiles::SteadyStereo(1000, kMusicLevel, 0));
    fake::SetSoundSamples("newsounds\\hum.wav", wavfiles::SteadyStereo(1000, 0, kEffectLevel));
    ASSERT_EQ(Init_DirectSound(nullptr), 1);
    music_.reset(LoadSound("newsounds\\bed.wav", kSoundMusic));
    effect_.reset(LoadSound("newsounds\\hum.wav", kSoundEffect));
    ASSERT_NE(music_, nullptr);
    ASSERT_NE(effect_, nullptr);
    LoopSound(music_.get());
    LoopSound(effect_.get());
    const Heard full = Pull(kSettleFrames);
    ASSERT_NEAR(full.music, kMusicLevel, 1);
    ASSERT_NEAR(full.effect, kEffectLevel, 1);
  }
  void TearDown() override {
    music_.reset();
    effect_.reset();
    fake::Reset();
  }

  std::unique_ptr<SoundClip> music_;
  std::unique_ptr<SoundClip> effect_;
};

TEST_F(FakeMix, MusicAtZeroSilencesThePlayingBedWhileTheEffectSounds) {
  SetSoundVolumes(0, kFullVolume);
  const Heard heard = Pull(kRampFrames);
  EXPECT_EQ(heard.music, 0);
  EXPECT_NEAR(heard.effect, kEffectLevel, 1);
  EXPECT_TRUE(fake::IsPlaying(music_.get()));  // silent, not stopped
  EXPECT_EQ(fake::SoundVolumes().music, 0);

  SetSoundVolumes(kFullVolume, kFullVolume);
  EXPECT_NEAR(Pull(kRampFrames).music, kMusicLevel, 1);
}

// Each 10 % step is 3 dB, down to 27 dB at 10 %, and 0 % is silence; each group moves
// alone.
TEST_F(FakeMix, EachVolumeIsItsStepsInDecibelsBelowFull) {
  const struct {
    int percent;
    double decibels;
  } cases[] = {{90, -3.0}, {70, -9.0}, {50, -15.0}, {20, -24.0}, {10, -27.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    SetSoundVolumes(kFullVolume, c.percent);
    Heard heard = Pull(kRampFrames);
    EXPECT_NEAR(Decibels(heard.effect, kEffectLevel), c.decibels, 0.1);
    EXPECT_NEAR(heard.music, kMusicLevel, 1);
    SetSoundVolumes(c.percent, kFullVolume);
    heard = Pull(kRampFrames);
    EXPECT_NEAR(Decibels(heard.music, kMusicLevel), c.decibels, 0.1);
    EXPECT_NEAR(heard.effect, kEffectLevel, 1);
  }
  SetSoundVolumes(kFullVolume, 0);
  EXPECT_EQ(Pull(kRampFrames).effect, 0);
}

// The change glides over a few milliseconds: no step from one sample to the next is
// more than a sliver of the level, where a cut would drop the whole level at once.
TEST_F(FakeMix, AVolumeChangeGlidesWithoutAClick) {
  SetSoundVolumes(0, 0);
  const std::vector<int16_t> mix = fake::MixFrames(kRampFrames);
  int largest = 0;
  for (size_t i = 2; i < mix.size(); ++i)
    largest = std::max(largest, std::abs(mix[i] - mix[i - 2]));
  EXPECT_LE(largest, 100);  // 8000 over no fewer than 80 samples
  EXPECT_EQ(Last(mix).music, 0);
  EXPECT_EQ(Last(mix).effect, 0);
}

// Mute silences everything whatever the volumes, and its release brings back the
// volumes set meanwhile.
TEST_F(FakeMix, MuteStaysAboveTheVolumes) {
  SetSoundMuted(true);
  Heard heard = Pull(kRampFrames);
  EXPECT_EQ(heard.music, 0);
  EXPECT_EQ(heard.effect, 0);
  SetSoundVolumes(50, kFullVolume);
  heard = Pull(kRampFrames);
  EXPECT_EQ(heard.music, 0);
  EXPECT_EQ(heard.effect, 0);
  SetSoundMuted(false);
  heard = Pull(kRampFrames);
  EXPECT_NEAR(Decibels(heard.music, kMusicLevel), -15.0, 0.1);
  EXPECT_NEAR(heard.effect, kEffectLevel, 1);
}

// Pause holds the music and effects whatever the volumes do meanwhile; a cue of the
// pause menu is heard through the hold, at the effects' volume.
TEST_F(FakeMix, AHoldStillHoldsWhileTheVolumesChange) {
  fake::SetSoundSamples("newsounds\\tick.wav",
                        wavfiles::SteadyStereo(1000, kEffectLevel, kEffectLevel));
  std::unique_ptr<SoundClip> cue(LoadSound("newsounds\\tick.wav", kSoundCue));
  ASSERT_NE(cue, nullptr);
  HoldSounds(true);
  Heard heard = Pull(kRampFrames);
  EXPECT_EQ(heard.music, 0);
  EXPECT_EQ(heard.effect, 0);
  SetSoundVolumes(kFullVolume, 50);
  LoopSound(cue.get());
  heard = Pull(kRampFrames);
  EXPECT_NEAR(Decibels(heard.music, kEffectLevel), -15.0, 0.1);
  EXPECT_NEAR(Decibels(heard.effect, kEffectLevel), -15.0, 0.1);
  StopSound(cue.get());
  heard = Pull(kRampFrames);
  EXPECT_EQ(heard.music, 0);
  EXPECT_EQ(heard.effect, 0);
  HoldSounds(false);
  heard = Pull(kRampFrames);
  EXPECT_NEAR(heard.music, kMusicLevel, 1);
  EXPECT_NEAR(Decibels(heard.effect, kEffectLevel), -15.0, 0.1);
  cue.reset();
}

// Set before the sound starts, the volumes are the sound's from its first sample.
TEST(FakeMixStart, VolumesSetBeforeTheSoundStartsHold) {
  fake::Reset();
  SetSoundVolumes(0, kFullVolume);
  fake::SetSoundSamples("newsounds\\bed.wav", wavfiles::SteadyStereo(1000, kMusicLevel, 0));
  ASSERT_EQ(Init_DirectSound(nullptr), 1);
  std::unique_ptr<SoundClip> music(LoadSound("newsounds\\bed.wav", kSoundMusic));
  ASSERT_NE(music, nullptr);
  LoopSound(music.get());
  const std::vector<int16_t> mix = fake::MixFrames(kSettleFrames);
  EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](int16_t s) { return s == 0; }));
  music.reset();
  fake::Reset();
  EXPECT_EQ(fake::SoundVolumes().music, kFullVolume);
}

// The spoken lines have a slider of their own. A voice (on the left, where the music
// bed is, which the test silences) and the looping effect (on the right) play at once.
class VoicesMix : public FakeMix {
 protected:
  void SetUp() override {
    FakeMix::SetUp();
    fake::SetSoundSamples("newsounds\\line.wav", wavfiles::SteadyStereo(20000, kVoiceLevel, 0));
    voice_.reset(LoadSound("newsounds\\line.wav", kSoundSpeech));
    ASSERT_NE(voice_, nullptr);
    SetSoundVolumes(0, kFullVolume);
    PlaySound(voice_.get());
    ASSERT_NEAR(Pull(kSettleFrames).music, kVoiceLevel, 1);
  }
  void TearDown() override {
    voice_.reset();
    FakeMix::TearDown();
  }
  static constexpr int16_t kVoiceLevel = 7000;
  std::unique_ptr<SoundClip> voice_;
};

TEST_F(VoicesMix, AVoiceAtZeroIsSilentWhileTheEffectsPlay) {
  SetVoiceVolume(0);
  const Heard heard = Pull(kRampFrames);
  EXPECT_EQ(heard.music, 0);
  EXPECT_NEAR(heard.effect, kEffectLevel, 1);
  EXPECT_TRUE(fake::IsPlaying(voice_.get()));  // silent, not stopped
  EXPECT_EQ(fake::SoundVolumes().voices, 0);
  // The effects' slider no longer reaches the voice, nor the voices' the effects.
  SetVoiceVolume(kFullVolume);
  SetSoundVolumes(0, 0);
  EXPECT_NEAR(Pull(kRampFrames).music, kVoiceLevel, 1);
}

// The voices' slider follows the same law as the others: 3 dB a step, 0 % silent.
TEST_F(VoicesMix, TheVoicesFollowTheirSliderInDecibels) {
  const struct {
    int percent;
    double decibels;
  } cases[] = {{90, -3.0}, {60, -12.0}, {30, -21.0}, {10, -27.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.percent);
    SetVoiceVolume(c.percent);
    const Heard heard = Pull(kRampFrames);
    EXPECT_NEAR(Decibels(heard.music, kVoiceLevel), c.decibels, 0.1);
    EXPECT_NEAR(heard.effect, kEffectLevel, 1);
  }
}

// Each effect varies its starts from a generator of its own: two effects of the same
// samples started together differ, and a run made again gives the same starts.
TEST(FakeMixStart, EachEffectVariesFromItsOwnSeedAndReplaysAlike) {
  auto firstStarts = [] {
    fake::Reset();
    fake::SetSoundSamples("newsounds\\throw.wav", wavfiles::SteadyStereo(4000, kEffectLevel, 0));
    fake::SetSoundSamples("newsounds\\splash.wav", wavfiles::SteadyStereo(4000, 0, kEffectLevel));
    EXPECT_EQ(Init_DirectSound(nullptr), 1);
    std::unique_ptr<SoundClip> left(LoadSound("newsounds\\throw.wav", kSoundEffect));
    std::unique_ptr<SoundClip> right(LoadSound("newsounds\\splash.wav", kSoundEffect));
    std::vector<Heard> heard;
    for (int start = 0; start < 3; ++start) {
      left->Reset();
      right->Reset();
      PlaySound(left.get());
      PlaySound(right.get());
      heard.push_back(Pull(kRampFrames));
    }
    left.reset();
    right.reset();
    fake::Reset();
    return heard;
  };
  const std::vector<Heard> first = firstStarts();
  const std::vector<Heard> again = firstStarts();
  int alike = 0;
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].music, again[i].music);
    EXPECT_EQ(first[i].effect, again[i].effect);
    if (std::abs(first[i].music - first[i].effect) <= 1) alike++;
  }
  EXPECT_EQ(alike, 0);
  // The seed is the file's own wherever the game finds it.
  EXPECT_EQ(clips::PoolSeed("newsounds\\splash.wav"),
            clips::PoolSeed("/usr/share/pinefall/newsounds/splash.wav"));
  EXPECT_NE(clips::PoolSeed("newsounds\\splash.wav"), clips::PoolSeed("newsounds\\throw.wav"));
}

// A good file the test gave no samples plays silence; a missing one still fails.
TEST(FakeMixStart, AFileWithoutSamplesIsSilentAndAMissingOneFails) {
  fake::Reset();
  fake::MissingFile("newsounds\\gone.wav");
  ASSERT_EQ(Init_DirectSound(nullptr), 1);
  std::unique_ptr<SoundClip> quiet(LoadSound("newsounds\\quiet.wav", kSoundEffect));
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(LoadSound("newsounds\\gone.wav", kSoundEffect), nullptr);
  LoopSound(quiet.get());
  EXPECT_TRUE(fake::IsPlaying(quiet.get()));
  const std::vector<int16_t> mix = fake::MixFrames(1000);
  EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](int16_t s) { return s == 0; }));
  quiet.reset();
  fake::Reset();
}

}  // namespace
