// Delays and animation cells timed in ms of the tick. Differences are unsigned, so
// the wrap of the tick counter does not matter.
#pragma once

#include <cstdint>

#include "media/media.h"

constexpr uint32_t kFrameFloorMs = 15;  // shortest frame, ms of the tick (the frame driver
                                        // holds it; the HUD's frame rate counts it in)

// A delay in ms has passed since `since`.
inline bool DelayPassed(uint32_t since, uint32_t delay) { return GetTickCount() - since >= delay; }

// The tick as play sees it: it stands still while play is paused, so the level clock
// and the flashes of a loss wait with the rest of play.
uint32_t PlayTick();

// One timed animation step over `cells` cells: when frameDelay has passed the cell moves
// on (any value outside the cycle comes back as cell 0). A lastFrameTick of 0 means the
// timing starts afresh: it takes the current tick.
void AdvanceCell(int32_t& frame, uint32_t& lastFrameTick, int32_t frameDelay, int32_t cells);
