// The sound mixer: each clip is a voice over its whole sound held in memory, and the
// mixer sums the playing voices into the output with saturation. Nothing here knows
// SDL or threads: the caller keeps the audio thread out while it changes a voice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mixer {

constexpr int kChannels = 2;  // every sound is converted to interleaved stereo at load

// One sound and where it plays. Play on a playing voice keeps its position; a voice
// that plays to its end (not looping) goes back to its start and stops.
class Voice {
 public:
  // `samples` holds whole interleaved stereo frames.
  explicit Voice(std::vector<int16_t> samples);

  void Play(bool looping);  // from the current position; a playing voice only takes the flag
  void Stop();              // keeps the position
  void Reset();             // back to the start; a playing voice plays on from there

  bool playing() const { return playing_; }
  size_t position() const { return position_; }  // in frames
  size_t frames() const { return frames_; }

  // Adds up to `frames` frames of this voice into `sum` and moves on.
  void MixInto(int32_t* sum, int frames);

 private:
  std::vector<int16_t> samples_;
  size_t frames_;
  size_t position_ = 0;
  bool playing_ = false;
  bool looping_ = false;
};

// The voices the output hears. Add and Remove may allocate; Mix never does.
class Mixer {
 public:
  void Add(Voice* voice);
  void Remove(Voice* voice);  // afterwards Mix no longer reads the voice
  // Fills `frames` interleaved stereo frames: the sum of the playing voices, clamped.
  void Mix(int16_t* out, int frames);

  // The master gain heads for silence (or back to full) over kRampFrames.
  void SetMuted(bool muted);
  // Held: the output fades out over kRampFrames, then no voice moves until released,
  // when it fades back in from where each voice stood.
  void Hold(bool held);

  static constexpr int kRampFrames = 110;  // 5 ms at the output rate: short, yet no click

 private:
  // One step of a gain towards its target, per frame.
  static float Approach(float gain, float target);

  std::vector<Voice*> voices_;
  float master_ = 1.0f;
  float masterTarget_ = 1.0f;
  float hold_ = 1.0f;  // 0 once a hold has faded out
  bool held_ = false;
};

}  // namespace mixer
