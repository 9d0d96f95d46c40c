// How a game ends: the two death screens (Zib's and the lake's) and the victory
// screen after level 5. Each silences the game, clears the world and waits for
// Return or Escape to go back to the title; on a death screen R plays the lost level
// again.
#include "game/flow/best_score_entry.h"
#include "game/flow/end_of_game.h"
#include "game/flow/steps.h"
#include "game/world/latch.h"
#include "game/world/score.h"
#include "game/world/screen_values.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

bool BackToTitleFires() {
  return EitherKeyFires(DIK_RETURN, keyLatchReturn, DIK_ESCAPE, keyLatchEscape);
}

void DeathScreen_Step(int32_t picture, SoundClip** deathSound) {
  screen = picture;
  ClearGame(deathSound);
  if (BackToTitleFires()) gameState = AfterGameOver();
  // Another try: the reset gives full health and a full lake and leads through the
  // level's own intro (the boss's at level 5) to its first frame, where the clock
  // starts. The death screen silenced the game music; it starts afresh there.
  if (KeyFires(DIK_R, keyLatchR)) {
    level = retryLevel;
    Score_NewGame();  // a try again is scored from nothing
    gameMusicPending = true;
    gameState = STATE_LEVEL_RESET;
  }
}

}  // namespace

void PlayerDeath_Step() { DeathScreen_Step(kPlayerDeathScreen, &zibDeathSound); }

void LakeDeath_Step() { DeathScreen_Step(kLakeDeathScreen, &zibLakeDeathSound); }

// Level 5 survived. The HUD stays on top of the picture, as in every state.
void Victory_Step() {
  screen = kVictoryScreen;
  ClearGame(nullptr);
  if (victoryMusicPending) {
    RestartSound(winningMusic, true);
    victoryMusicPending = false;
  }
  if (BackToTitleFires()) {
    gameState = AfterGameOver();
    StopClip(winningMusic);
    victoryMusicPending = true;  // for the next game won
    titleMusicPending = true;    // the title music starts afresh, as after a death
  }
}
