// What the bare SDL programs of the benchmarks share: the renderer the game would pick
// on this machine (SDL's software renderer drawing straight into the window where
// there is no graphics device), so each anchor draws the way the game draws.
#pragma once

#include <SDL.h>
#include <unistd.h>

inline SDL_Renderer* BareRenderer(SDL_Window* window) {
  if (access("/dev/dri", F_OK) != 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
      return renderer;
    }
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  }
  return SDL_CreateRenderer(window, -1, 0);
}

// A desktop-sized window, as the game opens its own.
inline SDL_Window* BareWindow(const char* title) {
  return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                          SDL_WINDOW_FULLSCREEN_DESKTOP);
}
