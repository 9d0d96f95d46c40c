// The game's one window: full screen at the desktop's own resolution (the display
// mode is never changed), or a resizable window, as the caller asks. Either way the
// frame is shown letterboxed at 4:3.
#include <SDL.h>

#include "media/media.h"
#include "media/sdl/objects.h"
#include "media/sdl/video_driver.h"

namespace {

Window* mainWindow;  // made once, kept until the process ends
bool windowStale = true;

}  // namespace

Window* CreateMainWindow(const char* title, int width, int height, bool fullscreen) {
  if (!sdl::StartVideo()) return nullptr;
  // Hidden until it is in place, so it never flashes up at the wrong size.
  SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  sdl::WatchForLostDisplay();
  mainWindow = new Window{window, width, height, fullscreen};
  if (mainWindow->fullscreen) {
    sdl::CoverDisplay(mainWindow);
  } else {
    sdl::FitWindow(mainWindow);
  }
  SDL_ShowWindow(window);
  sdl::ShowPointerForMode(mainWindow);
  return mainWindow;
}

void SetFullscreen(bool fullscreen) {
  if (mainWindow && mainWindow->fullscreen != fullscreen) sdl::ToggleFullscreen(mainWindow);
}

bool IsFullscreen() { return mainWindow && mainWindow->fullscreen; }

namespace sdl {

Window* MainWindow() { return mainWindow; }

void ToggleFullscreen(Window* window) {
  if (!window) return;
  window->fullscreen = !window->fullscreen;
  if (window->fullscreen) {
    CoverDisplay(window);
  } else {
    FitWindow(window);
  }
  ShowPointerForMode(window);
  MarkWindowStale();
}

void MarkWindowStale() { windowStale = true; }

bool TakeWindowStale() {
  const bool stale = windowStale;
  windowStale = false;
  return stale;
}

}  // namespace sdl
