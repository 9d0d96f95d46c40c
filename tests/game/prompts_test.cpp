// The prompts name the device the player used last: a key, a click, or a controller by
// its maker's layout, each key or button drawn as its glyph. Drawn over the cards, the
// death menu and the pause panel, so a controller player never reads a keyboard's keys.
#include "game/world/prompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/render/render.h"
#include "game/world/glyphs.h"
#include "shell/bindings.h"
#include "tests/game/running_game.h"

namespace {

using platform::PadButton;

// Whether `draws` hold a sprite of `glyph`'s cell from its sheet.
bool GlyphDrawn(const std::vector<fake::DrawCall>& draws, Glyph glyph) {
  const GlyphCell* cell = GlyphCellOf(glyph);
  if (!cell || !*cell->sheet) return false;
  for (const auto& draw : draws) {
    if (draw.kind == fake::DrawCall::Sprite && draw.object == *cell->sheet && draw.hasSource &&
        draw.source.left == cell->source.left && draw.source.top == cell->source.top &&
        draw.source.right == cell->source.right && draw.source.bottom == cell->source.bottom) {
      return true;
    }
  }
  return false;
}

bool TextDrawn(const std::vector<fake::DrawCall>& draws, const std::string& text) {
  for (const auto& draw : draws) {
    if (draw.kind == fake::DrawCall::Text && draw.name == text) return true;
  }
  return false;
}

class PromptsTest : public RunningGame {
 protected:
  // Whether the next frame draws `text`.
  bool DrawnNext(const std::string& text) {
    fake::ClearDraws();
    Frame();
    return TextDrawn(fake::Draws(), text);
  }
  // Whether the next frame draws `glyph`.
  bool GlyphNext(Glyph glyph) {
    fake::ClearDraws();
    Frame();
    return GlyphDrawn(fake::Draws(), glyph);
  }
  // Whether the next frame draws every glyph and every word of `line`, and `tail`.
  bool LineNext(const PromptLine& line, const char* tail = nullptr) {
    fake::ClearDraws();
    Frame();
    bool all = !tail || TextDrawn(fake::Draws(), tail);
    for (const PromptPart& part : line.parts) {
      if (part.glyph != Glyph::None) all = all && GlyphDrawn(fake::Draws(), part.glyph);
      if (part.words && part.words[0]) all = all && TextDrawn(fake::Draws(), part.words);
    }
    return all;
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
  // "Press [Cross] to begin": the PlayStation's cross, never the Enter key.
  EXPECT_TRUE(GlyphNext(Glyph::PlayStationCross));
  EXPECT_TRUE(LineNext(PromptsFor(PlayerDevice::PlayStation).goOn, "to begin"));
  EXPECT_FALSE(GlyphNext(Glyph::KeyEnter));
  PadTap(pad, PadButton::South);  // Cross goes on from a card
  EXPECT_EQ(gameState, STATE_LEVEL_INTRO);
  EXPECT_TRUE(LineNext(PromptsFor(PlayerDevice::PlayStation).goOn, "to start"));
  EXPECT_TRUE(LineNext(PromptsFor(PlayerDevice::PlayStation).throwLine));
  EXPECT_TRUE(GlyphNext(Glyph::PlayStationCircle));
  EXPECT_FALSE(LineNext(PromptsFor(PlayerDevice::Keyboard).throwLine));
  Press(DIK_ESCAPE);  // back to the title, by the keyboard

  ToPlay(2);
  Frame();
  lakeHealth = 0;
  Frame();
  ASSERT_EQ(gameState, STATE_LAKE_DEATH);
  EXPECT_TRUE(LineNext(PromptsFor(PlayerDevice::Keyboard).deathLine));
  PadTap(pad, PadButton::North);  // a button the death menu ignores
  EXPECT_TRUE(LineNext(PromptsFor(PlayerDevice::PlayStation).deathLine));
  EXPECT_TRUE(GlyphNext(Glyph::PlayStationSquare));  // try again
  EXPECT_FALSE(LineNext(PromptsFor(PlayerDevice::Keyboard).deathLine));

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
  EXPECT_TRUE(GlyphNext(Glyph::NintendoPlus));
  EXPECT_TRUE(GlyphNext(Glyph::NintendoMinus));
  EXPECT_TRUE(DrawnNext("play on"));
  EXPECT_TRUE(DrawnNext("back to the title"));
  Press(DIK_P);
  Press(DIK_P);
  ASSERT_TRUE(gamePaused);
  EXPECT_TRUE(LineNext(PromptsFor(PlayerDevice::Keyboard).pauseLines[0]));
  EXPECT_TRUE(GlyphNext(Glyph::KeyP));
  EXPECT_FALSE(GlyphNext(Glyph::NintendoPlus));
}

// What each glyph is: the device it belongs to, and the key or controller input it
// shows (SDL reads a Nintendo pad by its labels, so its A is the South input). The
// mouse's click is none of them.
struct GlyphInput {
  Glyph glyph;
  PlayerDevice device;
  bool pad;
  int input;
};
constexpr int kClick = -1;
constexpr int In(PadInput input) { return static_cast<int>(input); }
const GlyphInput kGlyphInputs[] = {
    {Glyph::KeyEnter, PlayerDevice::Keyboard, false, DIK_RETURN},
    {Glyph::KeyEsc, PlayerDevice::Keyboard, false, DIK_ESCAPE},
    {Glyph::KeySpace, PlayerDevice::Keyboard, false, DIK_SPACE},
    {Glyph::KeyRightCtrl, PlayerDevice::Keyboard, false, DIK_RCONTROL},
    {Glyph::KeyF11, PlayerDevice::Keyboard, false, DIK_F11},
    {Glyph::KeyP, PlayerDevice::Keyboard, false, DIK_P},
    {Glyph::KeyR, PlayerDevice::Keyboard, false, DIK_R},
    {Glyph::KeyF, PlayerDevice::Keyboard, false, DIK_F},
    {Glyph::KeyM, PlayerDevice::Keyboard, false, DIK_M},
    {Glyph::KeyUp, PlayerDevice::Keyboard, false, DIK_UP},
    {Glyph::KeyDown, PlayerDevice::Keyboard, false, DIK_DOWN},
    {Glyph::KeyLeft, PlayerDevice::Keyboard, false, DIK_LEFT},
    {Glyph::KeyRight, PlayerDevice::Keyboard, false, DIK_RIGHT},
    {Glyph::MouseClick, PlayerDevice::Mouse, false, kClick},
    {Glyph::XboxA, PlayerDevice::Xbox, true, In(PadInput::South)},
    {Glyph::XboxB, PlayerDevice::Xbox, true, In(PadInput::East)},
    {Glyph::XboxX, PlayerDevice::Xbox, true, In(PadInput::West)},
    {Glyph::XboxY, PlayerDevice::Xbox, true, In(PadInput::North)},
    {Glyph::XboxMenu, PlayerDevice::Xbox, true, In(PadInput::Start)},
    {Glyph::XboxView, PlayerDevice::Xbox, true, In(PadInput::Back)},
    {Glyph::PlayStationCross, PlayerDevice::PlayStation, true, In(PadInput::South)},
    {Glyph::PlayStationCircle, PlayerDevice::PlayStation, true, In(PadInput::East)},
    {Glyph::PlayStationSquare, PlayerDevice::PlayStation, true, In(PadInput::West)},
    {Glyph::PlayStationTriangle, PlayerDevice::PlayStation, true, In(PadInput::North)},
    {Glyph::PlayStationOptions, PlayerDevice::PlayStation, true, In(PadInput::Start)},
    {Glyph::PlayStationShare, PlayerDevice::PlayStation, true, In(PadInput::Back)},
    {Glyph::NintendoA, PlayerDevice::Nintendo, true, In(PadInput::South)},
    {Glyph::NintendoB, PlayerDevice::Nintendo, true, In(PadInput::East)},
    {Glyph::NintendoX, PlayerDevice::Nintendo, true, In(PadInput::West)},
    {Glyph::NintendoY, PlayerDevice::Nintendo, true, In(PadInput::North)},
    {Glyph::NintendoPlus, PlayerDevice::Nintendo, true, In(PadInput::Start)},
    {Glyph::NintendoMinus, PlayerDevice::Nintendo, true, In(PadInput::Back)},
    {Glyph::PadSouth, PlayerDevice::Controller, true, In(PadInput::South)},
    {Glyph::PadEast, PlayerDevice::Controller, true, In(PadInput::East)},
    {Glyph::PadWest, PlayerDevice::Controller, true, In(PadInput::West)},
    {Glyph::PadNorth, PlayerDevice::Controller, true, In(PadInput::North)},
    {Glyph::PadStart, PlayerDevice::Controller, true, In(PadInput::Start)},
    {Glyph::PadBack, PlayerDevice::Controller, true, In(PadInput::Back)},
};

const GlyphInput* InputOf(Glyph glyph) {
  for (const GlyphInput& g : kGlyphInputs) {
    if (g.glyph == glyph) return &g;
  }
  return nullptr;
}

// The keys the game reads `glyph`'s key or input as, by the controls table.
std::set<int> ActsAs(const GlyphInput& g) {
  std::set<int> keys;
  for (int i = 0; i < kBindingCount; ++i) {
    const Binding& b = kBindings[i];
    if (b.control == Control::GameKey && b.pad == g.pad && b.input == g.input) keys.insert(b.key);
  }
  return keys;
}

// What each prompt asks for, as the keys that do it: every glyph of the prompt (or, where
// a prompt names several actions, the glyph in that place) must read as one of them.
using Keys = std::set<int>;
const Keys kConfirm = {DIK_RETURN, DIK_NUMPADENTER};
const Keys kEscape = {DIK_ESCAPE};
struct PromptRole {
  const char* name;
  std::function<const PromptLine&(const DevicePrompts&)> line;
  std::vector<Keys> byPlace;  // one for all the glyphs, or one per glyph in order
};
const PromptRole kRoles[] = {
    {"pause: play on",
     [](const DevicePrompts& p) -> const PromptLine& { return p.pauseLines[0]; },
     {{DIK_RETURN, DIK_P}}},
    {"pause: title",
     [](const DevicePrompts& p) -> const PromptLine& { return p.pauseLines[1]; },
     {kEscape}},
    {"quit: yes",
     [](const DevicePrompts& p) -> const PromptLine& { return p.quitLines[0]; },
     {{DIK_RETURN, DIK_NUMPADENTER, DIK_F}}},
    {"quit: no",
     [](const DevicePrompts& p) -> const PromptLine& { return p.quitLines[1]; },
     {{DIK_ESCAPE, DIK_RCONTROL}}},
    {"death menu",
     [](const DevicePrompts& p) -> const PromptLine& { return p.deathLine; },
     {kConfirm, {DIK_R}, kEscape}},
    {"a card: go on",
     [](const DevicePrompts& p) -> const PromptLine& { return p.goOn; },
     {kConfirm}},
    {"help: back",
     [](const DevicePrompts& p) -> const PromptLine& { return p.back; },
     {{DIK_RETURN, DIK_ESCAPE}}},
    {"tally: go on",
     [](const DevicePrompts& p) -> const PromptLine& { return p.tallyLine; },
     {kConfirm}},
    {"initials",
     [](const DevicePrompts& p) -> const PromptLine& { return p.initialsLine; },
     {kConfirm, kEscape}},
    {"throw",
     [](const DevicePrompts& p) -> const PromptLine& { return p.throwLine; },
     {{DIK_F, DIK_RCONTROL}}},
};

// Each device's prompts show that device's glyphs (the mouse's: a click, or keys where
// only keys will do), and each glyph is a key or button that does what its prompt says.
TEST(PromptGlyphs, EachDeviceShowsItsOwnButtonsForWhatTheyDo) {
  for (int d = 0; d < kPlayerDeviceCount; ++d) {
    const auto device = static_cast<PlayerDevice>(d);
    const DevicePrompts& prompts = PromptsFor(device);
    for (const PromptRole& role : kRoles) {
      SCOPED_TRACE(std::string(role.name) + ", device " + std::to_string(d));
      int place = 0;
      for (const PromptPart& part : role.line(prompts).parts) {
        if (part.glyph == Glyph::None) continue;
        const GlyphInput* g = InputOf(part.glyph);
        ASSERT_NE(g, nullptr) << "glyph " << static_cast<int>(part.glyph);
        const size_t index = role.byPlace.size() == 1 ? 0 : static_cast<size_t>(place);
        ASSERT_LT(index, role.byPlace.size()) << "more glyphs than actions";
        const Keys& wanted = role.byPlace[index];
        ++place;
        if (g->device == PlayerDevice::Mouse) {
          EXPECT_EQ(device, PlayerDevice::Mouse) << "a click is the mouse's";
          continue;  // a click on the line itself does it
        }
        const bool keysForMouse =
            device == PlayerDevice::Mouse && g->device == PlayerDevice::Keyboard;
        EXPECT_TRUE(g->device == device || keysForMouse)
            << "glyph " << static_cast<int>(part.glyph);
        bool does = false;
        for (int key : ActsAs(*g)) does = does || wanted.count(key) > 0;
        EXPECT_TRUE(does) << "glyph " << static_cast<int>(part.glyph) << " does not do it";
      }
      // A click or a tap acts on the button or line itself: words say so.
      const bool pointed = device == PlayerDevice::Mouse || device == PlayerDevice::Touch;
      if (role.byPlace.size() > 1 && !pointed) {
        EXPECT_EQ(place, static_cast<int>(role.byPlace.size())) << "a glyph for each action";
      }
    }
  }
}

// Every glyph has its own cell, the one its place in the table names, on a sheet the
// game loads, and is as tall as the text.
TEST(PromptGlyphs, EveryGlyphHasItsCell) {
  EXPECT_EQ(GlyphCellOf(Glyph::None), nullptr);
  for (const GlyphInput& g : kGlyphInputs) {
    SCOPED_TRACE(static_cast<int>(g.glyph));
    const GlyphCell* cell = GlyphCellOf(g.glyph);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->glyph, g.glyph);
    EXPECT_NE(cell->sheet, nullptr);
    EXPECT_EQ(cell->source.bottom - cell->source.top, kGlyphHeight);
    EXPECT_GT(cell->source.right - cell->source.left, 0);
  }
  EXPECT_EQ(sizeof kGlyphInputs / sizeof kGlyphInputs[0], static_cast<size_t>(kGlyphCount - 1));
}

}  // namespace
