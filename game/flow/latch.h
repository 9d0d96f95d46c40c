// The key latch rule: a latched action fires in the first frame that sees its key
// down and sets the latch; Game_Run clears the latch at the start of the first frame
// that sees the key up. So an action fires once per press.
#pragma once

#include "media/media.h"

inline bool KeyFires(int key, bool& latch) {
  if (!Key_Down(key) || latch) return false;
  latch = true;
  return true;
}

// Two keys sharing one action: either fires it when its own latch is clear, and
// firing sets both latches.
inline bool EitherKeyFires(int keyA, bool& latchA, int keyB, bool& latchB) {
  const bool fires = (Key_Down(keyA) && !latchA) || (Key_Down(keyB) && !latchB);
  if (fires) latchA = latchB = true;
  return fires;
}
