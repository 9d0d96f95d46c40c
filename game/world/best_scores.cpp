// The best-score tables in memory, the initials being entered, and the rule of a
// place in a table.
#include "game/world/best_scores.h"

// Keeps a table for each difficulty, sorted from the highest score down. MakesTable decides
// whether a score gets in; PlaceInTable only finds its index, while InsertBestScore shifts the
// lower rows and writes there.
BestScoreTable bestScores[kScoreDifficultyCount];
bool bestScoresChanged;
InitialsEntry initialsEntry;
int32_t todaysDate;

int32_t ScoreDifficulty() { return difficulty; }

void ClearBestScores() {
  for (BestScoreTable& table : bestScores) table = BestScoreTable{};
  bestScoresChanged = false;
}

bool MakesTable(const BestScoreTable& table, int32_t score) {
  if (score <= 0) return false;
  // The count is tested first because the last row holds a real score only when the table is full.
  return table.count < kBestScoreCount || score > table.entries[kBestScoreCount - 1].score;
}

int32_t InsertBestScore(BestScoreTable& table, const BestScore& entry) {
  if (!MakesTable(table, entry.score)) return -1;
  int32_t at = table.count < kBestScoreCount ? table.count : kBestScoreCount - 1;
  // Equal scores stay above: 50 put into 90, 50, 20 moves only the 20 and lands at index 2.
  while (at > 0 && table.entries[at - 1].score < entry.score) {
    table.entries[at] = table.entries[at - 1];
    at--;
  }
  table.entries[at] = entry;
  if (table.count < kBestScoreCount) table.count++;
  return at;
}

int32_t PlaceInTable(const BestScoreTable& table, int32_t score) {
  if (!MakesTable(table, score)) return -1;
  int32_t at = 0;
  while (at < table.count && table.entries[at].score >= score) at++;
  return at;
}
