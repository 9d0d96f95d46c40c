// The options screen on the test machine: reached from the title's Options sign, every
// row changed by the keyboard, a controller and the mouse alike, each change at once
// (the mix's volumes, the frame-rate line, the prompts), and the ways back.
#include "game/world/options.h"

#include <gtest/gtest.h>

#include <string>

#include "game/world/difficulty.h"
#include "game/world/prompts.h"
#include "tests/game/running_game.h"

namespace {

using platform::PadAxis;
using platform::PadButton;

constexpr int16_t kStickFullLeft = -32768;

// One thing a player does, down for a frame and let go in the next.
struct Gesture {
  enum Kind { Key, Button, StickLeft, Click, Move } kind;
  int code;  // the key or the PadButton
  int x;     // the pointer's place
  int y;
};

Gesture KeyTap(int key) { return {Gesture::Key, key, 0, 0}; }
Gesture PadTap(PadButton button) { return {Gesture::Button, static_cast<int>(button), 0, 0}; }
Gesture Stick() { return {Gesture::StickLeft, 0, 0, 0}; }

// Points of the screen, from where the game lays its rows out.
int RowMiddle(int32_t row) { return OptionsRowTop(row) + kOptionsRowHeight / 2; }
constexpr int kIntoValue = 12;  // from a value's outer edge into it
Gesture ClickLeftOf(int32_t row) {
  return {Gesture::Click, 0, kOptionsValueLeft + kIntoValue, RowMiddle(row)};
}
Gesture ClickRightOf(int32_t row) {
  return {Gesture::Click, 0, kOptionsValueRight - kIntoValue, RowMiddle(row)};
}
Gesture ClickName(int32_t row) {
  return {Gesture::Click, 0, kOptionsNameLeft + kIntoValue, RowMiddle(row)};
}
Gesture MoveOnto(int32_t row) { return {Gesture::Move, 0, kOptionsNameLeft, RowMiddle(row)}; }

// What the screen leaves: the options, the row and the state.
struct Seen {
  int32_t music;
  int32_t effects;
  bool switchAsked;
  Difficulty chosen;
  bool frameRate;
  PromptStyle prompts;
  int32_t row;
  int32_t state;
  HudStyle hud;
};

bool operator==(const Seen& a, const Seen& b) {
  return a.music == b.music && a.effects == b.effects && a.switchAsked == b.switchAsked &&
         a.chosen == b.chosen && a.frameRate == b.frameRate && a.prompts == b.prompts &&
         a.row == b.row && a.state == b.state && a.hud == b.hud;
}

std::ostream& operator<<(std::ostream& out, const Seen& s) {
  return out << "music " << s.music << ", effects " << s.effects << ", switch " << s.switchAsked
             << ", difficulty " << s.chosen << ", fps " << s.frameRate << ", prompts "
             << static_cast<int>(s.prompts) << ", row " << s.row << ", state " << s.state
             << ", hud " << static_cast<int>(s.hud);
}

Seen Now() {
  return {musicVolume,      effectsVolume,  fullscreenSwitchAsked,
          difficulty,       frameRateShown, promptStyle,
          optionsSelection, gameState,      hudStyle};
}

class OptionsTest : public RunningGame {
 protected:
  void SetUp() override {
    RunningGame::SetUp();
    StartGame();
    pad_ = fake::PlugController();
  }
  void TearDown() override {
    fake::SetMouse(0, 0, false);
    Poll_Mouse();
    RunningGame::TearDown();
  }

  // From the title to the options screen, as a player goes: down to its sign, Enter.
  void OpenOptions() {
    ASSERT_EQ(gameState, STATE_TITLE);
    for (int i = 0; i < 3; ++i) Press(DIK_DOWN);
    Press(DIK_RETURN);
    ASSERT_EQ(gameState, STATE_OPTIONS);
  }

  void Do(const Gesture& g) {
    switch (g.kind) {
      case Gesture::Key:
        Press(g.code);
        return;
      case Gesture::Button:
        fake::SetControllerButton(pad_, static_cast<PadButton>(g.code), true);
        Frame();
        fake::SetControllerButton(pad_, static_cast<PadButton>(g.code), false);
        Frame();
        return;
      case Gesture::StickLeft:
        fake::SetControllerAxis(pad_, PadAxis::LeftX, kStickFullLeft);
        Frame();
        fake::SetControllerAxis(pad_, PadAxis::LeftX, 0);
        Frame();
        return;
      case Gesture::Click:
        fake::SetMouse(g.x, g.y, true);
        Frame();
        fake::SetMouse(g.x, g.y, false);
        Frame();
        return;
      case Gesture::Move:
        fake::SetMouse(g.x, g.y, false);
        Frame();
        return;
    }
  }

  int pad_ = 0;
};

// From the middle of every scale: music and effects at 50 %, Normal, the frame rate
// shown, automatic prompts, the classic HUD (as the fixture chose), full screen not yet
// asked.
TEST_F(OptionsTest, EveryRowChangesByKeyboardControllerAndMouse) {
  const Seen start = {50,
                      50,
                      false,
                      kNormal,
                      true,
                      PromptStyle::Automatic,
                      kRowMusic,
                      STATE_OPTIONS,
                      HudStyle::Classic};
  struct Case {
    const char* what;
    int32_t row;
    Gesture gesture;
    Seen after;  // start, with what changed
  };
  auto with = [&](auto change) {
    Seen s = start;
    change(s);
    return s;
  };
  const Case cases[] = {
      {"Right, music", kRowMusic, KeyTap(DIK_RIGHT), with([](Seen& s) { s.music = 60; })},
      {"Left, effects", kRowEffects, KeyTap(DIK_LEFT),
       with([](Seen& s) { s.effects = 40, s.row = kRowEffects; })},
      {"Enter, effects", kRowEffects, KeyTap(DIK_RETURN),
       with([](Seen& s) { s.effects = 60, s.row = kRowEffects; })},
      {"Right, display", kRowFullscreen, KeyTap(DIK_RIGHT),
       with([](Seen& s) { s.switchAsked = true, s.row = kRowFullscreen; })},
      {"Right, difficulty", kRowDifficulty, KeyTap(DIK_RIGHT),
       with([](Seen& s) { s.chosen = kClassic, s.row = kRowDifficulty; })},
      {"Enter, frame rate", kRowFrameRate, KeyTap(DIK_RETURN),
       with([](Seen& s) { s.frameRate = false, s.row = kRowFrameRate; })},
      {"Left, prompts: round to the last", kRowPrompts, KeyTap(DIK_LEFT),
       with([](Seen& s) { s.prompts = PromptStyle::Controller, s.row = kRowPrompts; })},
      {"Down", kRowMusic, KeyTap(DIK_DOWN), with([](Seen& s) { s.row = kRowEffects; })},
      {"Up from Back", kRowBack, KeyTap(DIK_UP), with([](Seen& s) { s.row = kRowHud; })},
      {"Right, HUD", kRowHud, KeyTap(DIK_RIGHT),
       with([](Seen& s) { s.hud = HudStyle::Designed, s.row = kRowHud; })},
      {"Enter, HUD: round", kRowHud, KeyTap(DIK_RETURN),
       with([](Seen& s) { s.hud = HudStyle::Designed, s.row = kRowHud; })},
      {"Escape", kRowMusic, KeyTap(DIK_ESCAPE), with([](Seen& s) { s.state = STATE_TITLE; })},
      {"Enter on Back", kRowBack, KeyTap(DIK_RETURN),
       with([](Seen& s) { s.row = kRowBack, s.state = STATE_TITLE; })},

      {"pad right, music", kRowMusic, PadTap(PadButton::DpadRight),
       with([](Seen& s) { s.music = 60; })},
      {"pad A, music", kRowMusic, PadTap(PadButton::South), with([](Seen& s) { s.music = 60; })},
      {"stick left, difficulty", kRowDifficulty, Stick(),
       with([](Seen& s) { s.chosen = kRelaxed, s.row = kRowDifficulty; })},
      {"pad A, prompts", kRowPrompts, PadTap(PadButton::South),
       with([](Seen& s) { s.prompts = PromptStyle::Keyboard, s.row = kRowPrompts; })},
      {"pad left, display", kRowFullscreen, PadTap(PadButton::DpadLeft),
       with([](Seen& s) { s.switchAsked = true, s.row = kRowFullscreen; })},
      {"pad down", kRowFrameRate, PadTap(PadButton::DpadDown),
       with([](Seen& s) { s.row = kRowPrompts; })},
      {"pad B", kRowEffects, PadTap(PadButton::East),
       with([](Seen& s) { s.row = kRowEffects, s.state = STATE_TITLE; })},
      {"pad Back", kRowEffects, PadTap(PadButton::Back),
       with([](Seen& s) { s.row = kRowEffects, s.state = STATE_TITLE; })},
      {"pad Start on Back", kRowBack, PadTap(PadButton::Start),
       with([](Seen& s) { s.row = kRowBack, s.state = STATE_TITLE; })},

      {"click right half, music", kRowBack, ClickRightOf(kRowMusic),
       with([](Seen& s) { s.music = 60; })},
      {"click left half, effects", kRowMusic, ClickLeftOf(kRowEffects),
       with([](Seen& s) { s.effects = 40, s.row = kRowEffects; })},
      {"click left half, frame rate", kRowMusic, ClickLeftOf(kRowFrameRate),
       with([](Seen& s) { s.frameRate = false, s.row = kRowFrameRate; })},
      {"click right half, prompts", kRowMusic, ClickRightOf(kRowPrompts),
       with([](Seen& s) { s.prompts = PromptStyle::Keyboard, s.row = kRowPrompts; })},
      {"click left half, HUD", kRowMusic, ClickLeftOf(kRowHud),
       with([](Seen& s) { s.hud = HudStyle::Designed, s.row = kRowHud; })},
      {"click a row's name: selects only", kRowMusic, ClickName(kRowDifficulty),
       with([](Seen& s) { s.row = kRowDifficulty; })},
      {"click Back", kRowMusic, ClickName(kRowBack),
       with([](Seen& s) { s.row = kRowBack, s.state = STATE_TITLE; })},
      {"move onto a row", kRowMusic, MoveOnto(kRowFrameRate),
       with([](Seen& s) { s.row = kRowFrameRate; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    OpenOptions();
    musicVolume = effectsVolume = 50;
    difficulty = kNormal;
    optionsSelection = c.row;
    fake::ClearSoundCalls();
    Do(c.gesture);
    EXPECT_EQ(Now(), c.after);
    // The mix follows the volumes at once, and only when one changed.
    const bool heard = c.after.music != start.music || c.after.effects != start.effects;
    EXPECT_EQ(fake::SoundVolumes().music, heard ? c.after.music : kFullVolume);
    EXPECT_EQ(fake::SoundVolumes().effects, heard ? c.after.effects : kFullVolume);
  }
}

// The voices have a row of their own, between the effects and the display: its steps
// move the voices' volume and the mix's voices group, and nothing else.
TEST_F(OptionsTest, TheVoicesRowStepsTheVoicesAlone) {
  OpenOptions();
  Press(DIK_DOWN);
  Press(DIK_DOWN);
  ASSERT_EQ(optionsSelection, kRowVoices);
  Press(DIK_LEFT);
  EXPECT_EQ(voicesVolume, 90);
  EXPECT_EQ(fake::SoundVolumes().voices, 90);
  Do(ClickLeftOf(kRowVoices));
  EXPECT_EQ(voicesVolume, 80);
  EXPECT_EQ(fake::SoundVolumes().voices, 80);
  EXPECT_EQ(fake::SoundVolumes().music, kFullVolume);
  EXPECT_EQ(fake::SoundVolumes().effects, kFullVolume);
  EXPECT_EQ(musicVolume, kFullVolume);
  EXPECT_EQ(effectsVolume, kFullVolume);
  Press(DIK_DOWN);
  EXPECT_EQ(optionsSelection, kRowFullscreen);
}

// A scale stops at its ends under Left and Right; Enter goes round it.
TEST_F(OptionsTest, ScalesStopAtTheirEndsAndEnterGoesRound) {
  OpenOptions();
  for (int i = 0; i < 12; ++i) Press(DIK_RIGHT);
  EXPECT_EQ(musicVolume, 100);
  Press(DIK_RETURN);
  EXPECT_EQ(musicVolume, 0);
  Press(DIK_LEFT);
  EXPECT_EQ(musicVolume, 0);
  // A held key steps once.
  for (int i = 0; i < 5; ++i) Frame({DIK_RIGHT});
  EXPECT_EQ(musicVolume, 10);
  EXPECT_EQ(fake::SoundVolumes().music, 10);
  EXPECT_EQ(fake::SoundVolumes().effects, 100);
}

// The effects' step plays the move cue at the new level; the music's plays nothing over
// the title music, which goes on.
TEST_F(OptionsTest, AnEffectsStepIsHeardAndTheTitleMusicPlaysOn) {
  OpenOptions();
  fake::ClearSoundCalls();
  Press(DIK_LEFT);  // music
  EXPECT_TRUE(fake::SoundCalls().empty());
  EXPECT_TRUE(fake::IsPlaying(titleMusic));
  Press(DIK_DOWN);
  fake::ClearSoundCalls();
  Press(DIK_LEFT);  // effects
  ASSERT_FALSE(fake::SoundCalls().empty());
  EXPECT_EQ(fake::SoundCalls().back().clip, menuMoveSound);
  EXPECT_EQ(fake::SoundCalls().back().op, fake::SoundCall::Play);
  EXPECT_TRUE(fake::IsPlaying(titleMusic));
}

// The Enter that chose the sign (the other Enter too, which reads as Return) changes
// nothing on the options screen, and the Escape that leaves does not quit the title.
TEST_F(OptionsTest, ThePressesThatEnterAndLeaveDoNothingMore) {
  for (int i = 0; i < 3; ++i) Press(DIK_DOWN);
  for (int i = 0; i < 3; ++i) Frame({DIK_NUMPADENTER});
  EXPECT_EQ(gameState, STATE_OPTIONS);
  EXPECT_EQ(musicVolume, 100);
  Frame({DIK_ESCAPE});
  Frame({DIK_ESCAPE});
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(fake::DestroyRequests(), 0);
}

// What the player sees at once: the frame-rate line goes, the prompts name the fixed
// device whatever was used last, and each row shows its value.
TEST_F(OptionsTest, ChangesAreSeenAtOnce) {
  OpenOptions();
  auto drawn = [](const std::string& text) {
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Text && draw.name == text) return true;
    }
    return false;
  };
  auto fpsShown = [] {
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Text && draw.name.rfind("FPS: ", 0) == 0) return true;
    }
    return false;
  };
  fake::ClearDraws();
  Frame();
  EXPECT_TRUE(fpsShown());
  EXPECT_TRUE(drawn("100 %"));
  EXPECT_TRUE(drawn("Shown"));
  EXPECT_TRUE(drawn("Automatic"));
  EXPECT_TRUE(drawn(CurrentBalance().shown));

  optionsSelection = kRowFrameRate;
  Press(DIK_RIGHT);
  fake::ClearDraws();
  Frame();
  EXPECT_FALSE(fpsShown());
  EXPECT_TRUE(drawn("Hidden"));

  Press(DIK_DOWN);
  Press(DIK_RIGHT);
  Press(DIK_RIGHT);  // Xbox
  EXPECT_EQ(&CurrentPrompts(), &PromptsFor(PlayerDevice::Xbox));
  Press(DIK_ESCAPE);  // a key, yet the prompts stay the pad's
  EXPECT_EQ(LastDeviceUsed(), PlayerDevice::Keyboard);
  EXPECT_EQ(&CurrentPrompts(), &PromptsFor(PlayerDevice::Xbox));
  fake::ClearDraws();
  Frame();
  EXPECT_FALSE(fpsShown()) << "hidden on the title too";
}

// Every row, its band and its value's halves, lies inside the panel's sheet with room
// for one row more below the last, and the rows do not overlap.
TEST(OptionsLayout, EveryRowAndOneMoreFitThePanel) {
  constexpr int32_t kSheetInset = 16;  // the panel's wooden frame and a margin
  const RECT sheet = {kOptionsPanel.left + kSheetInset, kOptionsPanel.top + kSheetInset,
                      kOptionsPanel.right - kSheetInset, kOptionsPanel.bottom - kSheetInset};
  for (int32_t row = 0; row <= kOptionsRowCount; ++row) {  // one past Back: the room to spare
    SCOPED_TRACE(row);
    const RECT band = OptionsRowBand(row);
    EXPECT_GE(band.left, sheet.left);
    EXPECT_LE(band.right, sheet.right);
    EXPECT_GT(band.top, kOptionsRuleTop);
    EXPECT_LE(band.bottom, sheet.bottom);
    if (row > 0) {
      EXPECT_GE(band.top, OptionsRowBand(row - 1).bottom);
    }
  }
  EXPECT_GE(kOptionsPanel.top, 0);
  EXPECT_LE(kOptionsPanel.bottom, kScreenHeight);
}

}  // namespace
