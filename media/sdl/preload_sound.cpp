// The preloader's work for a sound, and its take.
#include "media/sdl/preload_sound.h"

#include <utility>

#include "media/audio/wav_reader.h"
#include "media/platform.h"

namespace sdl {

std::unique_ptr<Preloaded> PreloadSound(const std::string& path) {
  auto sound = std::make_unique<PreloadedSound>();
  // A file that fails to convert still yields a result, so the load can report the failure in its
  // turn.
  sound->converted = wav::ReadWaveFile(path.c_str(), kSoundClipRate, &sound->samples, &sound->why);
  return sound;
}

bool TakeSound(Preloader& preloader, const std::string& path, bool* converted,
               std::vector<int16_t>* samples, std::string* why) {
  std::unique_ptr<Preloaded> taken = preloader.Take(path, PreloadSound);
  if (!taken) return false;
  // The cast holds because Take was asked for PreloadSound's results alone.
  auto& sound = static_cast<PreloadedSound&>(*taken);
  *converted = sound.converted;
  *samples = std::move(sound.samples);
  *why = std::move(sound.why);
  // True says only that a result was found: with `*converted` false, CreateSoundClip refuses the
  // file without reading it again.
  return true;
}

bool TakePreloadedSound(const std::string& path, bool* converted, std::vector<int16_t>* samples,
                        std::string* why) {
  return TakeSound(GamePreloader(), path, converted, samples, why);
}

}  // namespace sdl
