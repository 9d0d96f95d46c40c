// A hit's points put up where the piece was, at the tick of play: a file of its own, so
// the score's counts read no clock.
#include "game/world/score.h"
#include "game/world/timing.h"
#include "game/world/world.h"

void Score_HitAt(float x, float y) {
  const int32_t multiplier = ComboMultiplier();
  Score_Hit();
  ScorePopup& popup = scorePopups[TakeRingSlot(scorePopupIndex, kScorePopupCount)];
  popup = ScorePopup{x, y, PlayTick(), kPointsPerHit * multiplier, multiplier, true};
}
