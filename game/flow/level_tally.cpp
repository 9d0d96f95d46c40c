// A won level's end: play stands still under the tally, the level-won sting plays,
// and Enter (Start, or A) or a click goes on to the next level's card, or after the last level
// to the victory. Escape leaves for the title, as from a level's intro.
#include "game/flow/end_of_game.h"
#include "game/flow/pointer.h"
#include "game/flow/steps.h"
#include "game/world/aircraft.h"
#include "game/world/latch.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

int32_t LevelTally_Step() {
  if (levelWonPending) {
    // The engines fall silent with the sky standing still; the music plays on.
    for (AircraftId id : kLevelResetOrder) StopClip(*KindOf(id).sound);
    RestartSound(levelWonSound);
    levelWonPending = false;
  }
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) return LeaveForTitle();
  const bool goOn =
      EitherKeyFires(DIK_RETURN, keyLatchReturn, DIK_NUMPADENTER, keyLatchNumpadEnter) ||
      ClickedRect(&kWholeFrame, 1) != kNothingPointed;
  if (!goOn) return STATE_LEVEL_TALLY;
  if (level >= kLastLevel) return STATE_VICTORY;  // level stays the last one played, for the HUD
  level++;
  return STATE_LEVEL_RESET;
}
