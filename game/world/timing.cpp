// The timed cell step shared by Zib and the aircraft.
#include "game/world/timing.h"

void AdvanceCell(int32_t& frame, uint32_t& lastFrameTick, int32_t frameDelay, int32_t cells) {
  if (DelayPassed(lastFrameTick, frameDelay)) {
    frame++;
    if (frame >= cells) frame = 0;
    lastFrameTick = 0;
  }
  if (lastFrameTick == 0) lastFrameTick = GetTickCount();
}
