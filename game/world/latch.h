// The key latch rule: a latched action fires in the first frame that sees its key
// down and sets the latch; Game_Run clears the latch at the start of the first frame
// that sees the key up. So an action fires once per press.
#pragma once

#include <initializer_list>

#include "media/media.h"

// A latched key and the latch that goes with it.
struct KeyLatch {
  int key;
  bool* latch;
};

// Every latched key of the game with its latch, one row each (world.cpp, beside the
// latches): Game_Run releases the latches by it, and the world's reset clears them. A
// new latched key is its latch and its row here, and its row in the controls table.
extern const KeyLatch kKeyLatches[];
extern const int kKeyLatchCount;

inline bool KeyFires(int key, bool& latch) {
  if (!Key_Down(key) || latch) return false;
  latch = true;
  return true;
}

// Keys sharing one action: any of them fires it when its own latch is clear, and
// firing sets every latch of the group, so the same press acts nowhere else.
inline bool AnyKeyFires(std::initializer_list<KeyLatch> keys) {
  bool fires = false;
  for (const KeyLatch& k : keys) fires = fires || (Key_Down(k.key) && !*k.latch);
  if (fires) {
    for (const KeyLatch& k : keys) *k.latch = true;
  }
  return fires;
}

inline bool EitherKeyFires(int keyA, bool& latchA, int keyB, bool& latchB) {
  return AnyKeyFires({{keyA, &latchA}, {keyB, &latchB}});
}
