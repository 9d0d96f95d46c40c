// The preloader's work for a picture, and its take.
#include "media/sdl/preload_picture.h"

#include <utility>

namespace sdl {

std::unique_ptr<Preloaded> PreloadPicture(const std::string& path) {
  auto preloaded = std::make_unique<PreloadedPicture>();
  preloaded->checked = picture::CheckPicture(path);
  // Not null whatever the check found: TakePicture reads null as a file that was not queued.
  return preloaded;
}

bool TakePicture(Preloader& preloader, const std::string& path, picture::CheckedPicture* picture) {
  // Take matches the work as well as the path, so the result was made by PreloadPicture and the
  // cast below holds.
  std::unique_ptr<Preloaded> taken = preloader.Take(path, PreloadPicture);
  if (!taken) return false;
  *picture = std::move(static_cast<PreloadedPicture&>(*taken).checked);
  return true;
}

bool TakePreloadedPicture(const std::string& path, picture::CheckedPicture* picture) {
  return TakePicture(GamePreloader(), path, picture);
}

}  // namespace sdl
