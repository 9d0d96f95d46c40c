// The course of a game through its five levels: the steps around each level and the
// clock that ends it. The levels' rows and the clock's reading are the world's
// (world/levels.h).
#pragma once

#include <cstdint>

#include "game/world/levels.h"
#include "game/world/world.h"

// The level clock counts play only: it starts at a level's first gameplay frame, not
// at its reset, and a pause moves its start on by the paused time.

// Called by Gameplay_Step near the end of each frame: true when the level's time is up.
// The level is then won, and its tally shows next: the next card (or the victory)
// comes after it.
bool Level_Clock();

// Called by Gameplay_Step at the start of each frame of play: the first frame after a
// level's reset starts its clock.
void StartLevelClockIfPending();
