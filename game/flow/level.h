// The course of a game through its five levels: which aircraft fly in each, how long
// each lasts and what it shows, and the clock that ends a level.
#pragma once

#include <cstdint>

#include "game/world/world.h"

// One level's two pictures. Which aircraft fly in it is in their own rows
// (kAircraftKinds); how long it lasts and how big the lake is, in the difficulty's.
struct LevelRow {
  int32_t background;   // screen shown during play
  int32_t introScreen;  // screen shown before it
  SoundClip** music;    // the loop played through it
};

// The row of a level from kFirstLevel to kLastLevel; null past them.
const LevelRow* LevelRowOf(int32_t level);

// The level clock counts play only: it starts at a level's first gameplay frame, not
// at its reset, and a pause moves its start on by the paused time.

// Called by Gameplay_Step near the end of each frame: when the level's time is up the
// level is won, and its tally shows.
void Level_Clock();

// Called by Gameplay_Step at the start of each frame of play: the first frame after a
// level's reset starts its clock.
void StartLevelClockIfPending();

// Milliseconds of the level still to play; it stands still while play is paused.
uint32_t LevelTimeLeft();
