// The game's window in a browser page is the page's canvas: the page keeps it at 4:3
// and as large as the browser's window allows (shell/web/page.js), and SDL follows
// the canvas's size. Full screen is the page's to ask for, as browsers allow it only
// just after a key or a click: the game's choice is handed to the page.
#include <SDL.h>
#include <emscripten.h>

#include "media/sdl/objects.h"

namespace sdl {

SDL_Rect FittedWindow(const SDL_Rect& usable, int frameWidth, int frameHeight) {
  return SDL_Rect{usable.x, usable.y, frameWidth, frameHeight};
}

void CoverDisplay(Window*) {
  EM_ASM({
    if (Module.setFullScreen) Module.setFullScreen(true);
  });
}

void FitWindow(Window*) {
  EM_ASM({
    if (Module.setFullScreen) Module.setFullScreen(false);
  });
}

void KeepWindowOnDisplay(Window*) {}

// The page's own pointer stays: the page is the player's, full screen or not.
void ShowPointerForMode(Window*) {}

}  // namespace sdl
