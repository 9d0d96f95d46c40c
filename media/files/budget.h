// One budget for every decoded picture and sound the game holds: each file's own
// limits hold, but small files that each decode to their largest allowed size would
// add up to a gigabyte. A load takes its decoded size from the budget as it is made
// (in the game's load order, so the file refused is always the same one) and gives it
// back when released. A load the budget cannot take is refused as a file that cannot
// be read is, with that file's own failure line.
//
// Loads also stop once a quit signal has come: a start-up then ends after the file in
// hand, not after every file.
#pragma once

#include <cstddef>

namespace files {

// The game's own files take about 70 MB decoded; this leaves room for twice as much.
constexpr size_t kDecodedBudgetBytes = 160u << 20;

// Takes `bytes` from the budget; false, taking nothing, when that would go over it.
bool TakeFromBudget(size_t bytes);
void GiveBackToBudget(size_t bytes);
// What is taken now; for the tests and the benchmark.
size_t BudgetInUse();

// Set by the quit signal's handler (safe in one); loads refuse from then on.
void StopLoads();
bool LoadsStopped();
// Loads go again: a new run in the same process (the tests).
void AllowLoads();

}  // namespace files
