// The bot is honest (it wins only by playing, and plays the same game from the same
// seed), and each difficulty's balance on one fixed seed stays where it was measured,
// so a change of balance shows in review.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>

#include "tools/playtest/runs.h"

namespace {

constexpr uint32_t kSeed = 7;  // the tables' seeds (make playtest) start at 1001

class BotTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { flight_ = MeasureFlight(); }
  static Flight flight_;
};
Flight BotTest::flight_;

TEST_F(BotTest, WatchedAThrowAndAStep) {
  ASSERT_GT(flight_.apexFrame, 10);
  EXPECT_GT(flight_.landFrame, flight_.apexFrame);
  EXPECT_GT(flight_.walkStep, 0.0f);
  EXPECT_LT(flight_.coneTop[flight_.apexFrame], flight_.coneTop[1]);
}

TEST_F(BotTest, ALevelWithNothingFlyingIsSurvivedEvenStandingStill) {
  Handicap grounded;
  grounded.noAircraft = true;
  for (Model model : {Model::Idle, Model::Casual}) {
    const Outcome o = PlayLevel(kClassic, model, 3, kSeed, flight_, grounded);
    EXPECT_TRUE(o.survived) << ModelName(model);
    EXPECT_EQ(o.tally.dropped, 0) << ModelName(model);
  }
}

TEST_F(BotTest, APlayerWhoCannotThrowLosesClassicLevelsTwoToFive) {
  for (int32_t level = 2; level <= 5; ++level) {
    const Outcome o = PlayLevel(kClassic, Model::Idle, level, kSeed, flight_);
    EXPECT_FALSE(o.survived) << "level " << level;
    EXPECT_LT(o.lakeLeft, 1) << "level " << level;
    EXPECT_EQ(o.tally.hit, 0) << "level " << level;
  }
}

// The ladder's honesty, as one table: on the same seeds each model hits at least as
// large a share as the one below it, and each plays the same game from the same seed.
TEST_F(BotTest, EachRungOfTheLadderHitsAtLeastAsMuchAsTheOneBelow) {
  struct Rung {
    Model model;
    int32_t hitShare = 0;  // per mille
  };
  Rung rungs[std::size(kLadder)];
  for (size_t r = 0; r < std::size(kLadder); ++r) {
    rungs[r].model = kLadder[r];
    int32_t hit = 0, landed = 0;
    for (uint32_t seed = kSeed; seed < kSeed + 8; ++seed) {
      const Outcome o = PlayLevel(kNormal, kLadder[r], 5, seed, flight_);
      const Outcome again = PlayLevel(kNormal, kLadder[r], 5, seed, flight_);
      EXPECT_EQ(o.tally.hit, again.tally.hit) << ModelName(kLadder[r]) << " seed " << seed;
      EXPECT_EQ(o.tally.landed, again.tally.landed) << ModelName(kLadder[r]) << " seed " << seed;
      EXPECT_EQ(o.survived, again.survived) << ModelName(kLadder[r]) << " seed " << seed;
      hit += o.tally.hit;
      landed += o.tally.landed;
    }
    ASSERT_GT(hit + landed, 0);
    rungs[r].hitShare = 1000 * hit / (hit + landed);
  }
  for (size_t r = 1; r < std::size(rungs); ++r) {
    EXPECT_GE(rungs[r].hitShare, rungs[r - 1].hitShare)
        << ModelName(rungs[r].model) << " below " << ModelName(rungs[r - 1].model);
  }
  EXPECT_GT(rungs[std::size(rungs) - 1].hitShare, rungs[0].hitShare);
}

TEST_F(BotTest, TheSameSeedPlaysTheSameLevelTwice) {
  const Outcome a = PlayLevel(kNormal, Model::Casual, 4, kSeed, flight_);
  const Outcome b = PlayLevel(kNormal, Model::Casual, 4, kSeed, flight_);
  EXPECT_EQ(a.survived, b.survived);
  EXPECT_EQ(a.tally.dropped, b.tally.dropped);
  EXPECT_EQ(a.tally.hit, b.tally.hit);
  EXPECT_EQ(a.lakeLeft, b.lakeLeft);
  EXPECT_EQ(a.healthLeft, b.healthLeft);
  EXPECT_GT(a.tally.dropped, 0);
}

// One fixed seed of each difficulty and level with the casual model: whether it
// survives, and the share of pieces it hit (per mille) within a band around the
// measured one, so a change of balance shows in review.
struct Band {
  Difficulty difficulty;
  int32_t level;
  bool survives;
  int32_t lowestHitShare;
  int32_t highestHitShare;
};

TEST_F(BotTest, EachDifficultyAndLevelPlaysWithinItsBand) {
  const Band bands[] = {
      {kRelaxed, 1, true, 950, 1000}, {kRelaxed, 2, true, 910, 1000},
      {kRelaxed, 3, true, 860, 960},  {kRelaxed, 4, true, 860, 960},
      {kRelaxed, 5, true, 940, 1000}, {kNormal, 1, true, 950, 1000},
      {kNormal, 2, true, 920, 1000},  {kNormal, 3, true, 820, 920},
      {kNormal, 4, true, 940, 1000},  {kNormal, 5, true, 690, 790},
      {kClassic, 1, true, 950, 1000}, {kClassic, 2, true, 790, 890},
      {kClassic, 3, true, 770, 870},  {kClassic, 4, true, 770, 870},
      {kClassic, 5, false, 670, 770},
  };
  for (const Band& band : bands) {
    const Outcome o = PlayLevel(band.difficulty, Model::Casual, band.level, kSeed, flight_);
    const int32_t outOfPlay = o.tally.hit + o.tally.landed;
    const int32_t share = outOfPlay > 0 ? 1000 * o.tally.hit / outOfPlay : 0;
    const std::string where =
        std::string(BalanceOf(band.difficulty).name) + " level " + std::to_string(band.level);
    EXPECT_EQ(o.survived, band.survives) << where;
    EXPECT_GE(share, band.lowestHitShare) << where;
    EXPECT_LE(share, band.highestHitShare) << where;
  }
}

}  // namespace
