// The bot is honest (it wins only by playing, and plays the same game from the same
// seed), and each difficulty's balance on one fixed seed stays where it was measured,
// so a change of balance shows in review.
#include <gtest/gtest.h>

#include <cstdint>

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
  for (Model model : {Model::Idle, Model::Human}) {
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

TEST_F(BotTest, ThePerfectPlayerHitsMoreThanTheHumanOne) {
  int32_t hitShare[2] = {};
  const Model models[] = {Model::Human, Model::Perfect};
  for (int m = 0; m < 2; ++m) {
    int32_t hit = 0, landed = 0;
    for (uint32_t seed = kSeed; seed < kSeed + 12; ++seed) {
      const Outcome o = PlayLevel(kClassic, models[m], 5, seed, flight_);
      hit += o.tally.hit;
      landed += o.tally.landed;
    }
    ASSERT_GT(hit + landed, 0);
    hitShare[m] = 1000 * hit / (hit + landed);
  }
  EXPECT_GT(hitShare[1], hitShare[0]);
}

TEST_F(BotTest, TheSameSeedPlaysTheSameLevelTwice) {
  const Outcome a = PlayLevel(kNormal, Model::Human, 4, kSeed, flight_);
  const Outcome b = PlayLevel(kNormal, Model::Human, 4, kSeed, flight_);
  EXPECT_EQ(a.survived, b.survived);
  EXPECT_EQ(a.tally.dropped, b.tally.dropped);
  EXPECT_EQ(a.tally.hit, b.tally.hit);
  EXPECT_EQ(a.lakeLeft, b.lakeLeft);
  EXPECT_EQ(a.healthLeft, b.healthLeft);
  EXPECT_GT(a.tally.dropped, 0);
}

// One fixed seed of each level with the human model: how many levels it survives,
// and the share of pieces it hit (per mille) within a band around the measured one.
struct Band {
  Difficulty difficulty;
  int32_t levelsSurvived;
  int32_t lowestHitShare;
  int32_t highestHitShare;
};

TEST_F(BotTest, EachDifficultyPlaysWithinItsBand) {
  const Band bands[] = {
      {kRelaxed, 5, 970, 1000},
      {kNormal, 5, 950, 1000},
      {kClassic, 5, 930, 1000},
  };
  for (const Band& band : bands) {
    int32_t survived = 0, hit = 0, landed = 0;
    for (int32_t level = 1; level <= 5; ++level) {
      const Outcome o = PlayLevel(band.difficulty, Model::Human, level, kSeed, flight_);
      survived += o.survived;
      hit += o.tally.hit;
      landed += o.tally.landed;
    }
    const int32_t share = hit + landed > 0 ? 1000 * hit / (hit + landed) : 0;
    EXPECT_EQ(survived, band.levelsSurvived) << BalanceOf(band.difficulty).name;
    EXPECT_GE(share, band.lowestHitShare) << BalanceOf(band.difficulty).name;
    EXPECT_LE(share, band.highestHitShare) << BalanceOf(band.difficulty).name;
  }
}

}  // namespace
