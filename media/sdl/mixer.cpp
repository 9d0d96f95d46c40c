// Voices over in-memory sounds and their saturating sum. Sums are built in blocks of
// 32-bit samples on the stack, so the audio thread never allocates.
#include "media/sdl/mixer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace mixer {

namespace {
constexpr int kBlockFrames = 256;  // frames summed at a time
constexpr int32_t kSampleMax = std::numeric_limits<int16_t>::max();
constexpr int32_t kSampleMin = std::numeric_limits<int16_t>::min();
}  // namespace

Voice::Voice(std::vector<int16_t> samples)
    : samples_(std::move(samples)), frames_(samples_.size() / kChannels) {}

void Voice::Play(bool looping) {
  looping_ = looping;
  playing_ = frames_ > 0;
}

void Voice::Stop() { playing_ = false; }

void Voice::Reset() { position_ = 0; }

void Voice::MixInto(int32_t* sum, int frames) {
  int done = 0;
  while (playing_ && done < frames) {
    const size_t run = std::min(static_cast<size_t>(frames - done), frames_ - position_);
    const int16_t* source = samples_.data() + position_ * kChannels;
    int32_t* target = sum + static_cast<size_t>(done) * kChannels;
    for (size_t i = 0; i < run * kChannels; ++i) target[i] += source[i];
    done += static_cast<int>(run);
    position_ += run;
    if (position_ == frames_) {
      // Back at the start either way: a loop goes on, a one-shot is ready to play again.
      position_ = 0;
      playing_ = looping_;
    }
  }
}

void Mixer::Add(Voice* voice) {
  if (std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) {
    voices_.push_back(voice);
  }
}

void Mixer::Remove(Voice* voice) {
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::SetMuted(bool muted) { masterTarget_ = muted ? 0.0f : 1.0f; }

void Mixer::Hold(bool held) { held_ = held; }

float Mixer::Approach(float gain, float target) {
  constexpr float kStep = 1.0f / kRampFrames;
  return gain < target ? std::min(target, gain + kStep) : std::max(target, gain - kStep);
}

void Mixer::Mix(int16_t* out, int frames) {
  int32_t sum[kBlockFrames * kChannels];
  for (int start = 0; start < frames; start += kBlockFrames) {
    const int block = std::min(kBlockFrames, frames - start);
    std::fill(sum, sum + block * kChannels, 0);
    // A hold that has faded out freezes every voice where it is.
    if (!(held_ && hold_ == 0.0f)) {
      for (Voice* voice : voices_) voice->MixInto(sum, block);
    }
    int16_t* target = out + static_cast<size_t>(start) * kChannels;
    for (int f = 0; f < block; ++f) {
      master_ = Approach(master_, masterTarget_);
      hold_ = Approach(hold_, held_ ? 0.0f : 1.0f);
      const float gain = master_ * hold_;
      for (int c = 0; c < kChannels; ++c) {
        const int i = f * kChannels + c;
        const int32_t scaled = gain == 1.0f ? sum[i] : static_cast<int32_t>(sum[i] * gain);
        target[i] = static_cast<int16_t>(std::clamp(scaled, kSampleMin, kSampleMax));
      }
    }
  }
}

}  // namespace mixer
