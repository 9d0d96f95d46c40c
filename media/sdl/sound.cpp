// The sound output over SDL audio: one device at the game's format whose callback runs
// the clips' mixer (media/audio/sound_clips.h). Every change to a voice takes the
// device lock, which SDL also holds around the callback.
#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "media/audio/sound_clips.h"
#include "media/audio/wav_reader.h"
#include "media/files/budget.h"
#include "media/platform.h"
#include "media/sdl/preload_sound.h"

namespace {
constexpr int kChannels = mixer::kChannels;
constexpr int kSampleRate = kSoundClipRate;
constexpr int kBitsPerSample = 16;
constexpr Uint16 kBufferFrames = 512;  // about 23 ms: sounds start within a frame or two
constexpr int kBytesPerFrame = kChannels * kBitsPerSample / 8;
constexpr long kOk = 0;
constexpr long kFailed = -1;
}  // namespace

struct SoundSystem final : clips::Output {
  SDL_AudioDeviceID device = 0;  // 0 until the output is open: nothing mixes, nothing to lock
  void Lock() override {
    if (device != 0) SDL_LockAudioDevice(device);
  }
  void Unlock() override {
    if (device != 0) SDL_UnlockAudioDevice(device);
  }
};

namespace {

void MixCallback(void* userdata, Uint8* stream, int len) {
  // SDL holds the device lock while it calls us.
  static_cast<SoundSystem*>(userdata)->mixer().Mix(reinterpret_cast<int16_t*>(stream),
                                                   len / kBytesPerFrame);
}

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
  if (!converted) return clips::Refused(path, why);
  if (system->device == 0) {
    *out = new clips::SilentClip;  // holds no samples
    return kOk;
  }
  *out = clips::MakeClip(system, path, std::move(samples), creationFlags, bufferCount);
  return *out ? kOk : kFailed;
}

// The whole mix's settings are kept before the device opens too: they are the
// mixer's, and the callback starts from them.
void SetMasterMuted(SoundSystem* system, bool muted) {
  if (system) system->SetMuted(muted);
}

void HoldAllVoices(SoundSystem* system, bool held) {
  if (system) system->Hold(held);
}

void SetGroupVolumes(SoundSystem* system, int musicPercent, int effectsPercent) {
  if (system) system->SetVolumes(musicPercent, effectsPercent);
}

void SetVoicesGroupVolume(SoundSystem* system, int percent) {
  if (system) system->SetVoiceVolume(percent);
}

}  // namespace platform
