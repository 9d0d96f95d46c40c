// Game controllers through SDL's game-controller layer, whose mapping database names
// the buttons of most pads alike. The message pump opens a controller when SDL
// announces it (at start-up too, for those already plugged in) and closes it when it
// goes, so a pad plugged in mid-game works at once and a pad pulled out mid-press
// holds nothing.
//
// SDL's event pump would also bring the pads up to date and look for new ones at
// every frame, a few system calls each time even with no pad at all. The pads are
// brought up to date here instead, as their states are read: every frame while one is
// open, and otherwise every kLookForPadsFrames frames, so that a pad plugged in is
// announced within about a tenth of a second.
#include <SDL.h>

#include "media/platform.h"
#include "media/presses.h"
#include "media/sdl/objects.h"

namespace {

using platform::PadAxis;
using platform::PadButton;

struct ButtonName {
  SDL_GameControllerButton sdl;
  PadButton pad;
};

const ButtonName kButtonNames[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::South},
    {SDL_CONTROLLER_BUTTON_B, PadButton::East},
    {SDL_CONTROLLER_BUTTON_X, PadButton::West},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::North},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
};
static_assert(sizeof kButtonNames / sizeof kButtonNames[0] == platform::kPadButtonCount,
              "every pad button has its SDL name");

struct AxisName {
  SDL_GameControllerAxis sdl;
  PadAxis pad;
};

const AxisName kAxisNames[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
};
static_assert(sizeof kAxisNames / sizeof kAxisNames[0] == platform::kPadAxisCount,
              "every pad axis has its SDL name");

SDL_GameController* controllers[platform::kMaxPads];  // open ones; null slots are free

constexpr int kLookForPadsFrames = 8;  // 120 ms at the frame's floor
constexpr int kEventsAtOnce = 16;
int framesSinceLook = 0;

// The layout a pad's buttons are named by. SDL names a Nintendo pad's buttons by their
// labels, as on an Xbox pad, though they sit elsewhere.
PlayerDevice KindOf(SDL_GameController* controller) {
  switch (controller ? SDL_GameControllerGetType(controller) : SDL_CONTROLLER_TYPE_UNKNOWN) {
    case SDL_CONTROLLER_TYPE_XBOX360:
    case SDL_CONTROLLER_TYPE_XBOXONE:
      return PlayerDevice::Xbox;
    case SDL_CONTROLLER_TYPE_PS3:
    case SDL_CONTROLLER_TYPE_PS4:
    case SDL_CONTROLLER_TYPE_PS5:
      return PlayerDevice::PlayStation;
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_LEFT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT:
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR:
      return PlayerDevice::Nintendo;
    default:
      return PlayerDevice::Controller;
  }
}

bool AnyOpen() {
  for (SDL_GameController* open : controllers) {
    if (open) return true;
  }
  return false;
}

// Reads what the pads did since the last frame, and looks for pads come and gone.
// Every button that went down meanwhile is recorded as a press, so a tap that began
// and ended since the last update still reads as down once.
void UpdatePads() {
  if (!AnyOpen() && ++framesSinceLook < kLookForPadsFrames) return;
  framesSinceLook = 0;
  SDL_GameControllerUpdate();
  SDL_Event events[kEventsAtOnce];
  int taken = 0;
  while ((taken = SDL_PeepEvents(events, kEventsAtOnce, SDL_GETEVENT, SDL_CONTROLLERBUTTONDOWN,
                                 SDL_CONTROLLERBUTTONDOWN)) > 0) {
    for (int i = 0; i < taken; ++i) {
      const int input = sdl::PadInputOfButton(events[i].cbutton.button);
      if (input < 0) continue;
      RecordPress({true, input});
      NoteDeviceUsed(KindOf(SDL_GameControllerFromInstanceID(events[i].cbutton.which)));
    }
  }
}

platform::PadState ReadPad(SDL_GameController* controller) {
  platform::PadState pad{};
  for (const ButtonName& name : kButtonNames) {
    pad.buttons[static_cast<int>(name.pad)] = SDL_GameControllerGetButton(controller, name.sdl);
  }
  for (const AxisName& name : kAxisNames) {
    pad.axes[static_cast<int>(name.pad)] = SDL_GameControllerGetAxis(controller, name.sdl);
  }
  return pad;
}

}  // namespace

namespace sdl {

bool StartControllers() {
  SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");  // UpdatePads does it
  framesSinceLook = 0;
  return SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

void OpenController(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* open : controllers) {
    if (open && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == id) return;
  }
  for (SDL_GameController*& slot : controllers) {
    if (slot) continue;
    slot = SDL_GameControllerOpen(deviceIndex);
    return;
  }
}

void CloseController(int instanceId) {
  for (SDL_GameController*& open : controllers) {
    if (open && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(open)) == instanceId) {
      SDL_GameControllerClose(open);
      open = nullptr;
    }
  }
}

int PadInputOfButton(int sdlButton) {
  for (const ButtonName& name : kButtonNames) {
    if (name.sdl == sdlButton) return static_cast<int>(name.pad);
  }
  return -1;
}

void StopControllers() {
  for (SDL_GameController*& open : controllers) {
    if (open) SDL_GameControllerClose(open);
    open = nullptr;
  }
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace sdl

namespace platform {

// A pad already unplugged whose removal the pump has not yet seen reads as nothing.
int GetControllerStates(PadState* out, int capacity) {
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) UpdatePads();
  int count = 0;
  for (SDL_GameController* open : controllers) {
    if (count == capacity) break;
    if (open && SDL_GameControllerGetAttached(open)) out[count++] = ReadPad(open);
  }
  return count;
}

}  // namespace platform
