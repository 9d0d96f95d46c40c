// Text over the frame in the font's own layout: in a rectangle, or one line centred on
// a point, the way every panel and line the game writes over its pictures draws it.
#include "game/render/render.h"

namespace {
constexpr int kWholeString = -1;
constexpr uint32_t kTextFormat = 0;  // top left, one line, clipped to the rectangle
}  // namespace

void DrawTextIn(Font* font, const char* text, const RECT& rect, D3DCOLOR color) {
  if (!font) return;
  RECT r = rect;
  DrawTextA(font, spriteHandler, text, kWholeString, &r, kTextFormat, color);
}

void DrawTextCentred(Font* font, const char* text, int32_t centre, int32_t top, int32_t height,
                     D3DCOLOR color) {
  if (!font) return;
  const int32_t width = TextWidth(font, text);
  // A pixel to spare either side, as the text's own measure may round.
  DrawTextIn(font, text, RECT{centre - width / 2 - 1, top, centre + width / 2 + 2, top + height},
             color);
}
