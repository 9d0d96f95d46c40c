// Start-up in a browser has no worker threads (they would need SharedArrayBuffer, so
// special headers from every server): each load reads and decodes its own file.
#include "media/sdl/preload.h"

namespace sdl {

void PreloadFiles(const std::vector<std::string>&) {}

bool TakePreloadedPicture(const std::string&, CheckedPicture*) { return false; }

bool TakePreloadedSound(const std::string&, bool*, std::vector<int16_t>*) { return false; }

}  // namespace sdl

namespace platform {

void PreloadFiles(const std::vector<std::string>&) {}

}  // namespace platform
