// Hover and click over rectangles of the frame, with the left button's latch, which
// Game_Run sets at the end of each frame from the button it saw.
#include "game/flow/pointer.h"

#include "game/world/world.h"

namespace {

constexpr int kLeftButton = 0;

}  // namespace

int PointedRect(const RECT* rects, int count) {
  const int x = Mouse_X();
  const int y = Mouse_Y();
  for (int i = 0; i < count; ++i) {
    const RECT& r = rects[i];
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return kNothingPointed;
}

int HoveredRect(const RECT* rects, int count) {
  return Mouse_Moved() ? PointedRect(rects, count) : kNothingPointed;
}

int ClickedRect(const RECT* rects, int count) {
  if (!Mouse_Button(kLeftButton) || mouseLatchLeft) return kNothingPointed;
  return PointedRect(rects, count);
}
