// The level clock: milliseconds of play since the level's first gameplay frame,
// compared as unsigned differences so the wrap of the tick does not matter.
#include <iostream>

#include "game/flow/level.h"
#include "game/world/score.h"
#include "game/world/world.h"

void StartLevelClockIfPending() {
  if (!levelClockPending) return;
  levelStartTick = GetTickCount();
  levelClockPending = false;
}

// The log line keeps its form: leveltime is the start tick as moved on by any pauses,
// so tick minus leveltime is the time played. The level is won: its tally comes
// first, and the next card (or the victory) after it.
void Level_Clock() {
  if (GetTickCount() - levelStartTick < levelDuration) return;
  Score_LevelWon();
  levelWonPending = true;
  gameState = STATE_LEVEL_TALLY;
  std::cerr << "tick " << GetTickCount() << " leveltime " << levelStartTick << " wintime "
            << levelDuration << std::endl;
}

uint32_t LevelTimeLeft() {
  const uint32_t now = gamePaused ? pauseStartTick : GetTickCount();
  const uint32_t played = now - levelStartTick;
  return played >= levelDuration ? 0 : levelDuration - played;
}
