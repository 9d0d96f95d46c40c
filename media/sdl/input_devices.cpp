// The keyboard and the mouse, read as whole snapshots once per frame. Unlike the
// game's old input layer, a trip to another window loses nothing: keys read as up
// while the window lacks focus and work again as soon as it has it back.
#include <SDL.h>

#include <cmath>
#include <cstring>

#include "media/media.h"
#include "media/platform.h"
#include "media/presses.h"
#include "media/sdl/keytable.h"
#include "media/sdl/objects.h"

namespace {

constexpr int32_t kWheelNotch = 120;  // wheel units per notch, as the game's platform counts
constexpr int kMouseButtons = 4;
// SDL's buttons in the order the game's platform numbers them: left, right, middle, X1.
constexpr Uint32 kButtonMasks[kMouseButtons] = {SDL_BUTTON_LMASK, SDL_BUTTON_RMASK,
                                                SDL_BUTTON_MMASK, SDL_BUTTON_X1MASK};

struct MouseSnapshot {
  int32_t lX;
  int32_t lY;
  int32_t lZ;
  uint8_t buttons[kMouseButtons];
};
static_assert(sizeof(MouseSnapshot) == platform::kMouseStateSize, "mouse state is 16 bytes");

bool HasFocus() { return SDL_GetKeyboardFocus() != nullptr; }

void ReadKeyboard(uint32_t size, void* data) {
  uint8_t keys[kKeyStateSize];
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  KeyboardSnapshot(state, count, HasFocus(), keys);
  std::memset(data, 0, size);
  std::memcpy(data, keys, size < sizeof keys ? size : sizeof keys);
}

bool mouseMoved;  // before the last poll

// The pointer's place is read in the frame's pixels, through the letterbox, so the
// game can tell what it points at. Whether the player moved it is told apart: SDL
// keeps the place relative to the window, so a window that moves or resizes under a
// still pointer changes the place without any movement. A button pressed since the
// last poll reads as down even if it is up again: no click is lost.
void ReadMouse(uint32_t size, void* data) {
  MouseSnapshot mouse{};
  int x = 0;
  int y = 0;
  const Uint32 buttons = SDL_GetMouseState(&x, &y);
  float logicalX = static_cast<float>(x);
  float logicalY = static_cast<float>(y);
  if (device && device->renderer) {
    SDL_RenderWindowToLogical(device->renderer, x, y, &logicalX, &logicalY);
  }
  mouse.lX = static_cast<int32_t>(std::floor(logicalX));
  mouse.lY = static_cast<int32_t>(std::floor(logicalY));
  const int32_t wheel = sdl::TakeWheel();
  const bool focused = HasFocus();
  if (focused) mouse.lZ = wheel * kWheelNotch;
  bool clicked = false;
  for (int i = 0; i < kMouseButtons; ++i) {
    const bool pressed = sdl::TakeMouseButtonPressed(i) && focused;
    clicked = clicked || pressed;
    if (pressed || (focused && (buttons & kButtonMasks[i]))) mouse.buttons[i] = kKeyDown;
  }
  mouseMoved = sdl::TakeMouseMoved();
  const bool touched = sdl::TakeClickFromTouch();
  if ((clicked && !touched) || mouseMoved) NoteDeviceUsed(PlayerDevice::Mouse);
  sdl::ShowPointerForMovement(mouseMoved);
  std::memset(data, 0, size);
  std::memcpy(data, &mouse, size < sizeof mouse ? size : sizeof mouse);
}

}  // namespace

namespace platform {

// Controllers are a bonus: a machine that cannot read them still plays from the
// keyboard.
DirectInput* CreateDirectInput() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return nullptr;
  sdl::StartControllers();
  return new DirectInput{};
}

InputDevice* CreateInputDevice(DirectInput* input, InputKind kind) {
  if (!input) return nullptr;
  return new InputDevice{kind, false, false};
}

bool SetDataFormat(InputDevice* dev) {
  if (!dev) return false;
  dev->formatSet = true;
  return true;
}

// The pointer shows over a window and hides in full screen.
bool SetCooperativeLevel(InputDevice* dev, Window* window, uint32_t) {
  if (!dev) return false;
  if (dev->kind == InputKind::Mouse) sdl::ShowPointerForMode(window);
  return true;
}

bool Acquire(InputDevice* dev) {
  if (!dev || !dev->formatSet) return false;
  dev->acquired = true;
  return true;
}

// A device that is not acquired reads as all up and still.
void GetDeviceState(InputDevice* dev, uint32_t size, void* data) {
  if (!dev || !data) return;
  if (!dev->acquired) {
    std::memset(data, 0, size);
  } else if (dev->kind == InputKind::Keyboard) {
    ReadKeyboard(size, data);
  } else {
    ReadMouse(size, data);
  }
}

bool MouseMoved() { return mouseMoved; }

void Unacquire(InputDevice* dev) {
  if (dev) dev->acquired = false;
}

void ReleaseInputDevice(InputDevice* dev) { delete dev; }

}  // namespace platform

void Release(DirectInput* object) {
  if (!object) return;
  sdl::StopControllers();
  sdl::ForgetFingers();
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  delete object;
}
