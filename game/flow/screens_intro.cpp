// The screens before play: the intro of a new game, the intro picture of each level
// and the boss intro before level 5. Each waits for a fresh Return (a controller's
// Start), keypad Enter (its A) or a click; Escape gives the game up for the title.
#include "game/flow/end_of_game.h"
#include "game/flow/level.h"
#include "game/flow/pointer.h"
#include "game/flow/steps.h"
#include "game/world/assets.h"
#include "game/world/latch.h"
#include "game/world/screen_values.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

// The held A that went on must not also throw in the first frame of play: its F is
// taken as well.
bool GoOnFires() {
  const bool fires =
      AnyKeyFires({{DIK_RETURN, &keyLatchReturn}, {DIK_NUMPADENTER, &keyLatchNumpadEnter}}) ||
      ClickedRect(&kWholeFrame, 1) != kNothingPointed;
  if (fires) keyLatchF = true;
  return fires;
}

}  // namespace

int32_t GameIntro_Step() {
  screen = kGameIntroScreen;
  titleMusicPending = true;  // the title starts its music afresh after this game
  if (introDialoguePending) {
    RestartSound(introDialogue);
    introDialoguePending = false;
  }
  int32_t next = STATE_GAME_INTRO;
  if (GoOnFires()) {
    next = STATE_LEVEL_RESET;
    StopClip(introDialogue);
  }
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) next = LeaveForTitle();
  return next;
}

int32_t LevelIntro_Step() {
  // Past the last level there is no intro picture: the screen keeps what the frame
  // before showed.
  // The level's background is made ready while its card stands still, so the first
  // frame of play does not wait for it.
  if (const LevelRow* row = LevelRowOf(level)) {
    screen = row->introScreen;
    PreparePicture(PictureOfScreen(row->background));
  }
  // Each card plays its level's loop (level 5's afresh: the boss intro silenced it).
  PlayLevelMusic();
  int32_t next = STATE_LEVEL_INTRO;
  if (GoOnFires()) next = STATE_LEVEL_START;
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) next = LeaveForTitle();
  return next;
}

int32_t BossIntro_Step() {
  screen = kBossIntroScreen;
  if (bossDialoguePending) {
    StopClip(*playingMusic);  // the dialogue plays alone
    gameMusicPending = true;  // level 5's card starts its loop from the top
    RestartSound(bossIntroDialogue);
    bossDialoguePending = false;
  }
  int32_t next = STATE_BOSS_INTRO;
  if (GoOnFires()) {
    next = STATE_LEVEL_INTRO;
    StopClip(bossIntroDialogue);
    bossDialoguePending = true;
  }
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) next = LeaveForTitle();
  return next;
}
