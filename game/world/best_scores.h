// The best scores: for each difficulty the best ten games, each with three initials,
// the day it was played and the level it reached. The game keeps the tables; the
// shell reads them at start-up and writes them whenever a new score is entered.
#pragma once

#include <cstdint>

#include "game/world/difficulty.h"

constexpr int32_t kBestScoreCount = 10;
constexpr int32_t kInitialsLength = 3;

struct BestScore {
  int32_t score;
  char initials[kInitialsLength + 1];  // capital letters, ended by a zero
  int32_t date;                        // yyyymmdd
  int32_t level;                       // the level the game reached
};

// Highest first; a later score never goes above an equal one made earlier.
struct BestScoreTable {
  BestScore entries[kBestScoreCount];
  int32_t count;
};

// One table per difficulty, by the difficulty's value; the scores file names each by
// the difficulty's name.
constexpr int32_t kScoreDifficultyCount = kDifficultyCount;
// The table this game's score goes in: the difficulty being played.
int32_t ScoreDifficulty();

// The initials being entered after a game (flow/best_score_entry.h) and the place of
// the letter being chosen.
struct InitialsEntry {
  char letters[kInitialsLength + 1];
  int32_t cursor;
  int32_t placed;  // the entered score's index in its table; -1 while none is
};
extern InitialsEntry initialsEntry;

extern BestScoreTable bestScores[kScoreDifficultyCount];
extern bool bestScoresChanged;  // a score was entered: the shell saves, then clears it
extern int32_t todaysDate;      // yyyymmdd, set by the shell; 0 when it cannot tell

void ClearBestScores();
// Whether `score` earns a place: above zero, and in a table not full or above its last.
bool MakesTable(const BestScoreTable& table, int32_t score);
// The place `score` would take in `table` now, from 0 (below the equal ones made
// earlier); -1 when it makes none.
int32_t PlaceInTable(const BestScoreTable& table, int32_t score);
// Puts `entry` in its place, the last one falling off a full table; its index there,
// or -1 when it did not make the table.
int32_t InsertBestScore(BestScoreTable& table, const BestScore& entry);
