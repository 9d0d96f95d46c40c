// The clip rules heard at the mixer's output: a ramp clip (left 1, 2, 3 ...) is driven
// through Play, Stop and Reset while samples are pulled, so every position shows.
#include "media/sdl/mixer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "tests/sound/wav_files.h"

namespace {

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
  mixer::Voice voice(wavfiles::StereoRamp(kClipFrames, 1));
  mixer::Mixer mix;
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
  mixer::Voice voice(wavfiles::StereoRamp(kClipFrames, 1));
  mixer::Mixer mix;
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

std::vector<int16_t> Constant(int frames, int16_t left, int16_t right) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(left);
    out.push_back(right);
  }
  return out;
}

TEST(Mixer, ClipsAddAndSaturate) {
  struct Case {
    std::vector<std::pair<int16_t, int16_t>> clips;  // each a constant left, right
    int16_t left;
    int16_t right;
  };
  const Case cases[] = {
      {{{1000, -1000}, {234, -234}}, 1234, -1234},
      {{{30000, -30000}, {10000, -10000}}, 32767, -32768},
      {{{32767, -32768}, {32767, -32768}}, 32767, -32768},
      // The sum is clamped once, not after each clip.
      {{{30000, -30000}, {30000, -30000}, {-30000, 30000}}, 30000, -30000},
  };
  for (const Case& c : cases) {
    std::vector<mixer::Voice> voices;
    voices.reserve(c.clips.size());
    for (const auto& [left, right] : c.clips) voices.emplace_back(Constant(4, left, right));
    mixer::Mixer mix;
    for (mixer::Voice& v : voices) {
      mix.Add(&v);
      v.Play(false);
    }
    int16_t out[2] = {0, 0};
    mix.Mix(out, 1);
    EXPECT_EQ(out[0], c.left) << "first clip " << c.clips[0].first;
    EXPECT_EQ(out[1], c.right) << "first clip " << c.clips[0].first;
  }
}

TEST(Mixer, RemovedVoiceIsNoLongerHeardNorMoved) {
  mixer::Voice kept(wavfiles::StereoRamp(kClipFrames, 1));
  mixer::Voice removed(wavfiles::StereoRamp(kClipFrames, 100));
  mixer::Mixer mix;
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
  mixer::Mixer mix;
  mix.Add(&empty);
  empty.Play(true);
  EXPECT_FALSE(empty.playing());
  ExpectPull(mix, {0, 0});
}

}  // namespace
