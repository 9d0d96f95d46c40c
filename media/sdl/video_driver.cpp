// SDL falls back to its offscreen driver when no display answers, and the game would
// then run with no window and no line until killed. Those drivers are for tests and
// tools, so they are used only when asked for by name.
#include "media/sdl/video_driver.h"

#include <SDL.h>

#include <cctype>
#include <cstring>
#include <iostream>
#include <string>

#ifdef __linux__
#include <dlfcn.h>
#endif

namespace sdl {

namespace {

const char* const kInvisibleDrivers[] = {"offscreen", "dummy", "evdev"};

bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool Named(const char* driver, const char* asked) {
  if (!asked) return false;
  const std::string names = asked;
  size_t start = 0;
  while (start <= names.size()) {
    const size_t comma = std::min(names.find(',', start), names.size());
    if (SameName(names.substr(start, comma - start), driver)) return true;
    start = comma + 1;
  }
  return false;
}

#ifdef __linux__
constexpr const char* kLostDisplayLine = "The display went away: quitting without a teardown\n";

// Xlib's handler type, without including Xlib: the game links no X library itself.
using IOErrorHandler = int (*)(void* display);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);
IOErrorHandler previousHandler;

int OnLostDisplay(void* display) {
  std::cerr << kLostDisplayLine;
  return previousHandler ? previousHandler(display) : 0;
}
#endif

}  // namespace

bool ShowsNothingUnasked(const char* driver, const char* asked) {
  if (!driver) return false;
  for (const char* invisible : kInvisibleDrivers) {
    if (SameName(driver, invisible)) return !Named(driver, asked);
  }
  return false;
}

bool StartVideo() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::cerr << "Pinefall cannot open its window: " << SDL_GetError() << "\n";
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (ShowsNothingUnasked(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
    std::cerr << "Pinefall cannot open its window: no display answered (DISPLAY is "
              << (SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "not set") << "), and SDL's "
              << driver << " driver shows nothing\n";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  return true;
}

void WatchForLostDisplay() {
#ifdef __linux__
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  // SDL has the X library loaded already; find it without loading it again.
  void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!xlib) return;
  const auto set = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (set) previousHandler = set(OnLostDisplay);
  dlclose(xlib);
#endif
}

}  // namespace sdl
