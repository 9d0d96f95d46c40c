// The sound steps over SDL audio: one output device at the game's format whose
// callback runs the mixer, and clips that are mixer voices. Every change to a voice
// takes the device lock, which SDL also holds around the callback.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/audio/mixer.h"
#include "media/audio/wav_reader.h"
#include "media/files/budget.h"
#include "media/platform.h"
#include "media/sdl/preload_sound.h"
#include "media/terminal.h"

namespace {
constexpr int kChannels = mixer::kChannels;
constexpr int kSampleRate = kSoundClipRate;
constexpr int kBitsPerSample = 16;
constexpr Uint16 kBufferFrames = 512;  // about 23 ms: sounds start within a frame or two
constexpr int kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr long kFrequencyUnchanged = -1;
constexpr long kMinFrequency = 100;  // the range the platform's buffers took
constexpr long kMaxFrequency = 200000;
constexpr long kOk = 0;
constexpr long kFailed = -1;

// Music and speech cross over each other in 300 ms; an engine's restart in 30 ms.
constexpr int kCrossfadeFrames = kSampleRate * 3 / 10;
constexpr int kEngineFadeFrames = kSampleRate * 3 / 100;
// Each start of an effect: up to 5 % higher or lower, 1.5 dB louder or softer.
constexpr mixer::VoicePool::Variation kEffectVariation = {0.05, 1.5f};
constexpr uint32_t kVariationSeed = 0x5EED1234u;

struct KindStyle {
  mixer::VoiceStyle style;
  bool varied;
};

KindStyle StyleOf(uint32_t kind) {
  switch (kind) {
    case kSoundEffect:
      return {{mixer::kFadeFrames, false, false}, true};
    case kSoundEngine:
      return {{kEngineFadeFrames, true, false}, false};
    case kSoundMusic:
    case kSoundSpeech:
      return {{kCrossfadeFrames, true, false}, false};
    case kSoundCue:
      return {{mixer::kFadeFrames, false, true}, false};
    default:
      return {{mixer::kFadeFrames, false, false}, false};
  }
}

// A sound whose two channels are the same is kept once: half the memory for the mono
// music beds and voices.
int FoldToMono(std::vector<int16_t>* samples) {
  const size_t frames = samples->size() / kChannels;
  for (size_t i = 0; i < frames; ++i) {
    if ((*samples)[2 * i] != (*samples)[2 * i + 1]) return kChannels;
  }
  for (size_t i = 0; i < frames; ++i) (*samples)[i] = (*samples)[2 * i];
  samples->resize(frames);
  samples->shrink_to_fit();
  return 1;
}
}  // namespace

struct SoundSystem {
  SDL_AudioDeviceID device = 0;  // 0 until the output is open
  mixer::Mixer mixer;
};

namespace {

void MixCallback(void* userdata, Uint8* stream, int len) {
  // SDL holds the device lock while it calls us.
  static_cast<SoundSystem*>(userdata)->mixer.Mix(reinterpret_cast<int16_t*>(stream),
                                                 len / kBytesPerFrame);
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

// Why a sound was refused, for the player; the log keeps the loader's own line.
long Refused(const char* path, const std::string& why) {
  SayOnTerminal(std::string("Pinefall: ") + path + " refused: " + why + "\n");
  return kFailed;
}

// Holds the device lock for its lifetime.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID id) : device_(id) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

class SdlSoundClip : public SoundClip {
 public:
  SdlSoundClip(SoundSystem* system, std::vector<int16_t> samples, uint32_t kind, uint32_t voices,
               size_t budgeted)
      : system_(system), pool_(MakePool(std::move(samples), kind, voices)), budgeted_(budgeted) {
    DeviceLock lock(system_->device);
    system_->mixer.Add(&pool_);
  }

  // The mixer lets go of the voices before their samples are freed.
  ~SdlSoundClip() override {
    DeviceLock lock(system_->device);
    system_->mixer.Remove(&pool_);
    files::GiveBackToBudget(budgeted_);
  }

  long Play(uint32_t, uint32_t flags, long volume, long frequency, long pan) override {
    DeviceLock lock(system_->device);
    if (frequency != kFrequencyUnchanged) rate_ = RateOf(frequency);
    pool_.Play((flags & DSBPLAY_LOOPING) != 0, GainOf(volume),
               static_cast<float>(std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT)) / DSBPAN_RIGHT,
               rate_);
    return kOk;
  }

  long Stop() override {
    DeviceLock lock(system_->device);
    pool_.Stop();
    return kOk;
  }

  long Reset() override {
    DeviceLock lock(system_->device);
    pool_.Reset();
    return kOk;
  }

 private:
  static mixer::VoicePool MakePool(std::vector<int16_t> samples, uint32_t kind, uint32_t voices) {
    const int channels = FoldToMono(&samples);
    const KindStyle style = StyleOf(kind);
    return mixer::VoicePool(std::make_shared<const std::vector<int16_t>>(std::move(samples)),
                            channels, static_cast<int>(voices), style.style,
                            style.varied ? kEffectVariation : mixer::VoicePool::kNoVariation,
                            kVariationSeed);
  }

  SoundSystem* system_;  // outlives every clip
  mixer::VoicePool pool_;
  double rate_ = 1.0;
  size_t budgeted_;  // the decoded samples' bytes, taken from the decoded budget
};

// A clip of a game playing without a sound device: its file was read and found good,
// and every call on it succeeds without a sound.
class SilentClip : public SoundClip {
 public:
  long Play(uint32_t, uint32_t, long, long, long) override { return kOk; }
  long Stop() override { return kOk; }
  long Reset() override { return kOk; }
};

}  // namespace

namespace platform {

SoundSystem* CreateSoundSystem() { return new SoundSystem; }

long SoundSystemInitialize(SoundSystem* system, Window*, uint32_t) {
  if (!system) return kFailed;
  if (system->device != 0) return kOk;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return kFailed;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = MixCallback;
  want.userdata = system;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the hardware takes. Starts paused.
  system->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (system->device == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return kFailed;
  }
  return kOk;
}

long SetPrimaryBufferFormat(SoundSystem* system, uint32_t channels, uint32_t rate, uint32_t bits) {
  if (!system || system->device == 0) return kFailed;
  if (channels != kChannels || rate != kSampleRate || bits != kBitsPerSample) return kFailed;
  SDL_PauseAudioDevice(system->device, 0);
  return kOk;
}

long CreateSoundClip(SoundSystem* system, SoundClip** out, const char* path, uint32_t creationFlags,
                     uint32_t bufferCount) {
  if (!out) return kFailed;
  *out = nullptr;
  if (!system || !path || bufferCount == 0 || files::LoadsStopped()) return kFailed;
  std::vector<int16_t> samples;
  bool converted = false;
  std::string why;
  if (!sdl::TakePreloadedSound(path, &converted, &samples, &why)) {
    converted = wav::ReadWaveFile(path, kSampleRate, &samples, &why);
  }
  if (!converted) return Refused(path, why);
  if (system->device == 0) {
    *out = new SilentClip;  // holds no samples
    return kOk;
  }
  const size_t bytes = samples.size() * sizeof(int16_t);
  if (!files::TakeFromBudget(bytes)) {
    return Refused(path, "its " + std::to_string(bytes) +
                             " decoded bytes would take the game over its budget of " +
                             std::to_string(files::kDecodedBudgetBytes));
  }
  *out = new SdlSoundClip(system, std::move(samples), creationFlags, bufferCount, bytes);
  return kOk;
}

void SetMasterMuted(SoundSystem* system, bool muted) {
  if (!system || system->device == 0) return;
  DeviceLock lock(system->device);
  system->mixer.SetMuted(muted);
}

void HoldAllVoices(SoundSystem* system, bool held) {
  if (!system || system->device == 0) return;
  DeviceLock lock(system->device);
  system->mixer.Hold(held);
}

}  // namespace platform

namespace platform {

// The groups' gains arrive with the mixer's music and effects groups; until then the
// player's volumes are kept by the settings alone.
void SetGroupVolumes(SoundSystem*, int, int) {}

}  // namespace platform
