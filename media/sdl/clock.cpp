// The millisecond tick and the frame wait's sleep.
#include <SDL.h>

#include "media/media.h"

uint32_t GetTickCount() { return static_cast<uint32_t>(SDL_GetTicks64()); }

// A zero wait returns at once. The frame wait sleeps in millisecond steps near its end,
// as SDL_Delay may wake a little late.
void SleepMs(uint32_t ms) {
  if (ms > 0) SDL_Delay(ms);
}
