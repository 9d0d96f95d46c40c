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

// Music under every card: the level's loop starts afresh when one is due (a new
// level's own loop, a try again, the boss's level), else plays on at full volume.
// Called by each level's card and by each frame of play.
void PlayLevelMusic();
// The playing loop steps back to `volume` (once: the first call of a screen acts);
// the next card brings it up.
void StepLevelMusicBack(long volume);

// How far under a lost game's cry the music steps back, in hundredths of a decibel:
// the cry stands clear, and the music is still heard when it ends.
constexpr long kMusicUnderLoss = -800;
