// Sounds read ahead by the preloader: each is converted whole at the clip rate, as its
// load would convert it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/sdl/preload.h"

namespace sdl {

struct PreloadedSound final : Preloaded {
  bool converted = false;  // the file was a sound that converted; `samples` holds it
  std::vector<int16_t> samples;
  std::string why;  // why it was not
  size_t HeldBytes() const override { return samples.size() * sizeof(int16_t); }
};

std::unique_ptr<Preloaded> PreloadSound(const std::string& path);

// The next result of `path` queued as a sound; false when none is.
bool TakeSound(Preloader& preloader, const std::string& path, bool* converted,
               std::vector<int16_t>* samples, std::string* why);
// The same from the game's preloader.
bool TakePreloadedSound(const std::string& path, bool* converted, std::vector<int16_t>* samples,
                        std::string* why);

}  // namespace sdl
