// Voices over in-memory sounds, their sum in floating point and the limiter that keeps
// it under full scale. Sums are built in blocks on the stack, so the audio thread
// never allocates.
#include "media/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace mixer {

namespace {
constexpr float kFullScale = 32768.0f;  // a 16-bit sample of this size is 1 in the sum
constexpr uint32_t kFractionBits = 32;
constexpr uint64_t kUnitStep = uint64_t{1} << kFractionBits;
constexpr double kMinRate = 1.0 / 64;  // far beyond any pitch a sound is played at
constexpr double kMaxRate = 64.0;
// The limiter's gain recovers from a peak over about 100 ms: quick enough that a quiet
// sound after an explosion is not held down, slow enough not to pump on every beat.
constexpr float kReleaseStep = 1.0f / 2205.0f;
constexpr float kQuarterPi = 0.78539816f;
constexpr float kSqrt2 = 1.41421356f;
constexpr float kGlide = 1.0f / kGlideFrames;
constexpr float kSettled = 1e-4f;  // a glide this near its end lands on it

// A gain one ramp step closer to its target.
float Approach(float gain, float target, int rampFrames) {
  if (rampFrames <= 0) return target;
  const float step = 1.0f / static_cast<float>(rampFrames);
  return gain < target ? std::min(target, gain + step) : std::max(target, gain - step);
}

// Adding 1.5 * 2^23 to a float of magnitude under 2^22 leaves it no fraction bits, so
// the sum is rounded to the nearest whole number, ties to even, as nearbyint rounds
// under the default rounding mode; taking it away again is exact.
constexpr float kRounder = 12582912.0f;

int16_t ToSample(float value) {
  // The limiter keeps |value| under its ceiling; the clamp only keeps the cast defined.
  // Clamping before rounding gives what rounding before clamping gives.
  const float scaled =
      std::clamp(value * kFullScale, static_cast<float>(std::numeric_limits<int16_t>::min()),
                 static_cast<float>(std::numeric_limits<int16_t>::max()));
  return static_cast<int16_t>((scaled + kRounder) - kRounder);
}
}  // namespace

Voice::Voice(std::vector<int16_t> samples, int fadeFrames)
    : Voice(std::make_shared<const std::vector<int16_t>>(std::move(samples)), kChannels,
            VoiceStyle{fadeFrames, false, false}) {}

Voice::Voice(std::shared_ptr<const std::vector<int16_t>> samples, int channels,
             const VoiceStyle& style)
    : samples_(std::move(samples)),
      channels_(std::clamp(channels, 1, kChannels)),
      frames_(samples_->size() / static_cast<size_t>(channels_)),
      style_(style),
      fadeFrames_(std::max(style.fadeFrames, 0)) {}

void Voice::Play(bool looping) {
  looping_ = looping;
  if (frames_ == 0 || playing_) return;
  playing_ = true;
  // From the start the sound's own opening is heard, unless it crosses over another;
  // from anywhere else it fades in.
  const bool fromStart = main_.frame == 0 && main_.fraction == 0;
  fadeIn_ = !fromStart || style_.fadeInFromStart ? fadeFrames_ : 0;
}

void Voice::Stop() {
  if (!playing_) return;
  if (fadeFrames_ > 0) {
    tail_ = main_;
    tailLooping_ = looping_;
    tailLeft_ = fadeFrames_;
  }
  playing_ = false;
  fadeIn_ = 0;
}

void Voice::Reset() {
  if (playing_) {
    Stop();           // the old place fades out ...
    playing_ = true;  // ... while the start plays
    if (style_.fadeInFromStart) fadeIn_ = fadeFrames_;
  }
  main_ = Cursor{};
}

void Voice::SetGain(float gain) {
  gainTarget_ = gain;
  if (!audible()) gain_ = gain;
}

void Voice::SetPan(float pan) {
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * kQuarterPi;
  leftTarget_ = std::cos(angle) * kSqrt2;
  rightTarget_ = std::sin(angle) * kSqrt2;
  if (!audible()) {
    left_ = leftTarget_;
    right_ = rightTarget_;
  }
}

void Voice::SetRate(double rate) {
  const double clamped = std::clamp(rate, kMinRate, kMaxRate);
  step_ = static_cast<uint64_t>(std::llround(clamped * static_cast<double>(kUnitStep)));
}

void Voice::Read(const Cursor& at, bool looping, float* left, float* right) const {
  // A mono frame's one sample serves as both channels.
  const size_t second = channels_ == kChannels ? 1 : 0;
  const int16_t* here = samples_->data() + at.frame * static_cast<size_t>(channels_);
  if (at.fraction == 0) {
    *left = here[0] / kFullScale;
    *right = here[second] / kFullScale;
    return;
  }
  // Between two frames: the next is the first again in a loop, silence after a one-shot.
  const size_t next = at.frame + 1;
  float nextLeft = 0.0f;
  float nextRight = 0.0f;
  if (next < frames_ || looping) {
    const int16_t* there = samples_->data() + (next % frames_) * static_cast<size_t>(channels_);
    nextLeft = there[0] / kFullScale;
    nextRight = there[second] / kFullScale;
  }
  const float t = static_cast<float>(at.fraction) / static_cast<float>(kUnitStep);
  *left = here[0] / kFullScale + (nextLeft - here[0] / kFullScale) * t;
  *right = here[second] / kFullScale + (nextRight - here[second] / kFullScale) * t;
}

bool Voice::Advance(Cursor* at, bool looping) const {
  const uint64_t moved = at->fraction + step_;
  at->fraction = static_cast<uint32_t>(moved & (kUnitStep - 1));
  at->frame += static_cast<size_t>(moved >> kFractionBits);
  if (at->frame < frames_) return true;
  if (!looping) return false;
  at->frame %= frames_;
  return true;
}

void Voice::MixInto(float* sum, int frames) {
  const float fadeSteps = static_cast<float>(fadeFrames_ + 1);
  const bool gliding = gain_ != gainTarget_ || left_ != leftTarget_ || right_ != rightTarget_;
  for (int f = 0; f < frames && audible(); ++f) {
    float left = 0.0f;
    float right = 0.0f;
    if (playing_) {
      Read(main_, looping_, &left, &right);
      if (fadeIn_ > 0) {
        const float gain = static_cast<float>(fadeFrames_ + 1 - fadeIn_) / fadeSteps;
        left *= gain;
        right *= gain;
        --fadeIn_;
      }
      if (!Advance(&main_, looping_)) {
        // Back at the start: a one-shot is ready to play again.
        main_ = Cursor{};
        playing_ = false;
      }
    }
    if (tailLeft_ > 0) {
      float tailLeft = 0.0f;
      float tailRight = 0.0f;
      Read(tail_, tailLooping_, &tailLeft, &tailRight);
      const float gain = static_cast<float>(tailLeft_) / fadeSteps;
      left += tailLeft * gain;
      right += tailRight * gain;
      --tailLeft_;
      if (!Advance(&tail_, tailLooping_)) tailLeft_ = 0;
    }
    if (gliding) {
      gain_ += (gainTarget_ - gain_) * kGlide;
      left_ += (leftTarget_ - left_) * kGlide;
      right_ += (rightTarget_ - right_) * kGlide;
    }
    sum[f * kChannels] += left * gain_ * left_;
    sum[f * kChannels + 1] += right * gain_ * right_;
  }
  if (gliding && std::abs(gainTarget_ - gain_) < kSettled &&
      std::abs(leftTarget_ - left_) < kSettled && std::abs(rightTarget_ - right_) < kSettled) {
    gain_ = gainTarget_;
    left_ = leftTarget_;
    right_ = rightTarget_;
  }
}

VoicePool::VoicePool(std::shared_ptr<const std::vector<int16_t>> samples, int channels, int count,
                     const VoiceStyle& style, const Variation& variation, uint32_t seed)
    : variation_(variation), state_(seed != 0 ? seed : 1) {
  for (int i = 0; i < std::max(count, 1); ++i) {
    voices_.push_back(std::make_unique<Voice>(samples, channels, style));
  }
  started_.assign(voices_.size(), 0);
}

std::vector<Voice*> VoicePool::voices() {
  std::vector<Voice*> out;
  for (auto& voice : voices_) out.push_back(voice.get());
  return out;
}

float VoicePool::Spread(float range) {
  // xorshift32: small, fast and the same on every platform.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  const float unit = static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);  // [0, 1)
  return (unit * 2.0f - 1.0f) * range;
}

void VoicePool::Play(bool looping, float gain, float pan, double rate) {
  if (fresh_ && voices_.size() > 1) {
    // A free voice, else the one that started longest ago.
    size_t pick = 0;
    for (size_t i = 0; i < voices_.size(); ++i) {
      if (!voices_[i]->audible()) {
        pick = i;
        break;
      }
      if (started_[i] < started_[pick]) pick = i;
    }
    current_ = pick;
    voices_[pick]->Reset();
  }
  Voice& voice = *voices_[current_];
  if (fresh_ && (variation_.pitch > 0.0 || variation_.levelDb > 0.0)) {
    rate *= 1.0 + static_cast<double>(Spread(static_cast<float>(variation_.pitch)));
    gain *= std::pow(10.0f, Spread(variation_.levelDb) / 20.0f);
  }
  if (fresh_ || !voice.playing()) started_[current_] = ++starts_;
  fresh_ = false;
  voice.SetGain(gain);
  voice.SetPan(pan);
  voice.SetRate(rate);
  voice.Play(looping);
}

void VoicePool::Stop() {
  for (auto& voice : voices_) voice->Stop();
}

void VoicePool::Reset() {
  // One voice is reset at once: a playing clip plays on from its start.
  if (voices_.size() == 1) voices_[0]->Reset();
  fresh_ = true;
}

Mixer::Mixer(const Tuning& tuning) : tuning_(tuning) {
  tuning_.lookaheadFrames = std::clamp(tuning_.lookaheadFrames, 1, kMaxLookahead);
  floor_.fill(1.0f);
  floorSum_ = tuning_.lookaheadFrames;
  quietFrames_ = tuning_.lookaheadFrames;
}

void Mixer::Add(Voice* voice) {
  if (std::find(voices_.begin(), voices_.end(), voice) == voices_.end()) {
    voices_.push_back(voice);
  }
}

void Mixer::Remove(Voice* voice) {
  voices_.erase(std::remove(voices_.begin(), voices_.end(), voice), voices_.end());
}

void Mixer::Add(VoicePool* pool) {
  for (Voice* voice : pool->voices()) Add(voice);
}

void Mixer::Remove(VoicePool* pool) {
  for (Voice* voice : pool->voices()) Remove(voice);
}

void Mixer::SetMuted(bool muted) { masterTarget_ = muted ? 0.0f : 1.0f; }

void Mixer::SetGroupGain(Group group, float gain) {
  groupTarget_[group] = std::clamp(gain, 0.0f, 1.0f);
  // A group nobody hears takes its gain at once, so its next sound starts there.
  const bool heard = std::any_of(voices_.begin(), voices_.end(), [group](const Voice* v) {
    return v->audible() && v->group() == group;
  });
  if (!heard) group_[group] = groupTarget_[group];
}

void Mixer::Hold(bool held) { held_ = held; }

bool Mixer::Idle() const {
  const bool frozen = held_ && hold_ == 0.0f;
  const bool silent = std::none_of(voices_.begin(), voices_.end(), [frozen](const Voice* v) {
    return v->audible() && (!frozen || v->throughHold());
  });
  const bool settled =
      master_ == masterTarget_ && hold_ == (held_ ? 0.0f : 1.0f) && group_ == groupTarget_;
  // The limiter at rest: its delay line has run out and its gain is back at 1.
  return silent && settled && quietFrames_ >= tuning_.lookaheadFrames && release_ == 1.0f;
}

void Mixer::Limit(const float* in, int16_t* out) {
  const int window = tuning_.lookaheadFrames;
  // A need leaves once `window` frames have followed it.
  while (needsCount_ > 0 &&
         limitedFrames_ - needs_[needsFirst_].frame >= static_cast<uint64_t>(window)) {
    needsFirst_ = (needsFirst_ + 1) % kMaxLookahead;
    --needsCount_;
  }
  const float peak = std::max(std::abs(in[0]), std::abs(in[1]));
  if (peak > kCeiling) {
    const float need = kCeiling / peak;
    while (needsCount_ > 0 &&
           needs_[(needsFirst_ + needsCount_ - 1) % kMaxLookahead].gain >= need) {
      --needsCount_;
    }
    needs_[(needsFirst_ + needsCount_) % kMaxLookahead] = Need{limitedFrames_, need};
    ++needsCount_;
  }
  ++limitedFrames_;
  // Every frame of the look-ahead not kept needs no less than 1.
  const float lowest = needsCount_ > 0 ? needs_[needsFirst_].gain : 1.0f;
  release_ = std::min(lowest, release_ + kReleaseStep);
  floorSum_ += release_ - floor_[cursor_];
  floor_[cursor_] = release_;
  // Each floor in the window is at most the need of the frame leaving the delay line,
  // so their average is too.
  const float gain = std::min(1.0f, static_cast<float>(floorSum_ / window));
  delay_[cursor_ * kChannels] = in[0];
  delay_[cursor_ * kChannels + 1] = in[1];
  cursor_ = (cursor_ + 1) % window;
  if (cursor_ == 0) {
    // Wipes out the running sum's rounding drift once per window.
    floorSum_ = 0.0;
    for (int i = 0; i < window; ++i) floorSum_ += floor_[i];
  }
  out[0] = ToSample(delay_[cursor_ * kChannels] * gain);
  out[1] = ToSample(delay_[cursor_ * kChannels + 1] * gain);
}

void Mixer::Mix(int16_t* out, int frames) {
  // Each group's voices summed apart, those a hold fades and those it leaves alone.
  float held[kGroups][kBlockFrames * kChannels];
  float free[kGroups][kBlockFrames * kChannels];
  for (int start = 0; start < frames; start += kBlockFrames) {
    const int block = std::min(kBlockFrames, frames - start);
    int16_t* target = out + static_cast<size_t>(start) * kChannels;
    if (Idle()) {
      std::fill(target, target + block * kChannels, int16_t{0});
      continue;
    }
    for (int g = 0; g < kGroups; ++g) {
      std::fill(held[g], held[g] + block * kChannels, 0.0f);
      std::fill(free[g], free[g] + block * kChannels, 0.0f);
    }
    // A hold that has faded out freezes every voice where it is.
    const bool frozen = held_ && hold_ == 0.0f;
    bool heard = false;
    for (Voice* voice : voices_) {
      if (!voice->audible() || (frozen && !voice->throughHold())) continue;
      heard = true;
      voice->MixInto(voice->throughHold() ? free[voice->group()] : held[voice->group()], block);
    }
    quietFrames_ = heard ? 0 : std::min(quietFrames_ + block, tuning_.lookaheadFrames);
    for (int f = 0; f < block; ++f) {
      master_ = Approach(master_, masterTarget_, tuning_.rampFrames);
      hold_ = Approach(hold_, held_ ? 0.0f : 1.0f, tuning_.rampFrames);
      float frame[kChannels] = {0.0f, 0.0f};
      for (int g = 0; g < kGroups; ++g) {
        group_[g] = Approach(group_[g], groupTarget_[g], tuning_.rampFrames);
        for (int c = 0; c < kChannels; ++c) {
          const int i = f * kChannels + c;
          frame[c] += (held[g][i] * hold_ + free[g][i]) * group_[g];
        }
      }
      const float gain = tuning_.headroom * master_;
      frame[0] *= gain;
      frame[1] *= gain;
      Limit(frame, target + f * kChannels);
    }
  }
}

}  // namespace mixer
