// The title's difficulty line: Left and Right step through the difficulties and stop
// at the ends, a click on either half of the plaque steps that way, and the level's
// lake and length follow the choice.
#include "game/flow/difficulty_line.h"

#include <gtest/gtest.h>

#include "game/flow/level.h"
#include "game/world/difficulty.h"
#include "tests/game/running_game.h"

namespace {

class DifficultyLineTest : public RunningGame {};

TEST_F(DifficultyLineTest, LeftAndRightStepThroughTheDifficultiesAndStopAtTheEnds) {
  StartGame();
  // Starts from the middle choice, so there is a step to take either way before an end is reached.
  difficulty = kNormal;
  const struct {
    int key;
    Difficulty after;
  } steps[] = {
      {DIK_RIGHT, kClassic}, {DIK_RIGHT, kClassic}, {DIK_LEFT, kNormal},
      {DIK_LEFT, kRelaxed},  {DIK_LEFT, kRelaxed},  {DIK_RIGHT, kNormal},
  };
  // From normal the presses give classic, classic, normal, relaxed, relaxed, normal: the second
  // press at each end must change nothing, not wrap round. The state check shows that the arrows
  // never leave the title.
  for (const auto& step : steps) {
    Press(step.key);
    EXPECT_EQ(difficulty, step.after);
    EXPECT_EQ(gameState, STATE_TITLE);
  }
  // Held, a key steps once.
  Frame({DIK_RIGHT});
  Frame({DIK_RIGHT});
  Frame({DIK_RIGHT});
  EXPECT_EQ(difficulty, kClassic);
  EXPECT_EQ(std::string(DifficultyName()), "classic");
}

TEST_F(DifficultyLineTest, AClickOnEitherHalfOfThePlaqueStepsThatWay) {
  StartGame();
  difficulty = kNormal;
  const int y = (kDifficultyLine.top + kDifficultyLine.bottom) / 2;
  // Five pixels inside the right edge, at mid-height. The frame with the button up ends this
  // press, so the next click counts as a new one.
  fake::SetMouse(kDifficultyLine.right - 5, y, true);
  Frame();
  fake::SetMouse(kDifficultyLine.right - 5, y, false);
  Frame();
  EXPECT_EQ(difficulty, kClassic);
  fake::SetMouse(kDifficultyLine.left + 5, y, true);
  Frame();
  fake::SetMouse(kDifficultyLine.left + 5, y, false);
  Frame();
  EXPECT_EQ(difficulty, kNormal);
  // Five pixels outside the left edge. A step to the left would give relaxed, so normal shows that
  // the click was ignored.
  fake::SetMouse(kDifficultyLine.left - 5, y, true);  // off the plaque
  Frame();
  EXPECT_EQ(difficulty, kNormal);
}

TEST_F(DifficultyLineTest, TheTitleShowsTheChoiceAndTheCardTheLevelsNumbers) {
  StartGame();
  difficulty = kRelaxed;
  Frame();
  bool shown = false;
  for (const auto& draw : fake::Draws()) {
    shown = shown || (draw.kind == fake::DrawCall::Text &&
                      draw.name.find(BalanceOf(kRelaxed).shown) != std::string::npos);
  }
  EXPECT_TRUE(shown);

  ToLevelIntro(2);
  // Drops the earlier draws, so the texts found below come from the card's own frame.
  ClearRecords();
  Frame();
  // The rows count from zero: level 2 is at index 1.
  const LevelBalance& row = BalanceOf(kRelaxed).levels[1];
  // The duration is in milliseconds, and the card shows whole seconds.
  const std::string length = "Survive " + std::to_string(row.duration / 1000) + " seconds";
  const std::string lake = "Lake health " + std::to_string(row.lake) + ":";
  bool lengthShown = false, lakeShown = false;
  for (const auto& draw : fake::Draws()) {
    if (draw.kind != fake::DrawCall::Text) continue;
    lengthShown = lengthShown || draw.name == length;
    // Only the start of the text must match, as more follows the colon. The colon ends the number,
    // so a lake of 1 cannot pass for 10.
    lakeShown = lakeShown || draw.name.rfind(lake, 0) == 0;
  }
  EXPECT_TRUE(lengthShown);
  EXPECT_TRUE(lakeShown);

  Press(DIK_RETURN);
  ASSERT_EQ(gameState, STATE_PLAYING);
  // The card only shows the numbers; here the level in play must hold the same row.
  EXPECT_EQ(lakeHealth, row.lake);
  EXPECT_EQ(levelDuration, row.duration);
}

}  // namespace
