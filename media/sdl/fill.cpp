// Plain rectangles of colour drawn with the sprites: panels the game builds from
// rectangles rather than from a picture of their own.
#include <SDL.h>

#include "media/media.h"
#include "media/sdl/draw.h"
#include "media/sdl/objects.h"

long FillRectangle(SpriteHandler* sprite, const RECT* rect, D3DCOLOR color) {
  if (!sprite || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return -1;
  DrawCommand command{};
  command.op = DrawOp::Fill;
  command.alphaBlend = true;
  command.color = color;
  command.rect = *rect;
  sdl::Submit(sprite->dev, command, nullptr, 0);
  return 0;
}

namespace sdl {

void ExecuteFill(Device* dev, const DrawCommand& command) {
  const RECT& r = command.rect;
  const SDL_Rect place{r.left, r.top, r.right - r.left, r.bottom - r.top};
  SDL_SetRenderDrawBlendMode(dev->renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(dev->renderer, (command.color >> 16) & 0xFF, (command.color >> 8) & 0xFF,
                         command.color & 0xFF, command.color >> 24);
  SDL_RenderFillRect(dev->renderer, &place);
}

}  // namespace sdl
