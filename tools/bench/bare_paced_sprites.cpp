// The play anchor: a bare SDL program paced like the game (one frame, then a sleep to
// 15 ms) that draws a full-screen picture and 20 moving sprites from a sheet every
// frame, and reads the keyboard and the mouse, for the seconds it is given.
// Usage: bare_paced_sprites <picture> <sheet> <seconds>
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

#include "tools/bench/bare_sdl.h"

namespace {

constexpr int kSprites = 20;
constexpr Uint32 kFrameMs = 15;
constexpr int kCell = 64;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s <picture> <sheet> <seconds>\n", argv[0]);
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) return 1;
  SDL_Window* window = BareWindow("bare paced sprites");
  SDL_Renderer* renderer = window ? BareRenderer(window) : nullptr;
  if (!renderer) return 1;
  SDL_RenderSetLogicalSize(renderer, 1024, 768);
  SDL_Texture* picture = IMG_LoadTexture(renderer, argv[1]);
  SDL_Texture* sheet = IMG_LoadTexture(renderer, argv[2]);
  if (!picture || !sheet) return 1;
  SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
  const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(std::atof(argv[3]) * 1000);
  int frame = 0;
  while (SDL_GetTicks64() < end) {
    const Uint64 start = SDL_GetTicks64();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) return 0;
    }
    SDL_GetKeyboardState(nullptr);
    SDL_GetRelativeMouseState(nullptr, nullptr);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    for (int i = 0; i < kSprites; ++i) {
      const SDL_Rect source{1, 1, kCell, kCell};
      const SDL_Rect place{(i * 97 + frame * (1 + i % 3)) % 1024, 100 + (i * 31) % 600, kCell,
                           kCell};
      SDL_RenderCopy(renderer, sheet, &source, &place);
    }
    SDL_RenderPresent(renderer);
    ++frame;
    const Uint64 spent = SDL_GetTicks64() - start;
    if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
  }
  return 0;
}
