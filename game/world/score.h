// The score: 100 points for each piece of trash knocked down, times a combo multiplier
// that grows with hits in a row and falls back when a piece reaches the lake, and a
// bonus for a won level from what is left of the lake and of Zib's health. The rules
// of play do not read it.
#pragma once

#include <cstdint>

constexpr int32_t kPointsPerHit = 100;
constexpr int32_t kBonusPerLakePoint = 500;
constexpr int32_t kHealthPerBonusPoint = 10;  // 1 bonus point per 10 of Zib's health

// After `hitsInRow` hits without a loss to the lake, each hit counts `multiplier` times.
struct ComboStep {
  int32_t hitsInRow;
  int32_t multiplier;
};
inline constexpr ComboStep kComboSteps[] = {{20, 4}, {10, 3}, {5, 2}};  // highest first

// What one level came to, for the tally at its end.
struct LevelTally {
  int32_t trashDropped;
  int32_t trashKnocked;
  int32_t conesThrown;
  int32_t lakeLeft;     // at the level's end
  int32_t healthLeft;   //
  int32_t bonus;        // all of it, the saucer's too
  int32_t saucerBonus;  // for bringing the saucer down
  int32_t points;       // hits and bonus
};

extern int32_t gameScore;  // the game's total so far
extern int32_t hitsInRow;  // since the last piece reached the lake
extern LevelTally levelTally;

void Score_NewGame();     // a new game, or a lost level tried again: nothing counted yet
void Score_LevelStart();  // a level's reset: its tally afresh, the combo broken
void Score_Drop();        // a piece of trash is dropped
void Score_Throw();       // a pinecone is thrown
void Score_Hit();         // a piece of trash is knocked down
void Score_LakeLoss();    // a piece of trash reached the lake
void Score_LevelWon();    // the level's clock ran out: the bonus is added

// What a hit counts now: 1 until the combo's first step.
int32_t ComboMultiplier();

// The combo on its way to the next multiplier: hits made since the current step, of
// the hits that step spans (0 at the top multiplier, which has no next).
struct ComboProgress {
  int32_t made;
  int32_t span;
};
ComboProgress ComboToNextStep();

// A hit's points, shown for a moment rising from where the piece was hit.
struct ScorePopup {
  float x;        // the middle of the piece hit
  float y;        //
  uint32_t tick;  // of play (PlayTick), when it was hit
  int32_t points;
  int32_t multiplier;
  bool active;
};
constexpr int32_t kScorePopupCount = 8;  // ring: the oldest gives way
extern ScorePopup scorePopups[kScorePopupCount];
extern int32_t scorePopupIndex;

// A hit on the piece whose middle is (x, y): scored as Score_Hit, and its points shown
// there.
void Score_HitAt(float x, float y);
