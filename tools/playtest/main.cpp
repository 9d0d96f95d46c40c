// playtest: the bot plays levels (or whole games) and prints how it fared.
//
//   playtest --difficulty relaxed|normal|classic --model novice|casual|skilled|expert|perfect
//            --levels 1-5 --seeds FIRST-LAST
//   playtest --table [--seeds FIRST-LAST]      every difficulty with every model
//   playtest --game --difficulty D --model M --seeds FIRST-LAST
//                                              whole games from the title
//
// Each level line reads
//   level 3 normal casual: survived 151/200 (75.5 %), hit 82.1 %, lake left 4.2, health left 610
// where hit is the share of the pieces that went out of play that were hit, and lake
// and health left are the averages over the seeds that survived the level.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/playtest/runs.h"

namespace {

struct Range {
  uint32_t first;
  uint32_t last;
};

bool ParseRange(const char* text, Range* out) {
  char* end = nullptr;
  const unsigned long first = std::strtoul(text, &end, 10);
  if (end == text) return false;
  unsigned long last = first;
  if (*end == '-') {
    const char* from = end + 1;
    last = std::strtoul(from, &end, 10);
    if (end == from) return false;
  }
  if (*end != '\0' || last < first) return false;
  *out = {static_cast<uint32_t>(first), static_cast<uint32_t>(last)};
  return true;
}

struct Sums {
  int32_t runs = 0;
  int32_t survived = 0;
  int64_t hit = 0;
  int64_t outOfPlay = 0;
  int64_t lakeLeft = 0;
  int64_t healthLeft = 0;
  int32_t saucerDowned = 0;

  void Add(const Outcome& o) {
    runs++;
    hit += o.tally.hit;
    outOfPlay += o.tally.hit + o.tally.landed;
    if (!o.survived) return;
    survived++;
    saucerDowned += o.saucerDowned;
    lakeLeft += o.lakeLeft;
    healthLeft += o.healthLeft;
  }
};

void PrintLine(int32_t level, Difficulty which, Model model, const Sums& s) {
  const double alive = s.survived > 0 ? s.survived : 1;
  std::printf(
      "level %d %s %s: survived %d/%d (%.1f %%), hit %.1f %%, lake left %.1f, health left %.0f\n",
      level, BalanceOf(which).name, ModelName(model), s.survived, s.runs,
      s.runs > 0 ? 100.0 * s.survived / s.runs : 0.0,
      s.outOfPlay > 0 ? 100.0 * static_cast<double>(s.hit) / static_cast<double>(s.outOfPlay) : 0.0,
      static_cast<double>(s.lakeLeft) / alive, static_cast<double>(s.healthLeft) / alive);
  std::fflush(stdout);
  // Where the saucer can be fought: how many of the survivors brought it down, on the
  // side so the level lines keep their form.
  if (s.saucerDowned > 0 || (level == kBossLevel && BalanceOf(which).saucerHealth > 0)) {
    std::fprintf(stderr, "  saucer brought down in %d of %d survived\n", s.saucerDowned,
                 s.survived);
  }
}

void PlayLevels(Difficulty which, Model model, Range levels, Range seeds, const Flight& flight) {
  for (uint32_t played = levels.first; played <= levels.last; ++played) {
    Sums sums;
    for (uint32_t seed = seeds.first; seed <= seeds.last; ++seed) {
      sums.Add(PlayLevel(which, model, static_cast<int32_t>(played), seed, flight));
    }
    PrintLine(static_cast<int32_t>(played), which, model, sums);
  }
}

void PlayGames(Difficulty which, Model model, Range seeds, const Flight& flight) {
  int32_t won = 0;
  int32_t games = 0;
  for (uint32_t seed = seeds.first; seed <= seeds.last; ++seed) {
    const std::vector<Outcome> outcomes = PlayGame(which, model, seed, flight);
    const bool victory =
        !outcomes.empty() && outcomes.back().survived && outcomes.back().level == kLastLevel;
    games++;
    if (victory) won++;
    std::printf("game %u %s %s: %s at level %d\n", seed, BalanceOf(which).name, ModelName(model),
                victory ? "won" : "lost", outcomes.empty() ? 0 : outcomes.back().level);
  }
  std::printf("games %s %s: won %d/%d\n", BalanceOf(which).name, ModelName(model), won, games);
}

int Usage() {
  std::fprintf(stderr,
               "usage: playtest --difficulty relaxed|normal|classic --model "
               "novice|casual|skilled|expert|perfect "
               "--levels 1-5 --seeds FIRST-LAST\n"
               "       playtest --table [--seeds FIRST-LAST]\n"
               "       playtest --game --difficulty D --model M --seeds FIRST-LAST\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Difficulty which = kNormal;
  Model model = Model::Casual;
  Range levels = {kFirstLevel, kLastLevel};
  Range seeds = {1, 200};
  bool table = false;
  bool games = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (option == "--table") {
      table = true;
    } else if (option == "--game") {
      games = true;
    } else if (!value) {
      return Usage();
    } else if (option == "--difficulty" && DifficultyNamed(value, &which)) {
      i++;
    } else if (option == "--model" && ModelNamed(value, &model) && model != Model::Idle) {
      i++;
    } else if (option == "--levels" && ParseRange(value, &levels) && levels.first >= kFirstLevel &&
               levels.last <= kLastLevel) {
      i++;
    } else if (option == "--seeds" && ParseRange(value, &seeds)) {
      i++;
    } else {
      return Usage();
    }
  }

  const Flight flight = MeasureFlight();
  if (flight.landFrame == 0) {
    std::fprintf(stderr, "playtest: the bot could not watch a pinecone's flight\n");
    return 1;
  }
  if (games) {
    PlayGames(which, model, seeds, flight);
  } else if (table) {
    for (Difficulty d : {kRelaxed, kNormal, kClassic}) {
      for (Model m : kLadder) PlayLevels(d, m, levels, seeds, flight);
    }
  } else {
    PlayLevels(which, model, levels, seeds, flight);
  }
  return 0;
}
