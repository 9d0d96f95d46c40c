// The sprite batch: sheet cells drawn unscaled at whole-pixel positions, blended by
// their alpha, in the order they are given.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "media/media.h"
#include "media/platform.h"
#include "media/sdl/draw.h"
#include "media/sdl/objects.h"

namespace {

constexpr float kFarthestPosition = 1.0e9f;  // beyond this nothing lands on the frame

}  // namespace

namespace platform {

SpriteHandler* CreateSprite(Device* dev) {
  if (!dev) return nullptr;
  sdl::RetainDevice(dev);
  return new SpriteHandler{dev, 0};
}

}  // namespace platform

void Release(SpriteHandler* object) {
  if (!object) return;
  sdl::ReleaseDevice(object->dev);
  delete object;
}

long SpriteBegin(SpriteHandler* sprite, uint32_t flags) {
  if (!sprite) return -1;
  sprite->flags = flags;
  return 0;
}

long SpriteDraw(SpriteHandler* sprite, Texture* texture, const RECT* source, float x, float y,
                float, D3DCOLOR color) {
  if (!sprite || !texture) return -1;
  if (!(std::fabs(x) < kFarthestPosition && std::fabs(y) < kFarthestPosition)) return -1;
  DrawCommand command{};
  command.op = DrawOp::Sprite;
  command.alphaBlend = (sprite->flags & D3DXSPRITE_ALPHABLEND) != 0;
  command.color = color;
  command.object = texture;
  command.serial = texture->serial;
  command.rect = source ? *source : RECT{0, 0, texture->width, texture->height};
  command.x = static_cast<int32_t>(x);  // toward zero, as the game's positions are
  command.y = static_cast<int32_t>(y);
  sdl::Submit(sprite->dev, command, nullptr, 0);
  return 0;
}

long SpriteEnd(SpriteHandler* sprite) { return sprite ? 0 : -1; }

namespace sdl {

// The part of the source rectangle inside the sheet, moved on the frame by as much as
// it was cut, so a rectangle hanging off the sheet is never stretched.
void ExecuteSprite(Device* dev, const DrawCommand& command) {
  const Texture* texture = static_cast<const Texture*>(command.object);
  const RECT& want = command.rect;
  const int left = std::max(want.left, 0);
  const int top = std::max(want.top, 0);
  const int right = std::min(want.right, texture->width);
  const int bottom = std::min(want.bottom, texture->height);
  if (right <= left || bottom <= top) return;
  const SDL_Rect source{left, top, right - left, bottom - top};
  const SDL_Rect place{command.x + (left - want.left), command.y + (top - want.top), source.w,
                       source.h};
  SDL_Texture* sheet = texture->texture;
  SDL_SetTextureBlendMode(sheet, command.alphaBlend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(sheet, (command.color >> 16) & 0xFF, (command.color >> 8) & 0xFF,
                         command.color & 0xFF);
  SDL_SetTextureAlphaMod(sheet, command.color >> 24);
  SDL_RenderCopy(dev->renderer, sheet, &source, &place);
}

}  // namespace sdl
