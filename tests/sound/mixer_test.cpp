// The clip rules heard at the mixer's output: a ramp clip (left 1, 2, 3 ...) is driven
// through Play, Stop and Reset while samples are pulled, so every position shows. The
// rules are checked with hard cuts and no headroom, where each sample comes out as it
// went in; the fades, the limiter and the whole-mix controls have tests of their own.
#include "media/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "tests/sound/wav_files.h"

namespace {

// The limiter's ceiling, -1.5 dBFS of full scale (0.841 x 32768), written out rather
// than taken from the mixer, so that a ceiling moved there fails here.
constexpr float kCeilingSample = 27557.888f;

constexpr int kClipFrames = 10;

enum class Op { Play, Loop, Stop, Reset, Pull };

struct Step {
  Op op;
  std::vector<int> left;  // for Pull: the left samples heard (the right are their negatives)
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

// Pulls `frames` frames and checks both channels against `left`.
void ExpectPull(mixer::Mixer& mix, const std::vector<int>& left) {
  std::vector<int16_t> out(left.size() * mixer::kChannels, 12345);
  mix.Mix(out.data(), static_cast<int>(left.size()));
  for (size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(out[2 * i], left[i]) << "left of frame " << i;
    EXPECT_EQ(out[2 * i + 1], -left[i]) << "right of frame " << i;
  }
}

// Names the case in test listings.
void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

class ClipScript : public testing::TestWithParam<Script> {};

TEST_P(ClipScript, PlaysAsTheClipRulesSay) {
  mixer::Voice voice(wavfiles::StereoRamp(kClipFrames, 1), 0);
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&voice);
  int stepIndex = 0;
  for (const Step& step : GetParam().steps) {
    SCOPED_TRACE("step " + std::to_string(stepIndex++));
    switch (step.op) {
      case Op::Play:
        voice.Play(false);
        break;
      case Op::Loop:
        voice.Play(true);
        break;
      case Op::Stop:
        voice.Stop();
        break;
      case Op::Reset:
        voice.Reset();
        break;
      case Op::Pull:
        ExpectPull(mix, step.left);
        break;
    }
  }
}

const Script kScripts[] = {
    {"SilentUntilPlayed", {{Op::Pull, {0, 0, 0}}, {Op::Play, {}}, {Op::Pull, {1, 2, 3}}}},
    {"PlayWhilePlayingNeitherRestartsNorDoubles",
     {{Op::Play, {}},
      {Op::Pull, {1, 2, 3}},
      {Op::Play, {}},
      {Op::Play, {}},
      {Op::Pull, {4, 5, 6}}}},
    {"StopKeepsThePosition",
     {{Op::Play, {}},
      {Op::Pull, {1, 2, 3}},
      {Op::Stop, {}},
      {Op::Pull, {0, 0}},
      {Op::Play, {}},
      {Op::Pull, {4, 5}}}},
    {"ResetWhilePlayingPlaysOnFromTheStart",
     {{Op::Play, {}}, {Op::Pull, {1, 2, 3, 4, 5}}, {Op::Reset, {}}, {Op::Pull, {1, 2, 3}}}},
    {"ResetThenPlayRestartsAStoppedClip",
     {{Op::Play, {}},
      {Op::Pull, {1, 2, 3, 4}},
      {Op::Stop, {}},
      {Op::Reset, {}},
      {Op::Pull, {0}},
      {Op::Play, {}},
      {Op::Pull, {1, 2}}}},
    {"PlayedToTheEndStopsAtTheStartAndPlaysAgain",
     {{Op::Play, {}},
      {Op::Pull, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}},
      {Op::Pull, {0, 0}},
      {Op::Play, {}},
      {Op::Pull, {1, 2, 3}}}},
    {"LoopWrapsWithoutAGap",
     {{Op::Loop, {}},
      {Op::Pull, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}},
      {Op::Pull, {3, 4}}}},
    {"StoppedLoopPlayedOnceEndsAtItsEnd",
     {{Op::Loop, {}},
      {Op::Pull, {1, 2, 3, 4, 5, 6, 7, 8}},
      {Op::Stop, {}},
      {Op::Play, {}},
      {Op::Pull, {9, 10, 0, 0}}}},
    // A playing clip takes the flag of the later call, as the platform's buffers did.
    {"PlayingClipTakesTheLoopFlag",
     {{Op::Play, {}},
      {Op::Pull, {1, 2, 3, 4, 5, 6, 7, 8}},
      {Op::Loop, {}},
      {Op::Pull, {9, 10, 1, 2}}}},
};

INSTANTIATE_TEST_SUITE_P(Mixer, ClipScript, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<Script>& param) {
                           return param.param.name;
                         });

// One pull much longer than the mixer's inner block, so the wrap of the loop and the
// block edges fall at many different offsets.
TEST(Mixer, LongPullOfALoopIsSeamless) {
  mixer::Voice voice(wavfiles::StereoRamp(kClipFrames, 1), 0);
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&voice);
  voice.Play(true);
  constexpr int kFrames = 1000;
  std::vector<int16_t> out(kFrames * mixer::kChannels);
  mix.Mix(out.data(), kFrames);
  for (int i = 0; i < kFrames; ++i) {
    ASSERT_EQ(out[2 * i], i % kClipFrames + 1) << "frame " << i;
    ASSERT_EQ(out[2 * i + 1], -(i % kClipFrames + 1)) << "frame " << i;
  }
}

// Quiet sounds add sample for sample; any stack of loud ones comes out under full
// scale with each channel's share kept, since one gain acts on both channels.
TEST(Mixer, StacksAddAndNeverClamp) {
  struct Case {
    const char* name;
    std::vector<std::pair<int16_t, int16_t>> clips;  // each a constant left, right
  };
  const Case cases[] = {
      {"quiet", {{1000, -1000}, {234, -234}}},
      {"two loud", {{30000, -30000}, {10000, -10000}}},
      {"full scale twice", {{32767, -32768}, {32767, -32768}}},
      {"left heavy", {{32767, 8000}, {32767, 8000}, {32767, 8000}}},
      {"cancelling", {{30000, -30000}, {30000, -30000}, {-30000, 30000}}},
  };
  constexpr int kFrames = 2000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<mixer::Voice> voices;
    voices.reserve(c.clips.size());
    float left = 0.0f;
    float right = 0.0f;
    for (const auto& [l, r] : c.clips) {
      voices.emplace_back(wavfiles::SteadyStereo(kFrames, l, r));
      left += l;
      right += r;
    }
    mixer::Mixer mix;
    for (mixer::Voice& v : voices) {
      mix.Add(&v);
      v.Play(false);
    }
    std::vector<int16_t> out(kFrames * mixer::kChannels);
    mix.Mix(out.data(), kFrames);
    const int ceiling = static_cast<int>(kCeilingSample) + 1;
    for (int i = 0; i < kFrames * mixer::kChannels; ++i) {
      ASSERT_LE(std::abs(out[i]), ceiling) << "sample " << i;
    }
    // Once the limiter has settled: the sum under headroom if it fits, else scaled down
    // with the balance of the channels kept.
    const float wanted = std::max(std::abs(left), std::abs(right)) * mixer::kGameTuning.headroom;
    const float scale = wanted > kCeilingSample ? kCeilingSample / wanted : 1.0f;
    const int settled = kFrames - 10;
    EXPECT_NEAR(out[2 * settled], left * mixer::kGameTuning.headroom * scale, 2.0);
    EXPECT_NEAR(out[2 * settled + 1], right * mixer::kGameTuning.headroom * scale, 2.0);
  }
}

// Peaks that come and go: a quiet tone that swells to full scale within a millisecond
// now and then, from two voices at once. The gain reaches each swell in time (the
// output is the input delayed by the look-ahead less one) and moves smoothly: frame to
// frame it changes by well under a percent, where a limiter that cut its gain at once
// would change it by a fifth in one frame.
TEST(Mixer, LimiterCatchesSuddenPeaksWithSmoothGain) {
  constexpr int kFrames = 22050;
  constexpr float kTwoPi = 6.2831853f;
  constexpr int kSwellFrames = 22;
  std::vector<int16_t> swells(kFrames * mixer::kChannels, 0);
  for (int i = 0; i < kFrames; ++i) {
    const int into = i % 5000 - 4600;  // the swell's own frame count, negative before it
    const float rise = into < 0 ? 0.0f
                       : into >= kSwellFrames
                           ? 1.0f
                           : 0.5f - 0.5f * std::cos(3.14159265f * into / kSwellFrames);
    const float amplitude = 3000.0f + 29000.0f * rise;
    const auto s = static_cast<int16_t>(amplitude * std::sin(kTwoPi * 110.0f * i / 22050.0f));
    swells[2 * i] = s;
    swells[2 * i + 1] = s;
  }
  mixer::Voice a(swells);
  mixer::Voice b(swells);
  mixer::Mixer mix;
  mix.Add(&a);
  mix.Add(&b);
  a.Play(false);
  b.Play(false);
  std::vector<int16_t> out(kFrames * mixer::kChannels);
  mix.Mix(out.data(), kFrames);
  const int ceiling = static_cast<int>(kCeilingSample) + 1;
  const int delay = mixer::kGameTuning.lookaheadFrames - 1;
  int loudest = 0;
  float largestChange = 0.0f;
  float previousGain = 1.0f;
  int previous = delay;
  for (int i = delay; i < kFrames; ++i) {
    ASSERT_LE(std::abs(out[2 * i]), ceiling) << "frame " << i;
    loudest = std::max(loudest, std::abs(static_cast<int>(out[2 * i])));
    const float in = 2.0f * swells[2 * (i - delay)] * mixer::kGameTuning.headroom;
    if (std::abs(in) < 2000.0f) continue;  // rounding hides the gain of small samples
    const float gain = out[2 * i] / in;
    // Per frame, across any small samples skipped since the last one measured.
    largestChange = std::max(largestChange, std::abs(gain - previousGain) / (i - previous));
    previousGain = gain;
    previous = i;
  }
  EXPECT_LT(largestChange, 0.01f);
  EXPECT_GT(loudest, ceiling * 9 / 10);  // the swells are there, brought down, not lost
}

TEST(Mixer, RemovedVoiceIsNoLongerHeardNorMoved) {
  mixer::Voice kept(wavfiles::StereoRamp(kClipFrames, 1));
  mixer::Voice removed(wavfiles::StereoRamp(kClipFrames, 100));
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&kept);
  mix.Add(&removed);
  mix.Add(&removed);  // adding twice must not double it
  kept.Play(false);
  removed.Play(false);
  ExpectPull(mix, {101, 202});
  mix.Remove(&removed);
  ExpectPull(mix, {3, 4});
  EXPECT_EQ(removed.position(), 2u);
}

TEST(Mixer, EmptyVoiceNeverPlays) {
  mixer::Voice empty(std::vector<int16_t>{});
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&empty);
  empty.Play(true);
  EXPECT_FALSE(empty.playing());
  ExpectPull(mix, {0, 0});
}

// Mute and hold act on the whole output at once, ramped so neither clicks.
TEST(Mixer, MuteRampsTheWholeOutputDownAndBack) {
  constexpr int16_t kLevel = 10000;
  mixer::Voice voice(wavfiles::SteadyStereo(50, kLevel, -kLevel));
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&voice);
  voice.Play(true);
  constexpr int kFrames = 3 * mixer::kPlainTuning.rampFrames;
  std::vector<int16_t> out(kFrames * mixer::kChannels);
  mix.SetMuted(true);
  mix.Mix(out.data(), kFrames);
  const int maxStep = kLevel / mixer::kPlainTuning.rampFrames + 1;
  for (int i = 1; i < kFrames; ++i) {
    ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << "frame " << i;
    ASSERT_LE(out[2 * (i - 1)] - out[2 * i], maxStep) << "frame " << i;
  }
  EXPECT_GT(out[0], kLevel / 2);
  EXPECT_EQ(out[2 * mixer::kPlainTuning.rampFrames], 0);
  EXPECT_EQ(out.back(), 0);
  EXPECT_TRUE(voice.playing());  // muted, not stopped
  mix.SetMuted(false);
  mix.Mix(out.data(), kFrames);
  for (int i = 1; i < kFrames; ++i) {
    ASSERT_GE(out[2 * i], out[2 * (i - 1)]) << "frame " << i;
    ASSERT_LE(out[2 * i] - out[2 * (i - 1)], maxStep) << "frame " << i;
  }
  EXPECT_EQ(out[2 * (kFrames - 1)], kLevel);
}

// A group's gain scales its voices alone, playing ones included, and moves over the
// ramp; a muted mix stays silent whatever the groups' gains.
TEST(Mixer, GroupGainScalesItsOwnVoicesOverTheRamp) {
  constexpr int16_t kLevel = 10000;
  // Music heard on the left only, effects on the right only.
  mixer::Voice music(
      std::make_shared<const std::vector<int16_t>>(wavfiles::SteadyStereo(50, kLevel, 0)),
      mixer::kChannels, {0, false, false, mixer::kMusicGroup});
  mixer::Voice effect(
      std::make_shared<const std::vector<int16_t>>(wavfiles::SteadyStereo(50, 0, kLevel)),
      mixer::kChannels, {0, false, false, mixer::kEffectsGroup});
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&music);
  mix.Add(&effect);
  music.Play(true);
  effect.Play(true);
  constexpr int kFrames = 3 * mixer::kPlainTuning.rampFrames;
  std::vector<int16_t> out(kFrames * mixer::kChannels);
  mix.Mix(out.data(), 1);
  mix.SetGroupGain(mixer::kMusicGroup, 0.25f);
  mix.Mix(out.data(), kFrames);
  for (int i = 1; i < kFrames; ++i) {
    ASSERT_LE(out[2 * i], out[2 * (i - 1)]) << "frame " << i;
    ASSERT_LE(out[2 * (i - 1)] - out[2 * i], 91) << "frame " << i;  // 10000 over 110 frames
    ASSERT_EQ(out[2 * i + 1], kLevel) << "frame " << i;
  }
  EXPECT_GT(out[0], 9800);
  EXPECT_EQ(out[2 * (kFrames - 1)], 2500);

  mix.SetGroupGain(mixer::kEffectsGroup, 0.0f);
  mix.Mix(out.data(), kFrames);
  EXPECT_EQ(out[2 * (kFrames - 1)], 2500);
  EXPECT_EQ(out[2 * (kFrames - 1) + 1], 0);
  EXPECT_TRUE(effect.playing());  // silent, not stopped

  mix.SetMuted(true);
  mix.SetGroupGain(mixer::kMusicGroup, 1.0f);
  mix.Mix(out.data(), kFrames);
  EXPECT_EQ(out[2 * (kFrames - 1)], 0);
  mix.SetMuted(false);
  mix.Mix(out.data(), kFrames);
  EXPECT_EQ(out[2 * (kFrames - 1)], kLevel);
}

TEST(Mixer, HoldFreezesEveryVoiceAndGoesOnFromThere) {
  constexpr int kLong = 4000;
  mixer::Voice music(wavfiles::StereoRamp(kLong, 1));
  mixer::Voice effect(wavfiles::StereoRamp(kLong, 1));
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&music);
  mix.Add(&effect);
  music.Play(true);
  effect.Play(false);
  std::vector<int16_t> out(kLong * mixer::kChannels);
  mix.Mix(out.data(), 100);
  mix.Hold(true);
  mix.Mix(out.data(), 2 * mixer::kPlainTuning.rampFrames);
  const size_t heldAt = music.position();
  EXPECT_LE(heldAt, 100u + 2 * mixer::kPlainTuning.rampFrames);
  mix.Mix(out.data(), 1000);
  EXPECT_EQ(music.position(), heldAt);
  EXPECT_EQ(effect.position(), heldAt);
  EXPECT_TRUE(music.playing());
  for (int i = 0; i < 1000 * mixer::kChannels; ++i) ASSERT_EQ(out[i], 0) << "sample " << i;
  mix.Hold(false);
  mix.Mix(out.data(), 2 * mixer::kPlainTuning.rampFrames);
  EXPECT_EQ(music.position(), heldAt + 2 * mixer::kPlainTuning.rampFrames);
  // Both voices go on from where they stood: after the fade-in the sum is whole again.
  const int last = 2 * mixer::kPlainTuning.rampFrames - 1;
  EXPECT_EQ(out[2 * last], 2 * static_cast<int>(heldAt + last + 1));
}

std::vector<int16_t> Sine(int frames, float hz, float amplitude) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) {
    const auto s = static_cast<int16_t>(amplitude * std::sin(6.2831853f * hz * i / 22050.0f));
    out.push_back(s);
    out.push_back(s);
  }
  return out;
}

int LargestStep(const std::vector<int16_t>& out) {
  int largest = 0;
  for (size_t i = 2; i < out.size(); ++i)
    largest = std::max(largest, std::abs(out[i] - out[i - 2]));
  return largest;
}

// Stop, a Reset of a playing clip and a resume from the middle, each done where the
// wave is near its crest. With fades the output moves no faster than the wave itself
// plus the fade's slope; with hard cuts (the control) it jumps.
TEST(Mixer, StopResetAndResumeFadeInsteadOfClicking) {
  constexpr float kAmplitude = 20000.0f;
  constexpr float kHz = 441.0f;  // exactly 50 frames a period
  const int waveStep = static_cast<int>(kAmplitude * 6.2831853f * kHz / 22050.0f) + 1;
  const int fadeStep = static_cast<int>(2 * kAmplitude / mixer::kFadeFrames) + 1;
  enum class Cut { Stop, Reset };
  const struct {
    const char* name;
    Cut cut;
    int fadeFrames;
    bool clicks;
  } cases[] = {
      {"stop and resume", Cut::Stop, mixer::kFadeFrames, false},
      {"reset while playing", Cut::Reset, mixer::kFadeFrames, false},
      {"hard stop and resume", Cut::Stop, 0, true},
      {"hard reset", Cut::Reset, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    mixer::Voice voice(Sine(5000, kHz, kAmplitude), c.fadeFrames);
    mixer::Mixer mix(mixer::kPlainTuning);
    mix.Add(&voice);
    voice.Play(true);
    std::vector<int16_t> out(3 * 1000 * mixer::kChannels);
    mix.Mix(out.data(), 1012);  // the crest of the wave is next
    const size_t stoppedAt = voice.position();
    if (c.cut == Cut::Stop) voice.Stop();
    if (c.cut == Cut::Reset) voice.Reset();
    mix.Mix(out.data() + 1012 * mixer::kChannels, 500);
    if (c.cut == Cut::Stop) {
      EXPECT_EQ(voice.position(), stoppedAt);  // the fade does not move it
      voice.Play(true);                        // goes on from the crest
    }
    mix.Mix(out.data() + 1512 * mixer::kChannels, 1488);
    if (c.clicks) {
      EXPECT_GT(LargestStep(out), 3 * waveStep);
    } else {
      // After a Reset the start plays while the old place fades: two waves at once.
      const int waves = c.cut == Cut::Reset ? 2 : 1;
      EXPECT_LE(LargestStep(out), waves * waveStep + fadeStep);
    }
  }
}

// Constant power across the field: the far edges give one channel the whole power,
// the middle leaves both as recorded.
TEST(Mixer, PanKeepsThePowerAndPlacesTheSound) {
  constexpr int16_t kLevel = 10000;
  const struct {
    float pan;
    int left;
    int right;  // -1: not checked, only the power
  } cases[] = {{-1.0f, 14142, 0}, {-0.5f, -1, -1},  {0.0f, kLevel, kLevel},
               {0.5f, -1, -1},    {1.0f, 0, 14142}, {3.0f, 0, 14142}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pan);
    mixer::Voice voice(wavfiles::SteadyStereo(10, kLevel, kLevel));
    mixer::Mixer mix(mixer::kPlainTuning);
    mix.Add(&voice);
    voice.SetPan(c.pan);
    voice.Play(false);
    int16_t out[2];
    mix.Mix(out, 1);
    const double power = 1.0 * out[0] * out[0] + 1.0 * out[1] * out[1];
    EXPECT_NEAR(power, 2.0 * kLevel * kLevel, 0.002 * kLevel * kLevel);
    if (c.left >= 0) {
      EXPECT_NEAR(out[0], c.left, 1);
    }
    if (c.right >= 0) {
      EXPECT_NEAR(out[1], c.right, 1);
    }
    if (c.pan != 0.0f) {
      EXPECT_EQ(out[0] > out[1], c.pan < 0.0f);
    }
  }
}

// A rate below 1 plays lower and longer, between the recorded frames; above 1 it skips.
TEST(Mixer, RateStretchesOrSqueezesTheSound) {
  const struct {
    double rate;
    std::vector<int> left;  // the whole one-shot, then silence
  } cases[] = {
      {0.5, {100, 150, 200, 250, 300, 350, 400, 200, 0, 0}},
      {1.0, {100, 200, 300, 400, 0, 0}},
      {2.0, {100, 300, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rate);
    mixer::Voice voice(wavfiles::StereoRamp(4, 100), 0);
    mixer::Mixer mix(mixer::kPlainTuning);
    mix.Add(&voice);
    voice.SetRate(c.rate);
    voice.Play(false);
    ExpectPull(mix, c.left);
    EXPECT_FALSE(voice.playing());
  }
}

// The audio thread has nothing to do once every sound has ended and the limiter has
// let its last frames out; a muted game still plays (its clips move on), a held one
// does not.
TEST(Mixer, IdleOnlyWhenNothingCanBeHeard) {
  mixer::Voice voice(wavfiles::SteadyStereo(500, 8000, 8000));
  mixer::Mixer mix;
  mix.Add(&voice);
  EXPECT_TRUE(mix.Idle());
  std::vector<int16_t> out(4000 * mixer::kChannels);
  voice.Play(true);
  EXPECT_FALSE(mix.Idle());
  mix.SetMuted(true);
  mix.Mix(out.data(), 2000);
  EXPECT_FALSE(mix.Idle());
  mix.SetMuted(false);
  mix.Hold(true);
  mix.Mix(out.data(), 2000);
  EXPECT_TRUE(mix.Idle());
  mix.Hold(false);
  EXPECT_FALSE(mix.Idle());
  voice.Stop();
  mix.Mix(out.data(), 2000);
  EXPECT_TRUE(mix.Idle());
  // Idle output is silence and moves nothing.
  const size_t at = voice.position();
  std::fill(out.begin(), out.end(), int16_t{1});
  mix.Mix(out.data(), 2000);
  EXPECT_EQ(voice.position(), at);
  EXPECT_TRUE(std::all_of(out.begin(), out.begin() + 4000, [](int16_t s) { return s == 0; }));
}

}  // namespace

namespace {

std::shared_ptr<const std::vector<int16_t>> Shared(std::vector<int16_t> samples) {
  return std::make_shared<const std::vector<int16_t>>(std::move(samples));
}

// A mono ramp 1, 2, 3 ... for voices that share one sound.
std::vector<int16_t> MonoRamp(int frames, int scale) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) out.push_back(static_cast<int16_t>((i + 1) * scale));
  return out;
}

constexpr mixer::VoiceStyle kHardCuts = {0, false, false};

}  // namespace

// A mono sound is heard the same in both channels, and pans as a stereo one does.
TEST(Mixer, MonoVoiceFeedsBothChannels) {
  mixer::Voice voice(Shared(MonoRamp(4, 100)), 1, kHardCuts);
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&voice);
  voice.Play(false);
  int16_t out[8];
  mix.Mix(out, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(out[2 * i], (i + 1) * 100);
    EXPECT_EQ(out[2 * i + 1], (i + 1) * 100);
  }
}

// Effects: a restart while the last play still sounds takes another voice, so both are
// heard; with every voice busy the oldest is taken. Stop silences them all.
TEST(Mixer, PoolRestartsTakeAFreeVoiceThenTheOldest) {
  mixer::VoicePool pool(Shared(MonoRamp(100, 1)), 1, 3, kHardCuts, mixer::VoicePool::kNoVariation,
                        1);
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&pool);
  std::vector<int16_t> out(20);
  auto restart = [&] {
    pool.Reset();
    pool.Play(false, 1.0f, 0.0f, 1.0);
  };
  restart();
  mix.Mix(out.data(), 10);  // the first voice at frame 10
  restart();
  mix.Mix(out.data(), 10);  // first at 20, second at 10
  restart();
  mix.Mix(out.data(), 1);  // 21 + 11 + 1
  EXPECT_EQ(out[0], 33);
  restart();               // all three busy: the first (the oldest) starts again
  mix.Mix(out.data(), 1);  // 1 + 12 + 2
  EXPECT_EQ(out[0], 15);
  int heard = 0;
  for (mixer::Voice* v : pool.voices()) heard += v->playing() ? 1 : 0;
  EXPECT_EQ(heard, 3);
  // Play without a reset goes on with the voice last started, adding none.
  pool.Play(false, 1.0f, 0.0f, 1.0);
  mix.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 2 + 13 + 3);
  pool.Stop();
  mix.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 0);
}

// Each start varies within +-5 % in rate and +-1.5 dB in level, differently each time,
// and the same seed gives the same starts.
TEST(Mixer, PoolVariesEachStartWithinItsRangeAndRepeatsWithItsSeed) {
  constexpr int kStarts = 40;
  constexpr int kFrames = 4000;
  auto levels = [&](uint32_t seed) {
    mixer::VoicePool pool(Shared(std::vector<int16_t>(kFrames, 10000)), 1, 4, kHardCuts,
                          {0.05, 1.5f}, seed);
    mixer::Mixer mix(mixer::kPlainTuning);
    mix.Add(&pool);
    std::vector<int> heard;
    std::vector<int16_t> out(2 * kFrames);
    for (int i = 0; i < kStarts; ++i) {
      pool.Reset();
      pool.Play(false, 1.0f, 0.0f, 1.0);
      mix.Mix(out.data(), 1);
      heard.push_back(out[0]);
      // Played out to its end: the frames it lasted tell its rate.
      int frames = 1;
      while (pool.voices()[0]->audible() || pool.voices()[1]->audible() ||
             pool.voices()[2]->audible() || pool.voices()[3]->audible()) {
        mix.Mix(out.data(), 1);
        ++frames;
      }
      EXPECT_GE(frames, kFrames / 1.05 - 2);
      EXPECT_LE(frames, kFrames / 0.95 + 2);
    }
    return heard;
  };
  const std::vector<int> first = levels(7);
  EXPECT_EQ(levels(7), first);
  EXPECT_NE(levels(8), first);
  int distinct = 0;
  for (int i = 0; i < kStarts; ++i) {
    EXPECT_GE(first[i], 10000 * std::pow(10.0, -1.5 / 20) - 2) << i;
    EXPECT_LE(first[i], 10000 * std::pow(10.0, 1.5 / 20) + 2) << i;
    if (i > 0 && first[i] != first[i - 1]) ++distinct;
  }
  EXPECT_GT(distinct, kStarts / 2);
}

// A sound that follows something on screen: a new pan or gain every frame glides, the
// output never stepping further than the glide allows, and arrives.
TEST(Mixer, PanAndGainGlideWithoutSteps) {
  constexpr int16_t kLevel = 10000;
  mixer::Voice voice(wavfiles::SteadyStereo(20000, kLevel, kLevel));
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&voice);
  voice.SetPan(-1.0f);
  voice.Play(true);
  std::vector<int16_t> out(2 * 5000);
  mix.Mix(out.data(), 10);
  EXPECT_NEAR(out[18], 14142, 2);  // a silent voice took its pan at once
  voice.SetPan(1.0f);
  voice.SetGain(0.5f);
  mix.Mix(out.data(), 5000);
  // One pole of 512 frames: no step larger than the swings of pan and gain over 512.
  const int maxStep = (14142 + 7071) / 512 + 2;
  for (int i = 1; i < 5000; ++i) {
    ASSERT_LE(std::abs(out[2 * i] - out[2 * (i - 1)]), maxStep) << "left at frame " << i;
    ASSERT_LE(std::abs(out[2 * i + 1] - out[2 * (i - 1) + 1]), maxStep) << "right at frame " << i;
  }
  EXPECT_NEAR(out[2 * 4999], 0, 2);
  EXPECT_NEAR(out[2 * 4999 + 1], 7071, 2);
}

// Music and speech cross over: the start of a restarted loop fades in while the old
// place fades out, so the sum moves smoothly; a cue plays on through a hold.
TEST(Mixer, CrossfadedRestartAndCueThroughHold) {
  constexpr int kFade = 100;
  mixer::Voice loop(Shared(std::vector<int16_t>(2000, 8000)), 1, {kFade, true, false});
  mixer::Voice cue(Shared(std::vector<int16_t>(3000, 1000)), 1, {0, false, true});
  mixer::Mixer mix(mixer::kPlainTuning);
  mix.Add(&loop);
  mix.Add(&cue);
  std::vector<int16_t> out(2 * 3000);
  loop.Play(true);
  mix.Mix(out.data(), kFade);
  EXPECT_LT(out[0], 8000 / kFade + 1);  // even from the start it fades in
  EXPECT_GT(out[2 * (kFade - 1)], 8000 - 8000 / kFade - 1);
  mix.Mix(out.data(), 50);
  loop.Reset();
  mix.Mix(out.data(), kFade);
  for (int i = 0; i < kFade; ++i) ASSERT_NEAR(out[2 * i], 8000, 8000 / kFade + 2) << i;
  mix.Hold(true);
  cue.Play(false);
  mix.Mix(out.data(), 1000);
  EXPECT_EQ(out[2 * 999], 1000);  // the loop held silent, the cue heard
  const size_t heldAt = loop.position();
  mix.Mix(out.data(), 100);
  EXPECT_EQ(loop.position(), heldAt);
}
