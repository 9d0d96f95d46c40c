// The millisecond tick and the frame wait's sleep.
#include <SDL.h>

#include "media/media.h"

uint32_t GetTickCount() { return static_cast<uint32_t>(SDL_GetTicks64()); }

// A zero wait returns at once. The frame wait sleeps in millisecond steps near its end,
// as SDL_Delay may wake a little late.
// On Windows a sleep wakes within a millisecond only while the timer resolution is
// 1 ms: SDL asks for that when it starts (its timer-resolution hint, 1 by default).
void SleepMs(uint32_t ms) {
  if (ms > 0) SDL_Delay(ms);
}
