// The mouse pointer. Over a window it always shows. In full screen it would hide the
// game's picture for nothing while the player plays by keys or controller, yet a mouse
// player must see what they point at: it shows as soon as the mouse moves and hides
// again after two seconds at rest, or at once at a key press.
#include <SDL.h>

#include "media/sdl/objects.h"

namespace {

constexpr Uint32 kPointerRestMs = 2000;

bool fullscreen;
bool shown = true;
Uint32 lastMoveTick;

void Show(bool show) {
  if (show == shown) return;
  shown = show;
  SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

namespace sdl {

void ShowPointerInFullscreen(bool full) {
  fullscreen = full;
  shown = !fullscreen;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void ShowPointerForMovement(bool moved) {
  if (!fullscreen) return;
  const Uint32 now = SDL_GetTicks();
  if (moved) {
    lastMoveTick = now;
    Show(true);
  } else if (shown && now - lastMoveTick >= kPointerRestMs) {
    Show(false);
  }
}

void HidePointerForKeys() {
  if (fullscreen) Show(false);
}

}  // namespace sdl
