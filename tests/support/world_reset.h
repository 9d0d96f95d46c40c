// Puts the machine and the whole world back to program start, so each test begins
// from the state the game has before Game_Init. Tests then build what they need.
#pragma once

#include <cstdlib>

#include "game/flow/frame.h"
#include "game/world/world.h"
#include "media/fake/fake_media.h"

inline void ResetWorldToProgramStart() {
  fake::Reset();
  World_ResetToProgramStart();
  frameWaitSkipped = false;  // a flow setting the world does not hold
  std::srand(1);
}
