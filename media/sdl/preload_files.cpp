// The start-up files queued on the game's preloader, each with its kind's work: files
// ending in ".wav" are sounds, the rest pictures.
#include <string>
#include <vector>

#include "media/platform.h"
#include "media/sdl/preload.h"
#include "media/sdl/preload_picture.h"
#include "media/sdl/preload_sound.h"

namespace {

constexpr const char* kSoundEnding = ".wav";

bool IsSound(const std::string& path) {
  const size_t n = std::char_traits<char>::length(kSoundEnding);
  return path.size() >= n && path.compare(path.size() - n, n, kSoundEnding) == 0;
}

}  // namespace

namespace platform {

void PreloadFiles(const std::vector<std::string>& paths) {
  std::vector<sdl::PreloadFile> files;
  files.reserve(paths.size());
  for (const std::string& path : paths) {
    files.push_back({path, IsSound(path) ? sdl::PreloadSound : sdl::PreloadPicture});
  }
  sdl::PreloadFiles(files);
}

}  // namespace platform
