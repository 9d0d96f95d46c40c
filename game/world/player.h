// Zib: walking along the ground with the arrow keys and throwing pinecones straight
// up. Both steps run once per gameplay frame (Gameplay_Step); the clamp to the screen
// comes later in the same frame, so a throw sees the unclamped position.
//
// Everything about Zib is his row, kZib, as each aircraft has its own (aircraft.h).
#pragma once

#include <cstdint>

#include "game/world/world.h"

struct ZibKind {
  // His sheet's cell: walking right on one row, left on another, standing in column 0
  // of a third. The walk shows its cells in turn.
  int32_t width;
  int32_t height;
  int32_t rowFacingRight;
  int32_t rowFacingLeft;
  int32_t rowStanding;
  int32_t walkCells;
  int32_t frameDelay;  // ms between walk cells
  // Where he stands and how fast he walks.
  float setupX;       // from set-up until the first level's reset moves him
  float levelStartX;  // where every level starts him
  float y;            // never changes
  int32_t speed;      // whole px per frame
  // What is heard of him: hurt by a blast, and his cry at each of the two deaths.
  SoundClip** hitSound;
  SoundClip** deathSound;
  SoundClip** lakeDeathSound;
};

// clang-format off
inline constexpr ZibKind kZib = {
  // w  h    right left standing cells delay setupX levelX  y       speed hit           death           lake death
     72, 128, 0,    1,   2,       3,    80,   50.0f, 100.0f, 625.0f, 10,   &zibHitSound, &zibDeathSound, &zibLakeDeathSound,
};
// clang-format on

// A throw that comes fewer than this many gameplay frames after the last one is a
// quick follow-up and gets the soft launch sound.
constexpr uint32_t kSoftLaunchFrames = 10;

void Player_Walk();
void Player_Throw();
