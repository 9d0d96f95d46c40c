// The score's counts, moved on by the steps of play as things happen.
#include "game/world/score.h"

#include <algorithm>

#include "game/world/saucer_fight.h"
#include "game/world/world.h"

// The steps of play report drops, throws, hits and losses here, and the counts gather in the
// level's tally. Points go both there and into gameScore. A level start clears the tally, combo
// and popups but keeps gameScore, which a new game clears too.
int32_t gameScore;
int32_t hitsInRow;
LevelTally levelTally;
ScorePopup scorePopups[kScorePopupCount];
int32_t scorePopupIndex;

void Score_NewGame() {
  gameScore = 0;
  Score_LevelStart();
}

void Score_LevelStart() {
  levelTally = LevelTally{};
  hitsInRow = 0;
  for (ScorePopup& popup : scorePopups) popup = ScorePopup{};
  scorePopupIndex = 0;
}

void Score_Drop() { levelTally.trashDropped++; }

void Score_Throw() { levelTally.conesThrown++; }

int32_t ComboMultiplier() {
  for (const ComboStep& step : kComboSteps) {
    if (hitsInRow >= step.hitsInRow) return step.multiplier;
  }
  return 1;
}

void Score_Hit() {
  // Taken before hitsInRow moves on, so the fifth hit in a row still earns 100 and the sixth 200.
  const int32_t points = kPointsPerHit * ComboMultiplier();
  hitsInRow++;
  levelTally.trashKnocked++;
  levelTally.points += points;
  gameScore += points;
}

void Score_LakeLoss() { hitsInRow = 0; }

void Score_LevelWon() {
  levelTally.lakeLeft = std::max(lakeHealth, 0);
  levelTally.healthLeft = std::max(player.health, 0);
  levelTally.saucerBonus = saucerDowned ? kSaucerBonus : 0;
  levelTally.bonus = kBonusPerLakePoint * levelTally.lakeLeft +
                     levelTally.healthLeft / kHealthPerBonusPoint + levelTally.saucerBonus;
  // Adds on every call, so it must run once per won level.
  levelTally.points += levelTally.bonus;
  gameScore += levelTally.bonus;
}

ComboProgress ComboToNextStep() {
  // The steps stand highest first: the first one not yet reached is the next.
  int32_t base = 0;
  int32_t next = 0;
  for (const ComboStep& step : kComboSteps) {
    if (hitsInRow >= step.hitsInRow) {
      base = step.hitsInRow;
      break;
    }
    next = step.hitsInRow;
  }
  // With 7 hits the loop ends at base 5 and next 10, giving 2 of 5; from 20 hits the first step
  // matches and next stays 0.
  if (next == 0) return ComboProgress{0, 0};
  return ComboProgress{hitsInRow - base, next - base};
}
