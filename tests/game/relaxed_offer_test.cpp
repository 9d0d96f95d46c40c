// The death menu's gentler offer: on Normal, from the third loss of the same level in a
// row, "Try it on Relaxed" stands under the two buttons; choosing it (keys, pad or
// mouse) plays the lost level again on Relaxed with the game's score kept. A won level
// or the title starts the count again.
#include <string>
#include <vector>

#include "game/world/difficulty.h"
#include "game/world/panel_layout.h"
#include "game/world/score.h"
#include "tests/game/running_game.h"

namespace {

using platform::PadButton;

constexpr int32_t kLostLevel = 3;
constexpr int32_t kScoreBefore = 4321;

class RelaxedOfferTest : public RunningGame {
 protected:
  static bool OfferDrawn() {
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Text && draw.name == "Try it on Relaxed") return true;
    }
    return false;
  }

  // The lake lost in the next frame of play; the death menu's first frame drawn afresh.
  void Lose() {
    ASSERT_EQ(gameState, STATE_PLAYING);
    gameScore = kScoreBefore;
    lakeHealth = 0;
    Frame();
    ASSERT_EQ(gameState, STATE_LAKE_DEATH);
    fake::ClearDraws();
    Frame();
  }

  // "Try again" with R, on through the level's card to its first frame of play.
  void TryAgain() {
    Press(DIK_R);
    ASSERT_EQ(gameState, STATE_LEVEL_INTRO);
    Press(DIK_RETURN);
    ASSERT_EQ(gameState, STATE_PLAYING);
    Frame();
  }
};

TEST_F(RelaxedOfferTest, OnNormalTheThirdLossOfALevelOffersRelaxed) {
  for (const Difficulty which : {kRelaxed, kNormal, kClassic}) {
    TearDown();
    SetUp();
    StartGame();
    difficulty = which;
    ToPlay(kLostLevel);
    Frame();
    for (int32_t losses = 1; losses <= 3; ++losses) {
      SCOPED_TRACE(testing::Message() << BalanceOf(which).name << ", loss " << losses);
      Lose();
      const bool offered = which == kNormal && losses >= 3;
      EXPECT_EQ(OfferDrawn(), offered);
      if (losses < 3) {
        TryAgain();
        continue;
      }
      // Down, then Enter: the offer where it is made, else "Title".
      Press(DIK_DOWN);
      Press(DIK_RETURN);
      if (offered) {
        EXPECT_TRUE(gameState == STATE_LEVEL_RESET || gameState == STATE_LEVEL_INTRO) << gameState;
        EXPECT_EQ(difficulty, kRelaxed);
        EXPECT_EQ(level, kLostLevel);
        EXPECT_EQ(gameScore, kScoreBefore) << "the game's score is kept";
        EXPECT_EQ(LevelBalanceOf(level).lake, BalanceOf(kRelaxed).levels[kLostLevel - 1].lake);
        Press(DIK_RETURN);
        EXPECT_EQ(gameState, STATE_PLAYING);
        EXPECT_EQ(lakeHealth, BalanceOf(kRelaxed).levels[kLostLevel - 1].lake);
      } else {
        EXPECT_NE(gameState, STATE_LAKE_DEATH);
        EXPECT_EQ(difficulty, which);
      }
    }
  }
}

TEST_F(RelaxedOfferTest, EveryDeviceChoosesTheOfferOrPassesItBy) {
  enum Outcome { Relaxed, Retry, Title };
  struct Act {
    enum Kind { Key, Pad, Click } kind;
    int code;
  };
  const RECT offer = RelaxedOfferRect(kLakeDeathButtonsY);
  struct Case {
    const char* name;
    std::vector<Act> acts;
    Outcome outcome;
  };
  const Case kCases[] = {
      {"Down, Enter", {{Act::Key, DIK_DOWN}, {Act::Key, DIK_RETURN}}, Relaxed},
      {"Down, Up, Enter",
       {{Act::Key, DIK_DOWN}, {Act::Key, DIK_UP}, {Act::Key, DIK_RETURN}},
       Retry},
      {"Down, Right, Enter",
       {{Act::Key, DIK_DOWN}, {Act::Key, DIK_RIGHT}, {Act::Key, DIK_RETURN}},
       Title},
      {"Down, Escape", {{Act::Key, DIK_DOWN}, {Act::Key, DIK_ESCAPE}}, Title},
      {"D-pad down, A",
       {{Act::Pad, static_cast<int>(PadButton::DpadDown)},
        {Act::Pad, static_cast<int>(PadButton::South)}},
       Relaxed},
      {"D-pad down, B",
       {{Act::Pad, static_cast<int>(PadButton::DpadDown)},
        {Act::Pad, static_cast<int>(PadButton::East)}},
       Title},
      {"click on the offer", {{Act::Click, 0}}, Relaxed},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartGame();
    fake::SetMouse(10, 10, false);
    difficulty = kNormal;
    ToPlay(kLostLevel);
    Frame();
    Lose();
    TryAgain();
    Lose();
    TryAgain();
    Lose();
    ASSERT_TRUE(OfferDrawn());
    const int controller = fake::PlugController();
    for (const Act& act : c.acts) {
      switch (act.kind) {
        case Act::Key:
          Press(act.code);
          break;
        case Act::Pad:
          fake::SetControllerButton(controller, static_cast<PadButton>(act.code), true);
          Frame();
          fake::SetControllerButton(controller, static_cast<PadButton>(act.code), false);
          Frame();
          break;
        case Act::Click:  // pressed and let go within one frame, in the offer's middle
          fake::SetMouse((offer.left + offer.right) / 2, (offer.top + offer.bottom) / 2, true);
          fake::SetMouse((offer.left + offer.right) / 2, (offer.top + offer.bottom) / 2, false);
          Frame();
          Frame();
          break;
      }
    }
    switch (c.outcome) {
      case Relaxed:
        EXPECT_EQ(difficulty, kRelaxed);
        EXPECT_EQ(gameScore, kScoreBefore);
        EXPECT_EQ(level, kLostLevel);
        break;
      case Retry:
        EXPECT_TRUE(gameState == STATE_LEVEL_RESET || gameState == STATE_LEVEL_INTRO) << gameState;
        EXPECT_EQ(difficulty, kNormal);
        EXPECT_EQ(gameScore, 0) << "a try again is scored from nothing";
        break;
      case Title:
        EXPECT_TRUE(gameState == STATE_TITLE || gameState == STATE_INITIALS) << gameState;
        EXPECT_EQ(difficulty, kNormal);
        break;
    }
  }
}

// The count starts again after a won level, or after the title.
TEST_F(RelaxedOfferTest, AWonLevelOrTheTitleStartsTheCountAgain) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "title");
    TearDown();
    SetUp();
    StartGame();
    difficulty = kNormal;
    ToPlay(kLostLevel);
    Frame();
    Lose();
    TryAgain();
    Lose();
    TryAgain();
    if (won) {
      levelStartTick = fake::Tick() - levelDuration;  // its time is up in the next frame
      Frame();
      ASSERT_EQ(gameState, STATE_LEVEL_TALLY);
      Press(DIK_RETURN);
      ASSERT_EQ(gameState, STATE_LEVEL_INTRO);
      Press(DIK_RETURN);
      ASSERT_EQ(gameState, STATE_PLAYING);
      Press(DIK_MINUS);  // back to the level lost twice
      ASSERT_EQ(level, kLostLevel);
      ASSERT_EQ(gameState, STATE_LEVEL_INTRO);
      Press(DIK_RETURN);
    } else {
      Press(DIK_ESCAPE);  // a pause
      Press(DIK_ESCAPE);  // the pause's way to the title
      ASSERT_EQ(gameState, STATE_TITLE);
      ToPlay(kLostLevel);
    }
    ASSERT_EQ(gameState, STATE_PLAYING);
    Frame();
    Lose();
    EXPECT_FALSE(OfferDrawn());
  }
}

}  // namespace
