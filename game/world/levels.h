// The five levels' rows (the pictures and the loop of each) and the reading of the
// level clock: the world's facts about levels, which the steps that move from level to
// level (flow/level.h) and the render pass both read.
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

// Milliseconds of the level still to play; it stands still while play is paused.
uint32_t LevelTimeLeft();
