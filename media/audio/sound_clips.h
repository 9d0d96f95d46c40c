// The clips of media.h over the mixer, for every backend: how each kind of sound plays,
// Play's volume, frequency and pan as the mixer takes them, the player's volumes, and
// the decoded budget a clip's samples are held against. A backend gives the output,
// the mixer behind its device and the lock that keeps the device's mix out while
// voices change, and reads the files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/audio/mixer.h"
#include "media/media.h"

namespace clips {

// The mixer a backend's output runs, and its lock.
class Output {
 public:
  Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  virtual ~Output() = default;

  // Between Lock and Unlock the output does not mix. The test machine mixes only when
  // the test asks, so it has nothing to lock.
  virtual void Lock() {}
  virtual void Unlock() {}

  // The whole mix, each under the lock.
  void SetMuted(bool muted);
  void Hold(bool held);
  // The player's volumes in percent of full: music clips by the first, every other
  // kind but speech by the second; speech by the voices' own.
  void SetVolumes(int musicPercent, int effectsPercent);
  void SetVoiceVolume(int percent);

  // Unlocked: for the backend's mix (which runs under its own lock) and for the clips.
  mixer::Mixer& mixer() { return mixer_; }

 private:
  mixer::Mixer mixer_;
};

// Holds the output's lock for its lifetime.
class OutputLock {
 public:
  explicit OutputLock(Output* output) : output_(output) { output_->Lock(); }
  ~OutputLock() { output_->Unlock(); }
  OutputLock(const OutputLock&) = delete;
  OutputLock& operator=(const OutputLock&) = delete;

 private:
  Output* output_;
};

// A clip of sound as its kind (a SoundKind) plays it, over `voices` voices of the
// output's mixer. Its samples (interleaved stereo at kSoundClipRate) are kept once, in
// mono when both channels are the same. `budgeted` bytes go back to the decoded budget
// when it ends. `seed` starts the generator of its starts' variation.
class MixerClip : public SoundClip {
 public:
  MixerClip(Output* output, std::vector<int16_t> samples, uint32_t kind, uint32_t voices,
            size_t budgeted, uint32_t seed);
  // The mixer lets go of the voices before their samples are freed.
  ~MixerClip() override;

  long Play(uint32_t priority, uint32_t flags, long volume, long frequency, long pan) override;
  long Stop() override;
  long Reset() override;

 private:
  Output* output_;  // outlives every clip
  mixer::VoicePool pool_;
  double rate_ = 1.0;
  size_t budgeted_;
};

// A clip of a game playing without a sound device: its file was read and found good,
// and every call on it succeeds without a sound.
class SilentClip : public SoundClip {
 public:
  long Play(uint32_t, uint32_t, long, long, long) override;
  long Stop() override;
  long Reset() override;
};

// A clip over the samples read from `path`, its bytes taken from the decoded budget;
// null when they would take the game over it, the player told why.
SoundClip* MakeClip(Output* output, const char* path, std::vector<int16_t> samples, uint32_t kind,
                    uint32_t voices);

// Tells the player why the sound at `path` was refused (the log keeps the loader's own
// line). Returns the failed result.
long Refused(const char* path, const std::string& why);

// The seed of the variation of a clip's starts: each file's own (its name, without the
// folders, so every platform gives the same), never 0, and the same in every run, so
// the throws, hits and explosions of a game vary apart and replay alike.
uint32_t PoolSeed(const std::string& path);

// The gain of a player's volume in percent: 0 silent, 100 as recorded.
float GainOfPercent(int percent);

}  // namespace clips
