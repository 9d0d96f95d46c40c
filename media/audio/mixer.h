// The sound mixer: each clip is a voice over its whole sound held in memory. Voices are
// summed in floating point, where a sum past full scale loses nothing, under the gain
// of their group and a master gain; then a short look-ahead peak limiter brings any
// peak under full scale before the 16-bit output, so the output never clamps. Nothing
// here knows a sound device or threads, so the SDL backend and the test machine run
// this one mixer: the caller keeps its audio thread out while it changes a voice or
// the mixer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace mixer {

constexpr int kChannels = 2;  // every sound is converted to interleaved stereo at load
// 5 ms at the output rate: the fades of Stop, Reset, mute and hold. Long enough not
// to click, short enough that nobody hears a delay.
constexpr int kFadeFrames = 110;

// The groups a player sets a volume for, each voice in one: its sum is scaled by the
// group's gain, which moves over the mute ramp.
enum Group { kEffectsGroup, kMusicGroup, kVoicesGroup };
constexpr int kGroups = 3;

// How a voice starts, stops and fades. Effects keep their sharp attack; music and
// speech cross over each other; a cue of the menus or the pause is heard while every
// other voice is held.
struct VoiceStyle {
  int fadeFrames = kFadeFrames;  // Stop, Reset and resume fades
  bool fadeInFromStart = false;  // a start from the beginning fades in too (a crossfade)
  bool throughHold = false;      // plays on while the mixer is held
  Group group = kEffectsGroup;
};

// Gain and pan move to a new setting over about this many frames (one pole, 23 ms),
// so a sound that follows something on screen every frame glides without zipper noise.
constexpr float kGlideFrames = 512.0f;

// One sound and where it plays. Play on a playing voice keeps its position; a voice
// that plays to its end (not looping) goes back to its start and stops. Stop keeps
// the position and fades the sound out from there; Reset of a playing voice fades the
// old place out while the start plays. A stopped voice played again from the middle
// fades in, so no resume starts mid-waveform.
class Voice {
 public:
  // `samples` holds whole interleaved stereo frames. `fadeFrames` 0 gives hard cuts.
  explicit Voice(std::vector<int16_t> samples, int fadeFrames = kFadeFrames);
  // Samples shared with other voices of the same sound, `channels` (1 or 2) to a frame;
  // a mono sound is heard in both channels.
  Voice(std::shared_ptr<const std::vector<int16_t>> samples, int channels, const VoiceStyle& style);

  void Play(bool looping);  // from the current position; a playing voice only takes the flag
  void Stop();              // keeps the position
  void Reset();             // back to the start; a playing voice plays on from there

  // Gain is linear (1: as recorded); pan runs from -1 (left) to 1 (right) at constant
  // power, 0 leaving both channels as recorded. A voice that is heard glides to a new
  // gain or pan; one that is silent takes it at once. Rate is the playback speed
  // (1: as loaded, 0.5: an octave down), taken by the next sample.
  void SetGain(float gain);
  void SetPan(float pan);
  void SetRate(double rate);

  bool playing() const { return playing_; }
  bool throughHold() const { return style_.throughHold; }
  Group group() const { return style_.group; }
  bool audible() const { return playing_ || tailLeft_ > 0; }  // playing, or fading out
  size_t position() const { return main_.frame; }             // in frames
  size_t frames() const { return frames_; }

  // Adds up to `frames` frames of this voice into `sum` (full scale is 1) and moves on.
  void MixInto(float* sum, int frames);

 private:
  // A place in the sound: whole frames and a 32-bit fraction (for rates other than 1).
  struct Cursor {
    size_t frame = 0;
    uint32_t fraction = 0;
  };
  // The frame under the cursor, interpolated, into left and right.
  void Read(const Cursor& at, bool looping, float* left, float* right) const;
  // Moves one output frame on; false when a one-shot has run off its end.
  bool Advance(Cursor* at, bool looping) const;

  std::shared_ptr<const std::vector<int16_t>> samples_;
  int channels_;
  size_t frames_;
  VoiceStyle style_;
  int fadeFrames_;
  Cursor main_;
  bool playing_ = false;
  bool looping_ = false;
  int fadeIn_ = 0;  // frames of the fade-in still to come
  // The place a Stop or a Reset left, fading out over tailLeft_ frames.
  Cursor tail_;
  bool tailLooping_ = false;
  int tailLeft_ = 0;
  // Gain and pan gains as heard, and where they are gliding to.
  float gain_ = 1.0f;
  float left_ = 1.0f;
  float right_ = 1.0f;
  float gainTarget_ = 1.0f;
  float leftTarget_ = 1.0f;
  float rightTarget_ = 1.0f;
  uint64_t step_ = uint64_t{1} << 32;  // per output frame, 32.32 fixed point
};

// The output's tuning. The game's is kGameTuning; tests of the clip rules use
// kPlainTuning, under which a lone quiet voice comes out sample for sample.
struct Tuning {
  float headroom;       // gain of the sum before the limiter
  int lookaheadFrames;  // the limiter's look-ahead (and the output's delay, less one)
  int rampFrames;       // mute, hold and group gain fades
};
// -1.5 dBFS: the limiter's output never goes past it, and the peaks between the samples
// stay under -1 dBFS.
constexpr float kCeiling = 0.841f;
// Unity: the files are mastered for play, so a sound alone comes out sample for sample
// as its file holds it, and only what stacks past the ceiling is the limiter's.
constexpr Tuning kGameTuning = {1.0f, 64, kFadeFrames};
constexpr Tuning kPlainTuning = {1.0f, 1, kFadeFrames};

// Several voices over one sound, for effects that come thick and fast: a restart takes
// a free voice, or the one that started longest ago, so a new hit does not cut the last
// short. Each start varies a little in pitch and level, from a generator of its own
// with a fixed seed, so a game played again sounds the same. One voice and no
// variation behave as a plain Voice.
class VoicePool {
 public:
  struct Variation {
    double pitch;   // the rate varies by up to this much either way (0.05: 5 %)
    float levelDb;  // the gain by up to this many decibels either way
  };
  static constexpr Variation kNoVariation = {0.0, 0.0f};

  VoicePool(std::shared_ptr<const std::vector<int16_t>> samples, int channels, int count,
            const VoiceStyle& style, const Variation& variation, uint32_t seed);

  // Every voice, for the mixer.
  std::vector<Voice*> voices();

  // Reset then Play starts a new voice (one voice alone is reset at once, as a plain
  // Voice is); Play alone goes on with the last one.
  void Play(bool looping, float gain, float pan, double rate);
  void Stop();   // every voice
  void Reset();  // the next Play starts afresh

 private:
  float Spread(float range);  // uniform in [-range, range]

  std::vector<std::unique_ptr<Voice>> voices_;
  std::vector<uint64_t> started_;  // when each voice last started, in starts
  uint64_t starts_ = 0;
  size_t current_ = 0;
  bool fresh_ = false;
  Variation variation_;
  uint32_t state_;
};

// The voices the output hears. Add and Remove may allocate; Mix never does.
class Mixer {
 public:
  explicit Mixer(const Tuning& tuning = kGameTuning);

  void Add(Voice* voice);
  void Add(VoicePool* pool);
  void Remove(Voice* voice);  // afterwards Mix no longer reads the voice
  void Remove(VoicePool* pool);
  // Fills `frames` interleaved stereo frames. While nothing is audible and every fade
  // has settled, it writes silence and does nothing else.
  void Mix(int16_t* out, int frames);

  // The master gain heads for silence (or back to full) over the ramp. A muted mix is
  // silent whatever its groups' gains.
  void SetMuted(bool muted);
  // The group's gain (linear, 1: as recorded, clamped to 0 to 1) heads there over the
  // ramp, for the voices already heard as for those to come; a group with no voice
  // heard takes it at once.
  void SetGroupGain(Group group, float gain);
  // Held: the output fades out over the ramp, then no voice moves until released,
  // when it fades back in from where each voice stood. Voices styled to play through
  // a hold are neither faded nor frozen.
  void Hold(bool held);

  // Nothing audible, every fade settled and the limiter at rest: Mix then only writes
  // silence, so a game on a still screen costs the audio thread nothing.
  bool Idle() const;

  static constexpr int kMaxLookahead = 128;

 private:
  static constexpr int kBlockFrames = 256;  // frames summed at a time
  // One frame through the master gain and the limiter into 16-bit samples.
  void Limit(const float* in, int16_t* out);

  Tuning tuning_;
  std::vector<Voice*> voices_;
  float master_ = 1.0f;
  float masterTarget_ = 1.0f;
  std::array<float, kGroups> group_{1.0f, 1.0f, 1.0f};
  std::array<float, kGroups> groupTarget_{1.0f, 1.0f, 1.0f};
  float hold_ = 1.0f;  // 0 once a hold has faded out
  bool held_ = false;
  // The limiter: the gain each frame needs, the smallest of those over the look-ahead
  // with a slow release, and its average over the look-ahead, which reaches every peak
  // in time and moves without steps. The delay line holds the frames not yet out.
  // The needs under 1 still in the look-ahead are kept oldest first, each smaller than
  // every older one kept (a larger older need can never be the smallest again), so the
  // smallest is always the first: a frame costs no walk over the window.
  struct Need {
    uint64_t frame;  // its number in limitedFrames_
    float gain;
  };
  std::array<Need, kMaxLookahead> needs_{};
  int needsFirst_ = 0;
  int needsCount_ = 0;
  uint64_t limitedFrames_ = 0;  // frames through the limiter so far
  std::array<float, kMaxLookahead> floor_{};
  std::array<float, kMaxLookahead * kChannels> delay_{};
  double floorSum_ = 0.0;
  float release_ = 1.0f;  // the last floor, recovering towards 1
  int cursor_ = 0;
  int quietFrames_ = 0;  // frames mixed since a voice was last heard, up to the look-ahead
};

}  // namespace mixer
