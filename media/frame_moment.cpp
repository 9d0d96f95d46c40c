// The frame's one moment: the tick a frame is held at, read by every GetTickCount of
// its steps, and the real clock's reading when it was held.
#include "media/media.h"
#include "media/platform.h"

namespace {

bool held;
uint32_t heldTick;
uint32_t heldAtClock;  // the backend's own tick when the hold began

}  // namespace

uint32_t GetTickCount() { return held ? heldTick : platform::ClockTick(); }

void HoldTick(uint32_t tick) {
  held = true;
  heldTick = tick;
  heldAtClock = platform::ClockTick();
}

void LetTickGo() { held = false; }

uint32_t MsSinceHold() { return held ? platform::ClockTick() - heldAtClock : 0; }
