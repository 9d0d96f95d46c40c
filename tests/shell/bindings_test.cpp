// The controls table on the test machine, as the shell runs each turn of its loop:
// F11 and M switch on every screen and are remembered, Space and keypad Enter act as
// F and Enter, and a tap that begins and ends inside one frame still acts once.
#include "shell/bindings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>
#include <utility>

#include "game/flow/frame.h"
#include "game/render/hud_look.h"
#include "game/world/world.h"
#include "media/fake/fake_media.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "tests/game/frame_machine.h"
#include "tests/support/scratch_folder.h"

namespace {

class BindingsTest : public StartedMachine {
 protected:
  void SetUp() override {
    static const std::filesystem::path config =
        MakeScratchFolder(::testing::TempDir() + "pinefall-bindings-");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    StartedMachine::SetUp();
    ASSERT_EQ(Game_Init(window_), 1);
  }
  // One turn of the shell's loop with no message waiting.
  void Turn() {
    ApplyShellControls();
    Game_Run(window_);
  }
  static Settings Remembered() {
    Settings read{};
    std::string why;
    EXPECT_TRUE(ReadSettings(SettingsPath(), &read, &why)) << why;
    return read;
  }
};

TEST_F(BindingsTest, F11SwitchesFullScreenOncePerPressAndIsRemembered) {
  const bool start = fake::WindowFullscreen();
  fake::SetKey(DIK_F11, true);
  for (int frame = 0; frame < 3; ++frame) Turn();  // held: one switch
  EXPECT_EQ(fake::WindowFullscreen(), !start);
  EXPECT_EQ(Remembered().fullscreen, !start);
  fake::SetKey(DIK_F11, false);
  Turn();
  fake::SetKey(DIK_F11, true);
  Turn();
  EXPECT_EQ(fake::WindowFullscreen(), start);
  EXPECT_EQ(Remembered().fullscreen, start);
  EXPECT_EQ(gameState, STATE_TITLE);  // the game itself took no notice
}

// Alt+Enter is F11 as Windows players know it: on the title the menu takes no Enter
// from it, until the Enter is let go and pressed again alone.
TEST_F(BindingsTest, AltEnterSwitchesFullScreenAsF11DoesAndIsNoEnterForTheGame) {
  menuSelection = 0;  // new game
  for (const int alt : {DIK_LMENU, DIK_RMENU}) {
    SCOPED_TRACE(alt);
    const bool start = fake::WindowFullscreen();
    fake::SetKey(alt, true);
    Turn();  // Alt is held at the poll
    fake::SetKey(DIK_RETURN, true);
    for (int frame = 0; frame < 3; ++frame) Turn();  // held: one switch
    EXPECT_EQ(fake::WindowFullscreen(), !start);
    EXPECT_EQ(Remembered().fullscreen, !start);
    EXPECT_EQ(gameState, STATE_TITLE);
    fake::SetKey(DIK_RETURN, false);
    fake::SetKey(alt, false);
    Turn();
    EXPECT_EQ(gameState, STATE_TITLE);
  }
  fake::SetKey(DIK_RETURN, true);  // Enter alone is the game's again
  Turn();
  EXPECT_EQ(gameState, STATE_GAME_INTRO);
}

TEST_F(BindingsTest, MMutesAndUnmutesInPlayAndIsRemembered) {
  gameState = STATE_PLAYING;
  const bool start = CurrentSettings().muted;
  fake::SetKey(DIK_M, true);
  Turn();
  fake::SetKey(DIK_M, false);
  EXPECT_EQ(fake::SoundMuted(), !start);
  EXPECT_EQ(Remembered().muted, !start);
  Turn();
  fake::SetKey(DIK_M, true);
  Turn();
  EXPECT_EQ(fake::SoundMuted(), start);
  EXPECT_EQ(Remembered().muted, start);
  EXPECT_FALSE(gamePaused);
}

// M answers on the screen: a speaker for two seconds after each switch, crossed out
// when the sound went off, then a small crossed one in the corner while it stays off.
TEST_F(BindingsTest, MShowsASpeakerAndASmallCrossedOneWhileMuted) {
  // White fills inside `plate`: the speaker's strokes.
  const auto strokesIn = [](const RECT& plate) {
    int strokes = 0;
    for (const auto& draw : fake::Draws()) {
      strokes += draw.kind == fake::DrawCall::Fill && draw.color == kHudInkWhite &&
                 draw.rect.left >= plate.left && draw.rect.right <= plate.right &&
                 draw.rect.top >= plate.top && draw.rect.bottom <= plate.bottom;
    }
    return strokes;
  };
  const bool start = CurrentSettings().muted;
  if (start) {  // from the sound on, whatever an earlier test left
    fake::SetKey(DIK_M, true);
    Turn();
    fake::SetKey(DIK_M, false);
    Turn();
    fake::SetTick(fake::Tick() + 5000);
  }
  Turn();
  fake::ClearDraws();
  Turn();
  EXPECT_EQ(strokesIn(kSoundSignPlate), 0);
  EXPECT_EQ(strokesIn(kHudMutePlate), 0);

  fake::SetKey(DIK_M, true);  // off
  fake::ClearDraws();
  Turn();
  fake::SetKey(DIK_M, false);
  const int crossed = strokesIn(kSoundSignPlate);
  EXPECT_GT(crossed, 0);
  EXPECT_EQ(strokesIn(kHudMutePlate), 0) << "the large one says it";
  fake::SetTick(fake::Tick() + 1800);
  fake::ClearDraws();
  Turn();
  EXPECT_EQ(strokesIn(kSoundSignPlate), crossed);
  fake::SetTick(fake::Tick() + 400);
  fake::ClearDraws();
  Turn();
  EXPECT_EQ(strokesIn(kSoundSignPlate), 0);
  EXPECT_EQ(strokesIn(kHudMutePlate), crossed) << "the same crossed speaker, small";

  fake::SetKey(DIK_M, true);  // on again: the speaker with its waves, none crossed
  fake::ClearDraws();
  Turn();
  fake::SetKey(DIK_M, false);
  EXPECT_GT(strokesIn(kSoundSignPlate), 0);
  EXPECT_NE(strokesIn(kSoundSignPlate), crossed);
  fake::SetTick(fake::Tick() + 2500);
  fake::ClearDraws();
  Turn();
  EXPECT_EQ(strokesIn(kSoundSignPlate), 0);
  EXPECT_EQ(strokesIn(kHudMutePlate), 0);
}

TEST_F(BindingsTest, SpaceThrowsAsFDoes) {
  gameState = STATE_PLAYING;
  fake::SetKey(DIK_SPACE, true);
  Turn();
  int flying = 0;
  for (const Pinecone& pinecone : pinecones) flying += pinecone.active ? 1 : 0;
  EXPECT_EQ(flying, 1);
}

TEST_F(BindingsTest, KeypadEnterChoosesAsEnterDoes) {
  menuSelection = 0;  // new game
  fake::SetKey(DIK_NUMPADENTER, true);
  Turn();
  EXPECT_EQ(gameState, STATE_GAME_INTRO);
}

// A press and release both between two frames: the next frame sees the key down
// once, and the one after sees it up, so the latch lets the next press act again.
TEST_F(BindingsTest, ATapInsideOneFrameActsOnce) {
  gameState = STATE_HELP;
  fake::SetKey(DIK_ESCAPE, true);
  fake::SetKey(DIK_ESCAPE, false);
  Turn();
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(fake::DestroyRequests(), 0);  // not also a quit from the title
  Turn();
  EXPECT_FALSE(keyLatchEscape);

  const int pad = fake::PlugController();
  menuSelection = 1;  // help
  fake::SetControllerButton(pad, platform::PadButton::Start, true);
  fake::SetControllerButton(pad, platform::PadButton::Start, false);
  Turn();
  EXPECT_EQ(gameState, STATE_HELP);
}

// F11 moves the frame under a resting pointer (the letterbox changes): the title's
// selection stays where it was, and only a real movement picks the sign beneath.
TEST_F(BindingsTest, F11UnderARestingPointerMovesNoSelection) {
  ASSERT_TRUE(fake::WindowFullscreen());
  menuSelection = 1;  // help
  Turn();
  fake::SetMouse(700, 270, false);  // onto "New game"
  Turn();
  ASSERT_EQ(menuSelection, 0);
  fake::SetKey(DIK_F11, true);
  Turn();
  fake::SetKey(DIK_F11, false);
  Turn();
  ASSERT_EQ(Mouse_Y(), 370);  // now over "Help", without moving
  EXPECT_EQ(menuSelection, 0);
  fake::SetMouse(701, 370, false);
  Turn();
  EXPECT_EQ(menuSelection, 1);
}

// A click pressed and let go between two frames chooses, once: a mouse player reaches
// help and comes back.
TEST_F(BindingsTest, AClickInsideOneFrameChooses) {
  fake::SetMouse(700, 370, true);  // on "Help"
  fake::SetMouse(700, 370, false);
  Turn();
  EXPECT_EQ(gameState, STATE_HELP);
  Turn();
  fake::SetMouse(600, 620, true);  // on help's "Back"
  fake::SetMouse(600, 620, false);
  Turn();
  EXPECT_EQ(gameState, STATE_TITLE);
  Turn();
  EXPECT_EQ(gameState, STATE_TITLE);
}

// Each key and controller input does one thing: it is one shell control, or it reads
// as game keys, never as the same key twice (A reads as F and as the keypad's Enter, so
// it throws in play and confirms where F is a letter).
TEST(BindingsTable, NoInputIsBoundTwice) {
  std::set<std::pair<bool, int>> controls;
  std::set<std::tuple<bool, int, int>> gameKeys;
  for (int i = 0; i < kBindingCount; ++i) {
    const Binding& b = kBindings[i];
    if (b.control == Control::GameKey) {
      EXPECT_TRUE(gameKeys.insert({b.pad, b.input, b.key}).second) << b.does;
    } else {
      EXPECT_TRUE(controls.insert({b.pad, b.input}).second) << b.does;
    }
  }
  for (const auto& [pad, input, key] : gameKeys) {
    EXPECT_EQ(controls.count({pad, input}), 0u) << "input " << input << " is a control and a key";
  }
}

}  // namespace
