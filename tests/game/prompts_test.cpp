// The prompts name the device the player used last: a key, a click, or a controller by
// its maker's layout. Drawn over the cards, the death menu and the pause panel, so a
// controller player never reads a keyboard's keys.
#include "game/world/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/running_game.h"

namespace {

using platform::PadButton;

class PromptsTest : public RunningGame {
 protected:
  // Whether the next frame draws `text`.
  bool DrawnNext(const std::string& text) {
    fake::ClearDraws();
    Frame();
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Text && draw.name == text) return true;
    }
    return false;
  }
  void PadTap(int pad, PadButton button) {
    fake::SetControllerButton(pad, button, true);
    Frame();
    fake::SetControllerButton(pad, button, false);
    Frame();
  }
};

// Whichever device acted last names the prompts, from the next frame on.
TEST_F(PromptsTest, TheLastDeviceUsedNamesThePrompts) {
  StartGame();
  EXPECT_EQ(&CurrentPrompts(), &PromptsFor(PlayerDevice::Keyboard));  // before any
  const int xbox = fake::PlugController();
  fake::SetControllerKind(xbox, PlayerDevice::Xbox);
  const int playStation = fake::PlugController();
  fake::SetControllerKind(playStation, PlayerDevice::PlayStation);
  const int unnamed = fake::PlugController();
  struct Step {
    const char* name;
    int pad;  // -1: a key, -2: the mouse moved
    PlayerDevice expected;
  };
  const Step kSteps[] = {
      {"a PlayStation pad's button", playStation, PlayerDevice::PlayStation},
      {"a key", -1, PlayerDevice::Keyboard},
      {"an Xbox pad's button", xbox, PlayerDevice::Xbox},
      {"the mouse moved", -2, PlayerDevice::Mouse},
      {"a pad SDL cannot place", unnamed, PlayerDevice::Controller},
  };
  int x = 10;
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.name);
    if (step.pad == -1) {
      Press(DIK_B);  // a key the title ignores
    } else if (step.pad == -2) {
      fake::SetMouse(x += 5, 10, false);
      Frame();
    } else {
      PadTap(step.pad, PadButton::North);  // a button the title ignores
    }
    EXPECT_EQ(LastDeviceUsed(), step.expected);
    EXPECT_EQ(&CurrentPrompts(), &PromptsFor(step.expected));
  }
}

// A controller player sees their buttons on the card and on the death menu, and not
// the keyboard's keys; a key brings the keys back.
TEST_F(PromptsTest, AControllerPlayerSeesButtonsNotKeys) {
  StartGame();
  const int pad = fake::PlugController();
  fake::SetControllerKind(pad, PlayerDevice::PlayStation);
  PadTap(pad, PadButton::Start);  // new game: the intro card
  ASSERT_EQ(gameState, STATE_GAME_INTRO);
  EXPECT_TRUE(DrawnNext("Press Cross to begin"));
  EXPECT_FALSE(DrawnNext("Press Enter to begin"));
  PadTap(pad, PadButton::South);  // Cross goes on from a card
  EXPECT_EQ(gameState, STATE_LEVEL_INTRO);
  EXPECT_TRUE(DrawnNext("Press Cross to start"));
  EXPECT_TRUE(DrawnNext("Throw with Cross or Circle"));
  EXPECT_FALSE(DrawnNext(PromptsFor(PlayerDevice::Keyboard).throwLine));
  Press(DIK_ESCAPE);  // back to the title, by the keyboard

  ToPlay(2);
  Frame();
  lakeHealth = 0;
  Frame();
  ASSERT_EQ(gameState, STATE_LAKE_DEATH);
  EXPECT_TRUE(DrawnNext(PromptsFor(PlayerDevice::Keyboard).deathLine));
  PadTap(pad, PadButton::North);  // a button the death menu ignores
  EXPECT_TRUE(DrawnNext(PromptsFor(PlayerDevice::PlayStation).deathLine));
  EXPECT_FALSE(DrawnNext(PromptsFor(PlayerDevice::Keyboard).deathLine));

  PadTap(pad, PadButton::Start);  // Start takes the default: another try, never the title
  EXPECT_NE(gameState, STATE_TITLE);
  EXPECT_NE(gameState, STATE_LAKE_DEATH);
  EXPECT_EQ(level, 2);
}

// The pause panel's lines follow the device too.
TEST_F(PromptsTest, ThePausePanelNamesTheDevice) {
  StartGame();
  ToPlay(1);
  Frame();
  const int pad = fake::PlugController();
  fake::SetControllerKind(pad, PlayerDevice::Nintendo);
  PadTap(pad, PadButton::Start);
  ASSERT_TRUE(gamePaused);
  EXPECT_TRUE(DrawnNext("+: play on"));
  EXPECT_TRUE(DrawnNext("-: back to the title"));
  Press(DIK_P);
  Press(DIK_P);
  ASSERT_TRUE(gamePaused);
  EXPECT_TRUE(DrawnNext("P or Enter: play on"));
}

}  // namespace
