// Controllers through SDL's own virtual pads: one plugged in while the game runs
// works at once, its buttons and stick read as its inputs, and pulling it out holds
// nothing. Also the window's fitted size.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "media/media.h"
#include "media/sdl/objects.h"
#include "tests/media/sdl_fixture.h"

namespace {

constexpr int kMaxPending = 1000;

void DrainMessages() {
  for (int i = 0; i < kMaxPending && PeekMessage() != Message::None; ++i) {
  }
}

std::vector<PadInput> InputsDown() {
  std::vector<PadInput> down;
  for (int input = 0; input < kPadInputCount; ++input) {
    if (Pad_Down(static_cast<PadInput>(input))) down.push_back(static_cast<PadInput>(input));
  }
  return down;
}

using Inputs = std::vector<PadInput>;

// The input system started as the shell starts it, and a virtual pad with every
// button and axis SDL's game-controller layer knows.
class VirtualPadTest : public testing::Test {
 protected:
  void SetUp() override {
    // SDL drops pad input while no window of ours has the focus, and the dummy video
    // driver never gives it to one.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    LogCapture log;
    ASSERT_EQ(Init_DirectInput(TestWindow()), 1);
    ASSERT_EQ(Init_Keyboard(TestWindow()), 1);
    Plug();
  }
  void TearDown() override {
    Unplug();
    LogCapture log;
    Kill_Keyboard();
    Kill_Mouse();
    Release(directInput);
    directInput = nullptr;
  }
  void Plug() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    pad_ = SDL_JoystickOpen(index);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
  }
  void Unplug() {
    if (!pad_) return;
    const int index = DeviceIndex();
    SDL_JoystickClose(pad_);
    pad_ = nullptr;
    if (index >= 0) SDL_JoystickDetachVirtual(index);
  }
  int DeviceIndex() const {
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad_);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    }
    return -1;
  }
  // What the game sees after the pump has run, as at the start of a frame.
  Inputs Frame() {
    DrainMessages();
    Poll_Keyboard();
    return InputsDown();
  }

  SDL_Joystick* pad_ = nullptr;
};

TEST_F(VirtualPadTest, ButtonsAndStickOfAPadPluggedInMidGameReadAsItsInputs) {
  struct Case {
    SDL_GameControllerButton button;
    PadInput input;
  };
  const Case kCases[] = {
      {SDL_CONTROLLER_BUTTON_A, PadInput::South},
      {SDL_CONTROLLER_BUTTON_B, PadInput::East},
      {SDL_CONTROLLER_BUTTON_X, PadInput::West},
      {SDL_CONTROLLER_BUTTON_Y, PadInput::North},
      {SDL_CONTROLLER_BUTTON_START, PadInput::Start},
      {SDL_CONTROLLER_BUTTON_BACK, PadInput::Back},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadInput::DpadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadInput::DpadRight},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PadInput::DpadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadInput::DpadDown},
  };
  EXPECT_EQ(Frame(), Inputs{});
  for (const Case& c : kCases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, c.button, SDL_PRESSED), 0);
    EXPECT_EQ(Frame(), Inputs{c.input});
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, c.button, SDL_RELEASED), 0);
    EXPECT_EQ(Frame(), Inputs{});
  }
  // A third of the travel is the dead zone.
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN), 0);
  EXPECT_EQ(Frame(), Inputs{PadInput::StickLeft});
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 10000), 0);
  EXPECT_EQ(Frame(), Inputs{});
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 12000), 0);
  EXPECT_EQ(Frame(), Inputs{PadInput::StickRight});
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, 0), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX), 0);
  EXPECT_EQ(Frame(), Inputs{PadInput::StickDown});
}

TEST_F(VirtualPadTest, APadPulledOutWithButtonsDownHoldsNothing) {
  Frame();
  ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_START, SDL_PRESSED), 0);
  ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX), 0);
  EXPECT_EQ(Frame(), (Inputs{PadInput::Start, PadInput::StickRight}));
  Unplug();
  EXPECT_EQ(Frame(), Inputs{});
  // And one plugged in again works at once.
  Plug();
  ASSERT_EQ(SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED), 0);
  EXPECT_EQ(Frame(), Inputs{PadInput::South});
}

TEST(FittedWindow, LargestFourByThreeInsideTheUsableAreaCentred) {
  struct Case {
    SDL_Rect usable;
    SDL_Rect window;
  };
  const Case kCases[] = {
      {{0, 0, 1024, 768}, {0, 0, 1024, 768}},          // exactly the frame
      {{0, 0, 1920, 1080}, {240, 0, 1440, 1080}},      // wide: bars either side
      {{0, 28, 1024, 740}, {19, 28, 986, 740}},        // a panel along the top
      {{0, 0, 800, 1280}, {0, 340, 800, 600}},         // tall: bars above and below
      {{1920, 0, 1280, 1024}, {1920, 32, 1280, 960}},  // a second display
      {{0, 0, 640, 480}, {0, 0, 640, 480}},            // smaller than the frame
  };
  for (const Case& c : kCases) {
    const SDL_Rect got = sdl::FittedWindow(c.usable, kFrameWidth, kFrameHeight);
    SCOPED_TRACE(testing::Message() << "usable " << c.usable.w << "x" << c.usable.h);
    EXPECT_EQ(got.x, c.window.x);
    EXPECT_EQ(got.y, c.window.y);
    EXPECT_EQ(got.w, c.window.w);
    EXPECT_EQ(got.h, c.window.h);
    EXPECT_LE(got.x + got.w, c.usable.x + c.usable.w);
    EXPECT_LE(got.y + got.h, c.usable.y + c.usable.h);
  }
}

}  // namespace

namespace {

// The pointer is read in frame pixels, and only the player's own moves change it: a
// window that changes size under a still pointer leaves the place as it was.
class PointerTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    LogCapture log;
    ASSERT_EQ(Init_DirectInput(TestWindow()), 1);
    ASSERT_EQ(Init_Mouse(TestWindow()), 1);
  }
  void TearDown() override {
    SDL_SetWindowSize(TestWindow()->window, kFrameWidth, kFrameHeight);
    DrainMessages();
    {
      LogCapture log;
      Kill_Keyboard();
      Kill_Mouse();
      Release(directInput);
      directInput = nullptr;
    }
    GraphicsTest::TearDown();
  }
  std::pair<int, int> Pointer() {
    DrainMessages();
    Poll_Mouse();
    return {Mouse_X(), Mouse_Y()};
  }
};

// The place follows the picture under a resting pointer, but that is no movement.
TEST_F(PointerTest, PlaceIsInFramePixelsAndAResizeIsNoMovement) {
  SDL_SetWindowFullscreen(TestWindow()->window, 0);
  SDL_SetWindowSize(TestWindow()->window, kFrameWidth * 2, kFrameHeight * 2);
  DrainMessages();
  Present(device);  // the letterbox follows the window at the next frame
  SDL_WarpMouseInWindow(TestWindow()->window, 300, 500);
  EXPECT_EQ(Pointer(), std::make_pair(150, 250));
  SDL_SetWindowSize(TestWindow()->window, kFrameWidth, kFrameHeight);
  DrainMessages();
  Present(device);
  EXPECT_EQ(Pointer(), std::make_pair(300, 500));
  EXPECT_FALSE(Mouse_Moved());
  SDL_SetWindowFullscreen(TestWindow()->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace
