// The score's counts, moved on by the steps of play as things happen.
#include "game/world/score.h"

#include <algorithm>

#include "game/world/saucer_fight.h"
#include "game/world/world.h"

int32_t gameScore;
int32_t hitsInRow;
LevelTally levelTally;

void Score_NewGame() {
  gameScore = 0;
  Score_LevelStart();
}

void Score_LevelStart() {
  levelTally = LevelTally{};
  hitsInRow = 0;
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
  levelTally.points += levelTally.bonus;
  gameScore += levelTally.bonus;
}
