// Overlap of two rectangles of whole pixels.
#include "game/world/geometry.h"

#include <algorithm>

bool RectsOverlap(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}
