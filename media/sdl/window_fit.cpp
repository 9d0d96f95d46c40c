// Where the window goes on the display. Full screen covers the whole display; the
// window after F11 is the largest of the frame's shape that fits the display's usable
// area (panels and docks left clear), centred.
//
// Full screen is asked of the window manager, and with none running nobody answers:
// SDL then takes the window for display-sized while it keeps its old size, and the
// frame is drawn scaled for a screen the window does not cover. So the window is first
// moved and sized to the display by hand, which a plain X server does at once; a
// window manager then makes it full screen over that.
#include <SDL.h>

#include "media/sdl/objects.h"

namespace {

SDL_Rect DisplayArea(SDL_Window* window, bool usable) {
  const int display = SDL_GetWindowDisplayIndex(window);
  SDL_Rect area{};
  const int result = usable ? SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &area)
                            : SDL_GetDisplayBounds(display < 0 ? 0 : display, &area);
  if (result != 0) area = SDL_Rect{};
  return area;
}

}  // namespace

namespace sdl {

SDL_Rect FittedWindow(const SDL_Rect& usable, int frameWidth, int frameHeight) {
  if (usable.w <= 0 || usable.h <= 0 || frameWidth <= 0 || frameHeight <= 0) {
    return SDL_Rect{usable.x, usable.y, frameWidth, frameHeight};
  }
  // The wider of the two limits gives way: fit the height, unless that is too wide.
  int width = static_cast<int>(static_cast<int64_t>(usable.h) * frameWidth / frameHeight);
  int height = usable.h;
  if (width > usable.w) {
    width = usable.w;
    height = static_cast<int>(static_cast<int64_t>(usable.w) * frameHeight / frameWidth);
  }
  return SDL_Rect{usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2, width,
                  height};
}

void CoverDisplay(Window* window) {
  const SDL_Rect display = DisplayArea(window->window, false);
  if (display.w > 0 && display.h > 0) {
    SDL_SetWindowPosition(window->window, display.x, display.y);
    SDL_SetWindowSize(window->window, display.w, display.h);
  }
  SDL_SetWindowFullscreen(window->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void FitWindow(Window* window) {
  SDL_SetWindowFullscreen(window->window, 0);
  SDL_Rect usable = DisplayArea(window->window, true);
  // The window manager's frame and title bar must fit too.
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window->window, &top, &left, &bottom, &right) == 0) {
    usable.x += left;
    usable.y += top;
    usable.w -= left + right;
    usable.h -= top + bottom;
  }
  const SDL_Rect fitted = FittedWindow(usable, window->frameWidth, window->frameHeight);
  SDL_SetWindowSize(window->window, fitted.w, fitted.h);
  SDL_SetWindowPosition(window->window, fitted.x, fitted.y);
}

// A window manager frames a window some time after it is shown or leaves full
// screen, and only then are the frame's sizes known: a window that fitted without
// them may now stick out. Such a window is fitted again; one the player has made
// smaller or moved is left alone.
void KeepWindowOnDisplay(Window* window) {
  if (!window || window->fullscreen) return;
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window->window, &top, &left, &bottom, &right) != 0) return;
  const SDL_Rect usable = DisplayArea(window->window, true);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window->window, &width, &height);
  if (usable.w <= 0 || usable.h <= 0) return;
  if (width + left + right > usable.w || height + top + bottom > usable.h) FitWindow(window);
}

void ShowPointerForMode(Window* window) { ShowPointerInFullscreen(window && window->fullscreen); }

}  // namespace sdl
