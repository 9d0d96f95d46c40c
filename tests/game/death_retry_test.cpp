// After a death: the HUD of the death frame shows no health below 0, R on either
// death screen plays the lost level again from its own intro, with full health and a
// full lake, its own music and its clock from its first frame, and the death menu
// answers keyboard, controller and mouse.
#include <string>
#include <vector>

#include "tests/game/running_game.h"

namespace {

using Op = fake::SoundCall::Op;

class DeathRetryTest : public RunningGame {
 protected:
  // The full-screen picture of the last frame.
  static std::string Picture() {
    std::string picture;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Stretch) picture = draw.name;
    }
    return picture;
  }

  // In play at `which`, Zib or the lake dies in the next frame; with `clockRunsOut`
  // the level's time is up in that same frame.
  void DieAt(int32_t which, int32_t deathState, bool clockRunsOut) {
    ToPlay(which);
    Frame();
    const uint32_t end = levelStartTick + levelDuration;
    if (clockRunsOut) PlayFor(end - 500 - fake::Tick());  // to half a second before it
    (deathState == STATE_PLAYER_DEATH ? player.health : lakeHealth) = 0;
    Frame({}, clockRunsOut ? end - fake::Tick() : 0);
    ASSERT_EQ(gameState, deathState);
  }
};

// Zib standing under his own pinecone with one point of health: the frame in which it
// lands is the death frame, and its HUD reads 0 while the record holds the real loss.
TEST_F(DeathRetryTest, TheDeathFrameShowsNoHealthBelowZero) {
  StartGame();
  ToPlay(kFirstLevel);
  Frame();
  player.health = 1;
  player.x = 400.0f;
  Pinecone& cone = pinecones[0];  // over his middle, about to reach the ground
  cone.x = player.x + (player.width - cone.width) / 2;
  cone.y = 730.0f;
  cone.moveY = 10.0f;
  cone.rising = false;
  cone.active = true;
  lakeHealth = -2;  // as many pieces landing at once can leave it
  ClearRecords();
  Frame();
  ASSERT_EQ(gameState, STATE_PLAYER_DEATH);
  EXPECT_LT(player.health, 0);
  EXPECT_EQ(HudLine("Health: "), "Health: 0");
  EXPECT_EQ(HudLine("Lake Health: "), "Lake Health: 0");
}

TEST_F(DeathRetryTest, RPlaysTheLostLevelAgain) {
  struct Case {
    int32_t level;
    int32_t death;
    bool clockRunsOut;  // in the death frame: the level number went up all the same
  };
  const Case cases[] = {
      {kFirstLevel, STATE_PLAYER_DEATH, false},
      {kFirstLevel, STATE_LAKE_DEATH, false},
      {kBossLevel, STATE_PLAYER_DEATH, false},
      {kBossLevel, STATE_LAKE_DEATH, false},
      {3, STATE_PLAYER_DEATH, true},
      {3, STATE_LAKE_DEATH, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", state " << c.death
                                    << (c.clockRunsOut ? ", clock out" : ""));
    TearDown();
    SetUp();
    StartGame();
    DieAt(c.level, c.death, c.clockRunsOut);
    Frame();  // the death screen silences the game but for its cry and the level's loop
    EXPECT_FALSE(fake::IsPlaying(cessnaSound));
    EXPECT_TRUE(fake::IsPlaying(*playingMusic));
    ClearRecords();

    Frame({DIK_R});
    EXPECT_EQ(gameState, STATE_LEVEL_RESET);
    EXPECT_EQ(fake::DestroyRequests(), 0);
    Frame();
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(player.health, 1000);
    EXPECT_EQ(lakeHealth, 10);
    // One card, the level's own: the boss's was seen the first time.
    ASSERT_EQ(gameState, STATE_LEVEL_INTRO);
    Frame();
    EXPECT_FALSE(fake::IsPlaying(bossIntroDialogue));
    EXPECT_EQ(Picture(), "surface:level" + std::to_string(c.level) + "intro.jpg");
    Frame({}, 50000);  // reading the card costs nothing
    Press(DIK_RETURN);
    ASSERT_EQ(gameState, STATE_PLAYING);
    // The level's loop started afresh, looping, on its card, as at the start of the
    // level in a game.
    bool musicRestarted = false;
    const auto& calls = fake::SoundCalls();
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
      musicRestarted =
          musicRestarted || (calls[i].op == Op::Reset && calls[i].clip == *levelMusic &&
                             calls[i + 1].op == Op::Play && calls[i + 1].flags == DSBPLAY_LOOPING);
    }
    EXPECT_TRUE(musicRestarted);

    ClearRecords();
    const uint32_t firstFrame = fake::Tick();
    Frame();
    EXPECT_EQ(levelStartTick, firstFrame);
    EXPECT_EQ(HudLine("Time: "), "Time: " + std::to_string(levelDuration / 1000));
    EXPECT_TRUE(player.visible);
    EXPECT_TRUE(cessna.enabled);
    EXPECT_EQ(saucer.enabled, c.level == kBossLevel);
    EXPECT_TRUE(fake::IsPlaying(*levelMusic));
  }
}

// The death menu by every device: "Try again" is the default, the arrows, the D-pad
// and the pointer move between the two buttons, and Enter, Start, A or a click
// choose. R and X try again at once; Escape and Back go to the title at once.
TEST_F(DeathRetryTest, TheDeathMenuAnswersEveryDevice) {
  using platform::PadButton;
  struct Act {
    enum Kind { Key, Pad, MoveTo, Click } kind;
    int code;  // the key or the pad button
    int x;     // the pointer's place, on the lake's death card
    int y;
  };
  const auto key = [](int code) { return Act{Act::Key, code, 0, 0}; };
  const auto pad = [](PadButton button) { return Act{Act::Pad, static_cast<int>(button), 0, 0}; };
  const Act enter = key(DIK_RETURN);
  const Act start = pad(PadButton::Start);
  const Act south = pad(PadButton::South);
  const Act onTryAgain{Act::MoveTo, 0, 380, 408};
  const Act onTitle{Act::MoveTo, 0, 640, 408};
  enum Outcome { Retry, Title, Stay };
  struct Case {
    const char* name;
    std::vector<Act> acts;
    Outcome outcome;
  };
  const Case kCases[] = {
      {"Enter", {enter}, Retry},
      {"Down, Enter", {key(DIK_DOWN), enter}, Title},
      {"Right, Left, Enter", {key(DIK_RIGHT), key(DIK_LEFT), enter}, Retry},
      {"Escape", {key(DIK_ESCAPE)}, Title},
      {"R", {key(DIK_R)}, Retry},
      {"Start", {start}, Retry},
      {"A", {south}, Retry},
      {"D-pad right, Start", {pad(PadButton::DpadRight), start}, Title},
      {"D-pad down, A", {pad(PadButton::DpadDown), south}, Title},
      {"Back", {pad(PadButton::Back)}, Title},
      {"X", {pad(PadButton::West)}, Retry},
      {"pointer onto Title, Enter", {onTitle, enter}, Title},
      {"click on Title", {{Act::Click, 0, 640, 408}}, Title},
      {"click on Try again", {onTitle, {Act::Click, 0, 380, 408}}, Retry},
      {"click beside the buttons", {{Act::Click, 0, 512, 408}}, Stay},
      {"pointer resting on Title", {onTitle, onTitle}, Stay},
      {"pointer onto Try again, Enter", {onTitle, onTryAgain, enter}, Retry},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartGame();
    fake::SetMouse(10, 10, false);
    DieAt(2, STATE_LAKE_DEATH, false);
    Frame();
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
        case Act::MoveTo:
          fake::SetMouse(act.x, act.y, false);
          Frame();
          break;
        case Act::Click:  // pressed and let go within one frame
          fake::SetMouse(act.x, act.y, true);
          fake::SetMouse(act.x, act.y, false);
          Frame();
          Frame();
          break;
      }
    }
    switch (c.outcome) {
      case Retry:
        EXPECT_TRUE(gameState == STATE_LEVEL_RESET || gameState == STATE_LEVEL_INTRO) << gameState;
        EXPECT_EQ(level, 2);
        break;
      case Title:
        EXPECT_EQ(gameState, STATE_TITLE);
        break;
      case Stay:
        EXPECT_EQ(gameState, STATE_LAKE_DEATH);
        break;
    }
    EXPECT_EQ(fake::DestroyRequests(), 0);
  }
}

// A direction held as the last piece lands (an arrow key, the D-pad or the stick)
// never moves the death menu, which opens on "Try again", nor does it move while the
// direction stays held; a press that begins on the menu does. Then Enter (or Start)
// chooses.
TEST_F(DeathRetryTest, OnlyAPressBegunOnTheMenuMovesIt) {
  using platform::PadAxis;
  using platform::PadButton;
  // What the hand does: holds a key or the pad's direction from play, lets it go, or
  // presses it afresh on the menu.
  struct Held {
    enum Kind { None, Key, Dpad, Stick } kind;
    int code;  // the key, or the D-pad's button
  };
  struct Case {
    const char* name;
    Held held;           // down through the death frame and the frames after it
    bool releasedFirst;  // let go on the menu before the press below
    bool pressedAgain;   // the same direction pressed afresh on the menu
    int32_t expected;    // the menu's choice when Enter comes
  };
  const Held right{Held::Key, DIK_RIGHT};
  const Held down{Held::Key, DIK_DOWN};
  const Held dpadRight{Held::Dpad, static_cast<int>(PadButton::DpadRight)};
  const Held dpadDown{Held::Dpad, static_cast<int>(PadButton::DpadDown)};
  const Held stick{Held::Stick, 0};
  const Case kCases[] = {
      {"Right held from play", right, false, false, kDeathTryAgain},
      {"Down held from play", down, false, false, kDeathTryAgain},
      {"D-pad right held from play", dpadRight, false, false, kDeathTryAgain},
      {"D-pad down held from play", dpadDown, false, false, kDeathTryAgain},
      {"stick held right from play", stick, false, false, kDeathTryAgain},
      {"Right let go, pressed again", right, true, true, kDeathTitle},
      {"D-pad right let go, pressed again", dpadRight, true, true, kDeathTitle},
      {"stick let go, pushed again", stick, true, true, kDeathTitle},
      {"Right let go only", right, true, false, kDeathTryAgain},
      {"nothing held, Right pressed", {Held::None, 0}, false, true, kDeathTitle},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartGame();
    const int pad = fake::PlugController();
    ToPlay(2);
    Frame();
    // The hand's direction as keys for Frame, and the pad's as the pad holds it.
    const auto hold = [&](const Held& h, bool isDown) {
      if (h.kind == Held::Dpad) {
        fake::SetControllerButton(pad, static_cast<PadButton>(h.code), isDown);
      }
      if (h.kind == Held::Stick) {
        fake::SetControllerAxis(pad, PadAxis::LeftX, isDown ? 32767 : 0);
      }
    };
    const auto keyFrame = [&](const Held& h, bool isDown) {
      if (h.kind == Held::Key && isDown) {
        Frame({h.code});
      } else {
        Frame();
      }
    };
    hold(c.held, true);
    keyFrame(c.held, true);  // walking
    lakeHealth = 0;
    keyFrame(c.held, true);  // the death frame
    ASSERT_EQ(gameState, STATE_LAKE_DEATH);
    for (int i = 0; i < 3; ++i) keyFrame(c.held, true);  // still held on the menu
    EXPECT_EQ(deathSelection, kDeathTryAgain);
    if (c.releasedFirst) {
      hold(c.held, false);
      keyFrame(c.held, false);
    }
    if (c.pressedAgain) {
      const Held fresh = c.held.kind == Held::None ? right : c.held;
      hold(fresh, true);
      keyFrame(fresh, true);
      hold(fresh, false);
      keyFrame(fresh, false);
    }
    EXPECT_EQ(deathSelection, c.expected);
    Press(DIK_RETURN);
    if (c.expected == kDeathTitle) {
      EXPECT_EQ(gameState, STATE_TITLE);
    } else {
      EXPECT_TRUE(gameState == STATE_LEVEL_RESET || gameState == STATE_LEVEL_INTRO) << gameState;
    }
  }
}

}  // namespace
