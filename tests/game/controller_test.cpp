// Game controllers and the mouse on the test machine. A controller's buttons and
// stick reach the game only as keys in the snapshot, so the latch rules hold for
// them as they do for keys, and a controller pulled out holds nothing. On the title
// the pointer picks a sign and a left click chooses it.
#include <gtest/gtest.h>

#include "game/flow/frame.h"
#include "game/flow/steps.h"
#include "game/world/world.h"
#include "media/fake/fake_media.h"
#include "tests/game/frame_machine.h"

namespace {

using platform::PadAxis;
using platform::PadButton;

constexpr int16_t kStickFull = 32767;
constexpr int16_t kStickFullBack = -32768;
constexpr int kStickDeadZone = 10922;  // a third of the stick's travel

// The keys that are down in the last snapshot.
std::vector<int> KeysDown() {
  std::vector<int> down;
  for (int key = 0; key < static_cast<int>(platform::kKeyboardStateSize); ++key) {
    if (Key_Down(key)) down.push_back(key);
  }
  return down;
}

class ControllerTest : public StartedMachine {
 protected:
  void SetUp() override {
    StartedMachine::SetUp();
    ASSERT_EQ(Game_Init(window_), 1);
    pad_ = fake::PlugController();
  }
  void TearDown() override {
    fake::SetMouse(0, 0, false);  // the title keeps the pointer it saw last
    Poll_Mouse();
    StartedMachine::TearDown();
  }
  // One frame with the controller as it is now.
  void Frame() { Game_Run(window_); }

  int pad_ = 0;
};

TEST_F(ControllerTest, EachButtonReadsAsTheKeyItStandsFor) {
  struct Case {
    PadButton button;
    std::vector<int> keys;
  };
  const Case kCases[] = {
      {PadButton::DpadLeft, {DIK_LEFT}},
      {PadButton::DpadRight, {DIK_RIGHT}},
      {PadButton::DpadUp, {DIK_UP}},
      {PadButton::DpadDown, {DIK_DOWN}},
      {PadButton::South, {DIK_F, DIK_NUMPADENTER}},  // throws, and confirms where F is a letter
      {PadButton::East, {DIK_RCONTROL}},
      {PadButton::Start, {DIK_RETURN}},
      {PadButton::Back, {DIK_ESCAPE}},
      {PadButton::West, {DIK_R}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "button " << static_cast<int>(c.button));
    fake::SetControllerButton(pad_, c.button, true);
    Poll_Keyboard();
    EXPECT_EQ(KeysDown(), c.keys);
    fake::SetControllerButton(pad_, c.button, false);
    Poll_Keyboard();
    EXPECT_EQ(KeysDown(), std::vector<int>{});
  }
  // North has no job: pressing it must not read as a key.
  fake::SetControllerButton(pad_, PadButton::North, true);
  Poll_Keyboard();
  EXPECT_EQ(KeysDown(), std::vector<int>{});
}

TEST_F(ControllerTest, TheStickPastAThirdReadsAsTheArrowOfItsWay) {
  struct Case {
    PadAxis axis;
    int value;
    std::vector<int> keys;
  };
  // A third of the stick's travel, 32767 / 3, written out: the dead zone's edge.
  constexpr int kThird = 10922;
  const Case kCases[] = {
      {PadAxis::LeftX, kStickFullBack, {DIK_LEFT}},
      {PadAxis::LeftX, -(kThird + 1), {DIK_LEFT}},
      {PadAxis::LeftX, -kThird, {}},
      {PadAxis::LeftX, -2000, {}},
      {PadAxis::LeftX, 0, {}},
      {PadAxis::LeftX, 2000, {}},
      {PadAxis::LeftX, kThird, {}},
      {PadAxis::LeftX, kThird + 1, {DIK_RIGHT}},
      {PadAxis::LeftX, kStickFull, {DIK_RIGHT}},
      {PadAxis::LeftY, kStickFullBack, {DIK_UP}},
      {PadAxis::LeftY, -kThird, {}},
      {PadAxis::LeftY, kThird, {}},
      {PadAxis::LeftY, kStickFull, {DIK_DOWN}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "axis " << static_cast<int>(c.axis) << " at " << c.value);
    fake::SetControllerAxis(pad_, c.axis, static_cast<int16_t>(c.value));
    Poll_Keyboard();
    EXPECT_EQ(KeysDown(), c.keys);
    fake::SetControllerAxis(pad_, c.axis, 0);
  }
}

TEST_F(ControllerTest, TwoControllersAndTheKeyboardAddUp) {
  const int second = fake::PlugController();
  fake::SetControllerButton(pad_, PadButton::DpadLeft, true);
  fake::SetControllerButton(second, PadButton::South, true);
  fake::SetKey(DIK_B, true);
  Poll_Keyboard();
  EXPECT_EQ(KeysDown(), (std::vector<int>{DIK_F, DIK_B, DIK_NUMPADENTER, DIK_LEFT}));
}

// Start held across the title, onto the help screen and back: it chooses once, the
// screen it opens does not take the same press, and only a new press goes back.
TEST_F(ControllerTest, HeldStartChoosesOnceAndActsAgainOnlyAfterRelease) {
  menuSelection = 1;  // help
  fake::SetControllerButton(pad_, PadButton::Start, true);
  Frame();
  EXPECT_EQ(gameState, STATE_HELP);
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_EQ(gameState, STATE_HELP);
  EXPECT_TRUE(keyLatchReturn);

  fake::SetControllerButton(pad_, PadButton::Start, false);
  Frame();
  EXPECT_FALSE(keyLatchReturn);
  EXPECT_EQ(gameState, STATE_HELP);
  fake::SetControllerButton(pad_, PadButton::Start, true);
  Frame();
  EXPECT_EQ(gameState, STATE_TITLE);
}

TEST_F(ControllerTest, AControllerPulledOutMidPressHoldsNothing) {
  gameState = STATE_PLAYING;
  fake::SetControllerButton(pad_, PadButton::DpadRight, true);
  fake::SetControllerButton(pad_, PadButton::South, true);
  const float before = player.x;
  Frame();
  EXPECT_TRUE(keyLatchF);       // it threw
  EXPECT_GT(player.x, before);  // and walked

  fake::UnplugController(pad_);
  Frame();
  EXPECT_EQ(KeysDown(), std::vector<int>{});
  EXPECT_FALSE(keyLatchF);  // released, as a key let go is
  const float stoppedAt = player.x;
  Frame();
  EXPECT_EQ(player.x, stoppedAt);
}

// A controller's Back on the title asks first; A quits, B stays. Escape on the
// keyboard still quits at once.
TEST_F(ControllerTest, BackOnTheTitleAsksBeforeQuitting) {
  Frame();
  const auto tap = [this](PadButton button) {
    fake::SetControllerButton(pad_, button, true);
    Frame();
    fake::SetControllerButton(pad_, button, false);
    Frame();
  };
  tap(PadButton::Back);
  EXPECT_TRUE(quitAsked);
  EXPECT_EQ(fake::DestroyRequests(), 0);
  tap(PadButton::East);
  EXPECT_FALSE(quitAsked);
  EXPECT_EQ(fake::DestroyRequests(), 0);
  EXPECT_EQ(gameState, STATE_TITLE);
  tap(PadButton::Back);
  tap(PadButton::South);
  EXPECT_EQ(fake::DestroyRequests(), 1);

  TearDown();
  SetUp();
  Frame();
  fake::SetKey(DIK_ESCAPE, true);
  Frame();
  EXPECT_FALSE(quitAsked);
  EXPECT_EQ(fake::DestroyRequests(), 1);
}

// The sign of an entry lies right of the spot where the cursor points at it.
class TitleMouseTest : public ControllerTest {
 protected:
  // Where the game puts the cursor for `entry`, found by selecting it with the keys.
  std::pair<int, int> CursorSpot(int entry) {
    menuSelection = entry;
    Frame();
    return {static_cast<int>(menuCursor.x), static_cast<int>(menuCursor.y)};
  }
  static constexpr int kIntoSign = 40;  // from the cursor spot onto the board's word
};

TEST_F(TitleMouseTest, MovingOntoASignSelectsItAndRestingLeavesTheKeysFree) {
  const int kEntries = 5;  // new game, help, credits, options, quit
  std::vector<std::pair<int, int>> spots;
  for (int entry = 0; entry < kEntries; ++entry) spots.push_back(CursorSpot(entry));
  menuSelection = 0;
  Frame();
  for (int entry = kEntries - 1; entry >= 0; --entry) {
    SCOPED_TRACE(testing::Message() << "entry " << entry);
    fake::SetMouse(spots[entry].first + kIntoSign, spots[entry].second + kIntoSign / 2, false);
    Frame();
    EXPECT_EQ(menuSelection, entry);
    EXPECT_EQ(gameState, STATE_TITLE);
  }
  // Resting on "new game", the down arrow still moves the selection.
  fake::SetKey(DIK_DOWN, true);
  Frame();
  fake::SetKey(DIK_DOWN, false);
  Frame();
  EXPECT_EQ(menuSelection, 1);
  // Off every sign (the sky above the menu), moving selects nothing.
  fake::SetMouse(spots[0].first + kIntoSign, spots[0].second - 3 * kIntoSign, false);
  Frame();
  EXPECT_EQ(menuSelection, 1);
}

TEST_F(TitleMouseTest, ALeftClickOnASignChoosesItOncePerPress) {
  const auto help = CursorSpot(1);
  const auto newGame = CursorSpot(0);
  menuSelection = 0;
  Frame();
  // A click in the sky does nothing.
  fake::SetMouse(newGame.first, newGame.second - 100, true);
  Frame();
  EXPECT_EQ(gameState, STATE_TITLE);
  fake::SetMouse(help.first + kIntoSign, help.second + kIntoSign / 2, false);
  Frame();
  fake::SetMouse(help.first + kIntoSign, help.second + kIntoSign / 2, true);
  Frame();
  EXPECT_EQ(gameState, STATE_HELP);
  Frame();
  fake::SetKey(DIK_ESCAPE, true);  // back to the title with the button still held
  Frame();
  fake::SetKey(DIK_ESCAPE, false);
  Frame();
  EXPECT_EQ(gameState, STATE_TITLE);
  Frame();
  EXPECT_EQ(gameState, STATE_TITLE);  // the held button chose once only

  fake::SetMouse(newGame.first + kIntoSign, newGame.second + kIntoSign / 2, false);
  Frame();
  fake::SetMouse(newGame.first + kIntoSign, newGame.second + kIntoSign / 2, true);
  Frame();
  EXPECT_EQ(gameState, STATE_GAME_INTRO);
}

// Both lines of the pause panel are clickable: the first plays on, the second
// leaves for the title.
TEST_F(TitleMouseTest, ThePausePanelsLinesAreClickable) {
  gameState = STATE_PLAYING;
  levelDuration = 1000000;  // no level ends under the test
  levelClockPending = true;
  Frame();
  const auto click = [this](int x, int y) {  // pressed and let go within one frame
    fake::SetMouse(x, y, true);
    fake::SetMouse(x, y, false);
    Frame();
    Frame();
  };
  const auto pause = [this]() {
    fake::SetKey(DIK_P, true);
    Frame();
    fake::SetKey(DIK_P, false);
  };
  pause();
  ASSERT_TRUE(gamePaused);
  click(560, 372);  // "P or Enter: play on"
  EXPECT_FALSE(gamePaused);
  pause();
  ASSERT_TRUE(gamePaused);
  click(560, 600);  // below the panel: nothing
  EXPECT_TRUE(gamePaused);
  click(560, 430);  // "Esc: back to the title"
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_FALSE(gamePaused);
}

}  // namespace
