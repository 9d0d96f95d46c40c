// The game's one window: full screen at the desktop's own resolution (the display
// mode is never changed), or a resizable frame-sized window after F11. Either way the
// frame is shown letterboxed at 4:3 and the cursor stays hidden over it.
#include <SDL.h>

#include "media/media.h"
#include "media/sdl/objects.h"
#include "media/sdl/video_driver.h"

namespace {

Window* mainWindow;  // made once, kept until the process ends
bool windowStale = true;

}  // namespace

Window* CreateMainWindow(const char* title, int width, int height) {
  if (!sdl::StartVideo()) return nullptr;
  SDL_Window* window =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_ShowCursor(SDL_DISABLE);
  sdl::WatchForLostDisplay();
  mainWindow = new Window{window, width, height, true};
  return mainWindow;
}

namespace sdl {

Window* MainWindow() { return mainWindow; }

void ToggleFullscreen(Window* window) {
  if (!window) return;
  window->fullscreen = !window->fullscreen;
  if (window->fullscreen) {
    SDL_SetWindowFullscreen(window->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    SDL_SetWindowFullscreen(window->window, 0);
    SDL_SetWindowSize(window->window, window->frameWidth, window->frameHeight);
    SDL_SetWindowPosition(window->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  MarkWindowStale();
}

void MarkWindowStale() { windowStale = true; }

bool TakeWindowStale() {
  const bool stale = windowStale;
  windowStale = false;
  return stale;
}

}  // namespace sdl
