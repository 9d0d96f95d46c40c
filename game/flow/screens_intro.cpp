// The screens before play: the intro of a new game, the intro picture of each level
// and the boss intro before level 5. Each waits for a fresh Return press; Escape
// gives the game up for the title.
#include "game/flow/end_of_game.h"
#include "game/flow/latch.h"
#include "game/flow/steps.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kGameIntroScreen = 6;
constexpr int32_t kBossIntroScreen = 17;

// The intro picture of levels 1 to 5. Past the last level there is none, and the
// screen keeps whatever the frame before showed.
constexpr int32_t kLevelIntroScreens[] = {7, 8, 9, 10, 11};
constexpr int32_t kLevelCount = sizeof kLevelIntroScreens / sizeof kLevelIntroScreens[0];
constexpr int32_t kBossLevel = 5;

}  // namespace

void GameIntro_Step() {
  screen = kGameIntroScreen;
  titleMusicPending = true;  // the title starts its music afresh after this game
  if (introDialoguePending) {
    RestartSound(introDialogue);
    introDialoguePending = false;
  }
  if (KeyFires(DIK_RETURN, keyLatchReturn)) {
    gameState = STATE_LEVEL_RESET;
    StopClip(introDialogue);
  }
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) LeaveForTitle();
}

void LevelIntro_Step() {
  if (level >= 1 && level <= kLevelCount) screen = kLevelIntroScreens[level - 1];
  // The boss intro silenced the game music; level 5 starts it again from the top.
  if (level == kBossLevel) gameMusicPending = true;
  if (KeyFires(DIK_RETURN, keyLatchReturn)) gameState = STATE_LEVEL_START;
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) LeaveForTitle();
}

void BossIntro_Step() {
  screen = kBossIntroScreen;
  if (bossDialoguePending) {
    StopClip(gameMusic);  // the dialogue plays alone
    RestartSound(bossIntroDialogue);
    bossDialoguePending = false;
  }
  if (KeyFires(DIK_RETURN, keyLatchReturn)) {
    gameState = STATE_LEVEL_INTRO;
    StopClip(bossIntroDialogue);
    bossDialoguePending = true;
  }
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) LeaveForTitle();
}
