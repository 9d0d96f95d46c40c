// One frame of play, in its fixed order: the pause, the level keys, Zib, the aircraft
// and the pieces in flight (play_steps.h), the level clock and the two death tests. A
// level key or the clock deciding the next state does not cut the frame short; the last
// of them to decide wins.
#include "game/flow/end_of_game.h"
#include "game/flow/level.h"
#include "game/flow/pause.h"
#include "game/flow/play_steps.h"
#include "game/flow/steps.h"
#include "game/flow/touch_play.h"
#include "game/world/latch.h"
#include "game/world/player.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

// Zib first: when both die in one frame, his death is the one shown. `played` is the
// level of this frame before the level keys or the clock raised it: the one a retry
// plays again. A death overrides `next`, the state the frame had decided on.
int32_t DeathTests(int32_t played, int32_t next) {
  if (player.health < 1 || lakeHealth < 1) {
    lossesInRow = (played == retryLevel ? lossesInRow : 0) + 1;
    retryLevel = played;
    deathSelection = kDeathTryAgain;  // the menu opens on another try
  }
  if (player.health < 1) {
    RestartSound(*kZib.deathSound);
    return STATE_PLAYER_DEATH;
  }
  if (lakeHealth < 1) {
    RestartSound(*kZib.lakeDeathSound);
    return STATE_LAKE_DEATH;
  }
  return next;
}

}  // namespace

int32_t Gameplay_Step() {
  ReadPlayTouches();
  switch (Pause_Step()) {
    case PauseStep::kPlays:
      break;
    case PauseStep::kStandsStill:  // nothing moves and no key of play acts
      return STATE_PLAYING;
    case PauseStep::kGivesUp:
      return LeaveForTitle();
  }
  StartLevelClockIfPending();
  const int32_t played = level;
  if (Key_Down(DIK_B)) PlayClip(hitSound);  // every frame it is held
  framesSinceThrow++;
  if (gameMusicPending) PlayLevelMusic();
  int32_t next = STATE_PLAYING;
  if (KeyFires(DIK_EQUALS, keyLatchEquals)) {
    if (level < kLastLevel) level++;
    next = STATE_LEVEL_RESET;
  }
  if (KeyFires(DIK_MINUS, keyLatchMinus)) {
    if (level > kFirstLevel) level--;
    next = STATE_LEVEL_RESET;
  }
  for (PlayStep step : kPlaySteps) step();
  if (Level_Clock()) {
    next = STATE_LEVEL_TALLY;
    lossesInRow = 0;  // a level won: its losses no longer count
  }
  return DeathTests(played, next);
}
