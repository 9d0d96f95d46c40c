// Clips as mixer voice pools: the styles of the kinds of sound, the folding of mono
// sounds, Play's arguments in the mixer's terms, and the player's volumes.
#include "media/audio/sound_clips.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "media/files/budget.h"
#include "media/terminal.h"

namespace clips {

namespace {
constexpr long kOk = 0;
constexpr long kFailed = -1;
constexpr long kFrequencyUnchanged = -1;
constexpr long kMinFrequency = 100;  // the range the platform's buffers took
constexpr long kMaxFrequency = 200000;

// Music and speech cross over each other in 300 ms; an engine's restart in 30 ms.
constexpr int kCrossfadeFrames = kSoundClipRate * 3 / 10;
constexpr int kEngineFadeFrames = kSoundClipRate * 3 / 100;
// Each start of an effect: up to 5 % higher or lower, 1.5 dB louder or softer.
constexpr mixer::VoicePool::Variation kEffectVariation = {0.05, 1.5f};
constexpr uint32_t kVariationSeed = 0x5EED1234u;
constexpr uint32_t kFnvOffset = 0x811C9DC5u;  // FNV-1a, 32 bits
constexpr uint32_t kFnvPrime = 0x01000193u;

// The player's volume is even in decibels: each 10 % step is 3 dB, a change anyone
// hears and the same at every step, so the slider's top is not a run of steps nobody
// hears (as a linear gain's is) nor its bottom a cliff. 10 % is 27 dB down, still heard
// under the effects; 0 % is silence.
constexpr float kDecibelsPerPercent = 0.3f;

struct KindStyle {
  mixer::VoiceStyle style;
  bool varied;
};

KindStyle StyleOf(uint32_t kind) {
  switch (kind) {
    case kSoundEffect:
      return {{mixer::kFadeFrames, false, false, mixer::kEffectsGroup}, true};
    case kSoundEngine:
      return {{kEngineFadeFrames, true, false, mixer::kEffectsGroup}, false};
    case kSoundMusic:
      return {{kCrossfadeFrames, true, false, mixer::kMusicGroup}, false};
    case kSoundSpeech:
      return {{kCrossfadeFrames, true, false, mixer::kVoicesGroup}, false};
    case kSoundCue:
      return {{mixer::kFadeFrames, false, true, mixer::kEffectsGroup}, false};
    default:
      return {{mixer::kFadeFrames, false, false, mixer::kEffectsGroup}, false};
  }
}

// A sound whose two channels are the same is kept once: half the memory for the mono
// music beds and voices.
int FoldToMono(std::vector<int16_t>* samples) {
  const size_t frames = samples->size() / mixer::kChannels;
  for (size_t i = 0; i < frames; ++i) {
    if ((*samples)[2 * i] != (*samples)[2 * i + 1]) return mixer::kChannels;
  }
  for (size_t i = 0; i < frames; ++i) (*samples)[i] = (*samples)[2 * i];
  samples->resize(frames);
  samples->shrink_to_fit();
  return 1;
}

mixer::VoicePool MakePool(std::vector<int16_t> samples, uint32_t kind, uint32_t voices,
                          uint32_t seed) {
  const int channels = FoldToMono(&samples);
  const KindStyle style = StyleOf(kind);
  return mixer::VoicePool(std::make_shared<const std::vector<int16_t>>(std::move(samples)),
                          channels, static_cast<int>(voices), style.style,
                          style.varied ? kEffectVariation : mixer::VoicePool::kNoVariation, seed);
}

// Volume in hundredths of a decibel: 0 as recorded, DSBVOLUME_MIN and below silent.
float GainOf(long volume) {
  if (volume <= DSBVOLUME_MIN) return 0.0f;
  return std::pow(10.0f, static_cast<float>(std::min(volume, 0L)) / 2000.0f);
}

// Frequency in frames per second of the clip as loaded (DSBFREQUENCY_ORIGINAL: its own).
double RateOf(long frequency) {
  if (frequency == DSBFREQUENCY_ORIGINAL) return 1.0;
  return static_cast<double>(std::clamp(frequency, kMinFrequency, kMaxFrequency)) / kSoundClipRate;
}

float PanOf(long pan) {
  return static_cast<float>(std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT)) / DSBPAN_RIGHT;
}
}  // namespace

void Output::SetMuted(bool muted) {
  OutputLock lock(this);
  mixer_.SetMuted(muted);
}

void Output::Hold(bool held) {
  OutputLock lock(this);
  mixer_.Hold(held);
}

void Output::SetVolumes(int musicPercent, int effectsPercent) {
  OutputLock lock(this);
  mixer_.SetGroupGain(mixer::kMusicGroup, GainOfPercent(musicPercent));
  mixer_.SetGroupGain(mixer::kEffectsGroup, GainOfPercent(effectsPercent));
}

void Output::SetVoiceVolume(int percent) {
  OutputLock lock(this);
  mixer_.SetGroupGain(mixer::kVoicesGroup, GainOfPercent(percent));
}

MixerClip::MixerClip(Output* output, std::vector<int16_t> samples, uint32_t kind, uint32_t voices,
                     size_t budgeted, uint32_t seed)
    : output_(output),
      pool_(MakePool(std::move(samples), kind, voices, seed)),
      budgeted_(budgeted) {
  OutputLock lock(output_);
  output_->mixer().Add(&pool_);
}

MixerClip::~MixerClip() {
  OutputLock lock(output_);
  output_->mixer().Remove(&pool_);
  files::GiveBackToBudget(budgeted_);
}

long MixerClip::Play(uint32_t, uint32_t flags, long volume, long frequency, long pan) {
  OutputLock lock(output_);
  if (frequency != kFrequencyUnchanged) rate_ = RateOf(frequency);
  pool_.Play((flags & DSBPLAY_LOOPING) != 0, GainOf(volume), PanOf(pan), rate_);
  return kOk;
}

long MixerClip::Stop() {
  OutputLock lock(output_);
  pool_.Stop();
  return kOk;
}

long MixerClip::Reset() {
  OutputLock lock(output_);
  pool_.Reset();
  return kOk;
}

long SilentClip::Play(uint32_t, uint32_t, long, long, long) { return kOk; }
long SilentClip::Stop() { return kOk; }
long SilentClip::Reset() { return kOk; }

SoundClip* MakeClip(Output* output, const char* path, std::vector<int16_t> samples, uint32_t kind,
                    uint32_t voices) {
  const size_t bytes = samples.size() * sizeof(int16_t);
  if (!files::TakeFromBudget(bytes)) {
    Refused(path, "its " + std::to_string(bytes) +
                      " decoded bytes would take the game over its budget of " +
                      std::to_string(files::kDecodedBudgetBytes));
    return nullptr;
  }
  return new MixerClip(output, std::move(samples), kind, voices, bytes, PoolSeed(path));
}

long Refused(const char* path, const std::string& why) {
  SayOnTerminal(std::string("Pinefall: ") + path + " refused: " + why + "\n");
  return kFailed;
}

uint32_t PoolSeed(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  uint32_t hash = kFnvOffset;
  for (unsigned char byte : name) hash = (hash ^ byte) * kFnvPrime;
  const uint32_t seed = kVariationSeed ^ hash;
  return seed != 0 ? seed : kVariationSeed;  // the generator never leaves 0
}

float GainOfPercent(int percent) {
  if (percent <= 0) return 0.0f;
  const float decibels =
      static_cast<float>(std::min(percent, kFullVolume) - kFullVolume) * kDecibelsPerPercent;
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace clips
