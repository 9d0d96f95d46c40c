// A best score's initials after a game, typed on the keyboard or chosen with a
// controller, and the table it goes into.
#include "game/flow/best_score_entry.h"

#include <gtest/gtest.h>

#include <string>

#include "game/world/best_scores.h"
#include "game/world/score.h"
#include "tests/game/running_game.h"

namespace {

using platform::PadButton;

class BestScoreEntryTest : public RunningGame {
 protected:
  // A game lost on level 3 with `score`, to its death screen.
  void LoseWith(int32_t score) {
    StartGame();
    ToPlay(3);
    Frame();
    gameScore = score;
    player.health = 0;
    Frame();
    ASSERT_EQ(gameState, STATE_PLAYER_DEATH);
  }

  void PadPress(int pad, PadButton button) {
    fake::SetControllerButton(pad, button, true);
    Frame();
    fake::SetControllerButton(pad, button, false);
    Frame();
  }

  static BestScoreTable& Table() { return bestScores[ScoreDifficulty()]; }
};

TEST_F(BestScoreEntryTest, TypedInitialsGoIntoTheTableThenTheTitle) {
  LoseWith(4200);
  Press(DIK_ESCAPE);  // the death menu's way to the title
  ASSERT_EQ(gameState, STATE_INITIALS);
  const int kZ = 44, kO = 24, kE = 18;
  for (int key : {kZ, kO, kE}) Press(key);
  EXPECT_STREQ(initialsEntry.letters, "ZOE");
  EXPECT_FALSE(bestScoresChanged);
  Press(DIK_RETURN);
  ASSERT_EQ(gameState, STATE_BEST_SCORES);
  ASSERT_EQ(Table().count, 1);
  EXPECT_EQ(Table().entries[0].score, 4200);
  EXPECT_STREQ(Table().entries[0].initials, "ZOE");
  EXPECT_EQ(Table().entries[0].level, 3);
  EXPECT_TRUE(bestScoresChanged);
  // Its prompt says both ways to leave: Enter, or Escape back to the title.
  fake::ClearDraws();
  Frame();
  bool backShown = false;
  for (const fake::DrawCall& call : fake::Draws()) {
    backShown |= call.kind == fake::DrawCall::Text && call.name == "back to the title";
  }
  EXPECT_TRUE(backShown);
  Press(DIK_RETURN);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(HudLine("Best: "), "Best: 4200");
}

TEST_F(BestScoreEntryTest, AControllerTurnsAndMovesTheLettersAndAConfirms) {
  LoseWith(900);
  const int pad = fake::PlugController();
  PadPress(pad, PadButton::DpadDown);  // the death menu's "Title"
  PadPress(pad, PadButton::Start);     // chooses it, as Enter does
  ASSERT_EQ(gameState, STATE_INITIALS);
  PadPress(pad, PadButton::DpadDown);  // A turns back to Z
  PadPress(pad, PadButton::DpadRight);
  PadPress(pad, PadButton::DpadUp);
  PadPress(pad, PadButton::DpadUp);  // C
  PadPress(pad, PadButton::DpadRight);
  PadPress(pad, PadButton::DpadRight);  // no fourth letter: stays on the third
  PadPress(pad, PadButton::DpadDown);   // Z
  PadPress(pad, PadButton::DpadLeft);
  PadPress(pad, PadButton::DpadLeft);
  PadPress(pad, PadButton::DpadLeft);  // no letter before the first
  EXPECT_EQ(initialsEntry.cursor, 0);
  PadPress(pad, PadButton::South);  // A: confirms, and is no F typed
  ASSERT_EQ(gameState, STATE_BEST_SCORES);
  ASSERT_EQ(Table().count, 1);
  EXPECT_STREQ(Table().entries[0].initials, "ZCZ");
}

TEST_F(BestScoreEntryTest, AScoreOffTheTableOrAReplayedGameGoesStraightToTheTitle) {
  struct Case {
    int32_t score;
    bool replay;
  };
  for (const Case& c : {Case{4991, false}, Case{4992, true}}) {
    SCOPED_TRACE(c.score);
    TearDown();
    SetUp();
    for (int32_t i = 0; i < kBestScoreCount; ++i) {
      InsertBestScore(Table(), BestScore{5000 - i, "AAA", 20261215, 5});  // the last: 4991
    }
    LoseWith(c.score);
    replayPlaying = c.replay;
    Press(DIK_ESCAPE);
    EXPECT_EQ(gameState, STATE_TITLE);
    EXPECT_EQ(Table().entries[kBestScoreCount - 1].score, 4991);
  }
}

TEST(BestScoreTableTest, ScoresTakeTheirPlaceAndTheLastFallsOff) {
  BestScoreTable table{};
  const int32_t scores[] = {300, 100, 200, 200, 50, 400, 10, 20, 30, 40, 60};
  for (int32_t score : scores) InsertBestScore(table, BestScore{score, "ABC", 0, 1});
  ASSERT_EQ(table.count, 10);
  const int32_t expected[] = {400, 300, 200, 200, 100, 60, 50, 40, 30, 20};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(table.entries[i].score, expected[i]);
  EXPECT_EQ(InsertBestScore(table, BestScore{20, "ABC", 0, 1}), -1);  // a tie with the last
  EXPECT_EQ(InsertBestScore(table, BestScore{0, "ABC", 0, 1}), -1);
  EXPECT_EQ(InsertBestScore(table, BestScore{250, "NEW", 0, 1}), 2);
  EXPECT_STREQ(table.entries[2].initials, "NEW");
  EXPECT_EQ(table.entries[9].score, 30);
}

}  // namespace
