// A whole game started with a controller alone, through SDL: a virtual pad (SDL's
// own stand-in for a real one) plugged in after start-up chooses New Game on the
// title, reads its own button on the intro card, goes through the intros with Start
// and throws a pinecone with A.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/steps.h"
#include "game/game.h"
#include "game/render/render.h"
#include "game/world/prompts.h"
#include "game/world/screen_values.h"
#include "media/sdl/frame_access.h"
#include "shell/bindings.h"

namespace {

constexpr int kMaxPending = 1000;
constexpr int kFramesToSettle = 3;  // frames with the pad as it is, so the game sees it

class ControllerGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The dummy video driver gives no window the focus, and SDL drops pad input then.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    config_ = testing::TempDir() + "pinefall_controller_XXXXXX";
    ASSERT_NE(mkdtemp(config_.data()), nullptr);
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    savedLog_ = std::cerr.rdbuf(log_.rdbuf());
    window_ = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(Init_Direct3D(window_, kScreenWidth, kScreenHeight), 1);
    ASSERT_EQ(Init_DirectSound(window_), 1);
    ASSERT_EQ(Init_DirectInput(window_), 1);
    ASSERT_EQ(Init_Mouse(window_), 1);
    ASSERT_EQ(Init_Keyboard(window_), 1);
    InstallBindings();
    ASSERT_EQ(Game_Init(window_), 1) << log_.str();
    ASSERT_EQ(gameState, STATE_TITLE);

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
  }

  void TearDown() override {
    if (pad_) SDL_JoystickClose(pad_);
    // The world as a death screen leaves it (nothing in flight, nobody shown), so the
    // next test in this process draws only what it places itself.
    gameState = PlayerDeath_Step();
    menuCursor.active = false;
    Release(spriteHandler);
    spriteHandler = nullptr;
    Release(device);
    device = nullptr;
    Release(direct3d);
    direct3d = nullptr;
    Kill_Keyboard();
    Kill_Mouse();
    Release(directInput);
    directInput = nullptr;
    Game_End(window_);
    std::cerr.rdbuf(savedLog_);
    std::error_code ignored;
    std::filesystem::remove_all(config_, ignored);
  }

  // Frames as the shell runs them: the messages first, then the game.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      for (int m = 0; m < kMaxPending && PeekMessage() != Message::None; ++m) {
      }
      Game_Run(window_);
    }
  }

  // A press of one button: down until the game has seen it, then up again.
  void Tap(SDL_GameControllerButton button) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, button, SDL_PRESSED), 0);
    Frames(kFramesToSettle);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, button, SDL_RELEASED), 0);
    Frames(kFramesToSettle);
  }

  Window* window_ = nullptr;
  SDL_Joystick* pad_ = nullptr;
  std::string config_;
  std::ostringstream log_;
  std::streambuf* savedLog_ = nullptr;
};

// The card's green tag, and the pale ink the game writes its words in.
constexpr RECT kIntroTag = {350, 628, 674, 668};
constexpr uint32_t kPaleInk = 0xE4;  // each of red, green and blue at least this

// How far the pale words on the intro card's tag reach across, in the frame shown.
// The frame is saved beside the tests, for a player's eye.
int TagWordsWidth(const std::string& saveAs) {
  std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight);
  if (!ReadBackBuffer(device, pixels.data())) return -1;
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (shot) {
    SDL_SaveBMP(shot, (testing::TempDir() + saveAs).c_str());
    SDL_FreeSurface(shot);
  }
  int left = kIntroTag.right;
  int right = kIntroTag.left;
  for (int y = kIntroTag.top; y < kIntroTag.bottom; ++y) {
    for (int x = kIntroTag.left; x < kIntroTag.right; ++x) {
      const uint32_t p = pixels[y * kScreenWidth + x];
      if ((p >> 16 & 0xFF) >= kPaleInk && (p >> 8 & 0xFF) >= kPaleInk && (p & 0xFF) >= kPaleInk) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
      }
    }
  }
  return right > left ? right - left : 0;
}

int ActivePinecones() {
  int active = 0;
  for (const Pinecone& cone : pinecones) active += cone.active ? 1 : 0;
  return active;
}

TEST_F(ControllerGameTest, StartChoosesNewGameAndAThrowsAPinecone) {
  Frames(kFramesToSettle);
  ASSERT_EQ(menuSelection, 0);  // new game
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(gameState, STATE_GAME_INTRO);
  // The card shows the pad's button, not the keyboard's key: the words and the glyph
  // on its tag ("Press", the pad's lower button, "to begin") are as wide as the pad's
  // line, and narrower than the line with the Enter key.
  EXPECT_EQ(LastDeviceUsed(), PlayerDevice::Controller);
  const int padWords = TagWordsWidth("pinefall-intro-pad.bmp");
  const int expected = PromptLineWidth(PromptsFor(PlayerDevice::Controller).goOn, "to begin");
  EXPECT_NEAR(padWords, expected, 4);
  EXPECT_LT(padWords + 10, PromptLineWidth(PromptsFor(PlayerDevice::Keyboard).goOn, "to begin"));
  Tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(gameState, STATE_LEVEL_INTRO);
  Tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(gameState, STATE_PLAYING);

  EXPECT_EQ(ActivePinecones(), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
  Frames(1);
  EXPECT_EQ(ActivePinecones(), 1);
  Frames(kFramesToSettle);  // held: still the one
  EXPECT_EQ(ActivePinecones(), 1);
}

// The frame shown now, saved beside the tests for a player's eye; empty when it
// cannot be read.
std::vector<uint32_t> Shot(const std::string& saveAs) {
  std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight);
  if (!ReadBackBuffer(device, pixels.data())) return {};
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(
      pixels.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, SDL_PIXELFORMAT_ARGB8888);
  if (shot) {
    SDL_SaveBMP(shot, (testing::TempDir() + saveAs).c_str());
    SDL_FreeSurface(shot);
  }
  return pixels;
}

// How many pixels inside `area` are within a few steps of `rgb` (0xRRGGBB) in each of
// red, green and blue.
int PixelsNear(const std::vector<uint32_t>& pixels, const RECT& area, uint32_t rgb) {
  constexpr int kNear = 10;
  int count = 0;
  for (int y = area.top; y < area.bottom && !pixels.empty(); ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const uint32_t p = pixels[y * kScreenWidth + x];
      bool near = true;
      for (int shift : {16, 8, 0}) {
        near = near && std::abs(static_cast<int>(p >> shift & 0xFF) -
                                static_cast<int>(rgb >> shift & 0xFF)) <= kNear;
      }
      count += near ? 1 : 0;
    }
  }
  return count;
}

// A pad SDL knows by its maker (from its USB ids) shows its own buttons: its lower face
// button on the intro card's tag, in that maker's colour, and its menu buttons on the
// pause panel. The frames are saved for a player's eye.
TEST_F(ControllerGameTest, AKnownPadShowsItsOwnButtons) {
  struct Maker {
    const char* name;
    uint16_t vendor;
    uint16_t product;
    PlayerDevice kind;
    uint32_t southInk;  // the colour its lower face button is marked in
  };
  const Maker kMakers[] = {
      {"xbox", 0x045e, 0x02ea, PlayerDevice::Xbox, 0x60C040},                // a green A
      {"playstation", 0x054c, 0x09cc, PlayerDevice::PlayStation, 0x80A0F0},  // a blue cross
  };
  constexpr RECT kPanelLines = {440, 356, 466, 446};  // where each line's glyph stands
  for (const Maker& maker : kMakers) {
    SCOPED_TRACE(maker.name);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.vendor_id = maker.vendor;
    desc.product_id = maker.product;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_GameController* opened = SDL_GameControllerOpen(index);
    ASSERT_NE(opened, nullptr) << SDL_GetError();
    SDL_Joystick* pad = SDL_GameControllerGetJoystick(opened);
    const auto tap = [&](SDL_GameControllerButton button) {
      ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED), 0);
      Frames(kFramesToSettle);
      ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED), 0);
      Frames(kFramesToSettle);
    };

    Frames(kFramesToSettle);
    menuSelection = 0;
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(gameState, STATE_GAME_INTRO);
    EXPECT_EQ(LastDeviceUsed(), maker.kind);
    const std::vector<uint32_t> card = Shot(std::string("pinefall-intro-") + maker.name + ".bmp");
    EXPECT_GT(PixelsNear(card, kIntroTag, maker.southInk), 8) << "its lower button on the tag";
    tap(SDL_CONTROLLER_BUTTON_START);
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_EQ(gameState, STATE_PLAYING);
    tap(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(gamePaused);
    // The panel's lines: its menu buttons, dark on the parchment, and no keycap.
    const std::vector<uint32_t> paused = Shot(std::string("pinefall-pause-") + maker.name + ".bmp");
    EXPECT_GT(PixelsNear(paused, kPanelLines, 0x2E2E32), 40) << "a dark button";
    EXPECT_EQ(PixelsNear(paused, kPanelLines, 0x807464), 0) << "no keycap's side";
    tap(SDL_CONTROLLER_BUTTON_BACK);  // back to the title
    ASSERT_EQ(gameState, STATE_TITLE);
    SDL_GameControllerClose(opened);
    SDL_JoystickDetachVirtual(index);
    Frames(kFramesToSettle);
  }
}

}  // namespace
