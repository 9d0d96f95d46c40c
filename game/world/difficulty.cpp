// The difficulty table. Classic holds the numbers the game was first made with and
// is what every rule test plays; Normal and Relaxed were tuned with the playtest bot
// (tools/playtest), whose measured table is in the README.
#include "game/world/difficulty.h"

#include <cstring>

Difficulty difficulty = kClassic;

namespace {

// clang-format off
const Balance kBalances[kDifficultyCount] = {
  {"relaxed", "Relaxed",
   //  lake  duration  pace   (levels 1 to 5)
   {{12, 30000, 90}, {15, 35000, 85}, {15, 35000, 85}, {15, 35000, 85}, {15, 35000, 70}},
   //  min   spread  fall   (cessna, chopper, cargo plane, saucer)
   {{1000, 1750, 2.0f}, {1500, 1500, 2.5f}, {1000, 3000, 2.0f}, {2000, 2000, 2.5f}},
   //  saucer health, landing marks
   8, true},
  {"normal", "Normal",
   {{8, 30000, 100}, {5, 35000, 110}, {8, 35000, 97}, {9, 35000, 108}, {13, 35000, 91}},
   {{1000, 1750, 2.0f}, {1500, 1500, 3.0f}, {1000, 3000, 2.0f}, {1500, 1750, 3.0f}},
   6, true},
  {"classic", "Classic",
   {{kFullLake, 30000, 100}, {kFullLake, 35000, 100}, {kFullLake, 35000, 100},
    {kFullLake, 35000, 100}, {kFullLake, 35000, 100}},
   {{1000, 1750, 2.0f}, {1000, 1000, 3.0f}, {1000, 3000, 2.0f}, {1000, 1000, 3.0f}},
   0, false},
};
// clang-format on

}  // namespace

const Balance& BalanceOf(Difficulty which) {
  return kBalances[which >= 0 && which < kDifficultyCount ? which : kClassic];
}

const Balance& CurrentBalance() { return BalanceOf(difficulty); }

const LevelBalance& LevelBalanceOf(int32_t which) {
  const int32_t row = which < kFirstLevel ? kFirstLevel : which > kLastLevel ? kLastLevel : which;
  return CurrentBalance().levels[row - kFirstLevel];
}

const char* DifficultyName() { return CurrentBalance().name; }

bool DifficultyNamed(const char* name, Difficulty* out) {
  for (int32_t which = 0; which < kDifficultyCount; ++which) {
    if (name && std::strcmp(name, kBalances[which].name) == 0) {
      *out = static_cast<Difficulty>(which);
      return true;
    }
  }
  return false;
}

bool RelaxedOffered(int32_t lossesOfTheLevel) {
  constexpr int32_t kLossesBeforeTheOffer = 3;
  return difficulty == kNormal && lossesOfTheLevel >= kLossesBeforeTheOffer;
}
