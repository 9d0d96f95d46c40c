// The three ways the game drives a sound. An empty clip (its file failed to load)
// is skipped by all of them.
#pragma once

#include "media/media.h"

// Back to the start, then play: once, or looping for music.
inline void RestartSound(SoundClip* clip, bool looping = false) {
  if (!clip) return;
  clip->Reset();
  clip->Play(0, looping ? DSBPLAY_LOOPING : 0, 0, -1, 0);
}

inline void StopClip(SoundClip* clip) {
  if (clip) clip->Stop();
}

// A loop at `volume` (hundredths of a decibel, 0: as recorded): from its start unless
// it plays already, when it goes on and glides to the new volume.
inline void LoopAtVolume(SoundClip* clip, long volume) {
  if (clip) clip->Play(0, DSBPLAY_LOOPING, volume, -1, 0);
}

// Play without a reset: a clip already playing goes on as it is.
inline void PlayClip(SoundClip* clip) {
  if (clip) PlaySound(clip);
}
