// The level clock: milliseconds of play since the level's first gameplay frame,
// compared as unsigned differences so the wrap of the tick does not matter.
#include <iostream>

#include "game/flow/level.h"
#include "game/world/saucer_fight.h"
#include "game/world/score.h"
#include "game/world/world.h"

void StartLevelClockIfPending() {
  if (!levelClockPending) return;
  levelStartTick = GetTickCount();
  levelClockPending = false;
}

// The log line keeps its form: leveltime is the start tick as moved on by any pauses,
// so tick minus leveltime is the time played.
bool Level_Clock() {
  // The saucer brought down wins the level at once (no clock line: the time was not up).
  if (saucerDowned) {
    Score_LevelWon();
    levelWonPending = true;
    return true;
  }
  if (GetTickCount() - levelStartTick < levelDuration) return false;
  Score_LevelWon();
  levelWonPending = true;
  std::cerr << "tick " << GetTickCount() << " leveltime " << levelStartTick << " wintime "
            << levelDuration << std::endl;
  return true;
}
