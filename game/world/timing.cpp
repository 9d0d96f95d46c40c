// The tick of play, and the timed cell step shared by Zib and the aircraft.
#include "game/world/timing.h"

#include "game/world/world.h"

uint32_t PlayTick() { return gamePaused ? pauseStartTick : GetTickCount(); }

void AdvanceCell(int32_t& frame, uint32_t& lastFrameTick, int32_t frameDelay, int32_t cells) {
  if (DelayPassed(lastFrameTick, frameDelay)) {
    frame++;
    if (frame >= cells) frame = 0;
    lastFrameTick = 0;
  }
  if (lastFrameTick == 0) lastFrameTick = GetTickCount();
}
