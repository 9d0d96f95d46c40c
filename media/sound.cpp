// Sound start-up and loading with their log lines, and the one-call play, loop and
// stop the layer offers.
#include <iostream>

#include "media/media.h"
#include "media/paths.h"
#include "media/platform.h"

// Starts null and is filled by Init_DirectSound; loading, muting, holding and the volume setters
// below all pass it on as it stands.
SoundSystem* soundSystem;

namespace {
constexpr uint32_t kChannels = 2;
constexpr uint32_t kSampleRate = kSoundClipRate;
constexpr uint32_t kBitsPerSample = 16;

// The player's volumes, kept for a sound system made after they were set.
int musicVolume = kFullVolume;
int effectsVolume = kFullVolume;
int voicesVolume = kFullVolume;
}  // namespace

int Init_DirectSound(Window* window) {
  soundSystem = platform::CreateSoundSystem();
  // One call carries both group volumes, so a change to either sends the pair. Volumes still at
  // full are not sent at all.
  if (musicVolume != kFullVolume || effectsVolume != kFullVolume) {
    platform::SetGroupVolumes(soundSystem, musicVolume, effectsVolume);
  }
  if (voicesVolume != kFullVolume) platform::SetVoicesGroupVolume(soundSystem, voicesVolume);
  // The platform calls answer 0 for success, while this function answers 1. On either failure the
  // new sound system stays in soundSystem.
  if (platform::SoundSystemInitialize(soundSystem, window, platform::DSSCL_PRIORITY) != 0) {
    std::cerr << "DirectSound Initialize failed\n";
    return 0;
  }
  if (platform::SetPrimaryBufferFormat(soundSystem, kChannels, kSampleRate, kBitsPerSample) != 0) {
    std::cerr << "SetPrimaryBufferFormat Failed\n";
    return 0;
  }
  std::cerr << "DirectSound Initialized\n";
  return 1;
}

SoundClip* LoadSound(const char* filename, SoundKind kind) {
  SoundClip* clip = nullptr;
  const std::string path = PlatformPath(filename);
  // How many buffers the clip is made with: effects and cues have their own counts, and any other
  // kind gets one.
  const uint32_t buffers = kind == kSoundEffect ? kEffectVoices
                           : kind == kSoundCue  ? kCueVoices
                                                : 1;
  // A clip left null counts as a failure even when the result is 0. The log lines give the name as
  // the caller wrote it, not the translated path.
  if (platform::CreateSoundClip(soundSystem, &clip, path.c_str(), kind, buffers) != 0 || !clip) {
    std::cerr << "LoadSound() Create failed on file " << filename << std::endl;
    return nullptr;
  }
  std::cerr << "LoadSound() on file " << filename << " Successful\n";
  return clip;
}

// A null clip, as LoadSound returns on failure, gives -1 here and in the two calls below, so
// callers need no check of their own.
long PlaySound(SoundClip* sound) { return sound ? sound->Play(0, 0, 0, -1, 0) : -1; }
long LoopSound(SoundClip* sound) { return sound ? sound->Play(0, DSBPLAY_LOOPING, 0, -1, 0) : -1; }
long StopSound(SoundClip* sound) { return sound ? sound->Stop() : -1; }

void SetSoundMuted(bool muted) { platform::SetMasterMuted(soundSystem, muted); }
void HoldSounds(bool held) { platform::HoldAllVoices(soundSystem, held); }
void SetSoundVolumes(int musicPercent, int effectsPercent) {
  // Stored as well as sent, so that a later Init_DirectSound can hand the same volumes to the
  // system it makes.
  musicVolume = musicPercent;
  effectsVolume = effectsPercent;
  platform::SetGroupVolumes(soundSystem, musicPercent, effectsPercent);
}
void SetVoiceVolume(int percent) {
  voicesVolume = percent;
  platform::SetVoicesGroupVolume(soundSystem, percent);
}
