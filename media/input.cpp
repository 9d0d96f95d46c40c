// Keyboard and mouse: start-up with its log lines, one snapshot of each device per
// frame (game controllers folded into the keyboard's), and the key test the game asks
// of the last snapshot.
#include <cstring>
#include <iostream>

#include "media/controller_keys.h"
#include "media/media.h"
#include "media/platform.h"

DirectInput* directInput;
InputDevice* keyboardDevice;
InputDevice* mouseDevice;

namespace {

constexpr uint8_t kDownBit = 0x80;

struct MouseState {
  int32_t lX;
  int32_t lY;
  int32_t lZ;
  uint8_t rgbButtons[4];
};
static_assert(sizeof(MouseState) == platform::kMouseStateSize, "mouse state is 16 bytes");

static_assert(platform::kKeyboardStateSize == kKeyCount, "one snapshot size");

uint8_t keyState[platform::kKeyboardStateSize];  // what the game reads
MouseState mouseState;
uint8_t deviceKeys[platform::kKeyboardStateSize];  // what the devices gave at the last poll
MouseState deviceMouse;
const FrameInput* standIn;  // a replayed frame's input, read instead of the devices

bool AnyDown(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    if (bytes[i] & kDownBit) return true;
  }
  return false;
}

}  // namespace

int Init_DirectInput(Window*) {
  directInput = platform::CreateDirectInput();
  if (!directInput) {
    std::cerr << "DirectInput8Create failed \n";
    return 0;
  }
  mouseDevice = platform::CreateInputDevice(directInput, platform::InputKind::Mouse);
  if (!mouseDevice) {
    std::cerr << "DirectInput CreateDevice Mouse failed\n";
    return 0;
  }
  keyboardDevice = platform::CreateInputDevice(directInput, platform::InputKind::Keyboard);
  if (!keyboardDevice) {
    std::cerr << "DirectInput CreateDevice Keyboard failed\n";
    return 0;
  }
  std::cerr << "DirectInput Initialized\n";
  return 1;
}

int Init_Mouse(Window* window) {
  if (!platform::SetDataFormat(mouseDevice)) {
    std::cerr << "Init_mouse SetDataFormat failed\n";
    return 0;
  }
  if (!platform::SetCooperativeLevel(mouseDevice, window,
                                     platform::DISCL_EXCLUSIVE | platform::DISCL_FOREGROUND)) {
    std::cerr << "Init_Mouse SetCooperativeLevel failed\n";
    return 0;
  }
  if (!platform::Acquire(mouseDevice)) {
    std::cerr << "Init_mouse Acquire failed\n";
    return 0;
  }
  std::cerr << "Mouse Initialized\n";
  return 1;
}

int Init_Keyboard(Window* window) {
  if (!platform::SetDataFormat(keyboardDevice)) {
    std::cerr << "Init_Keyboard SetDataFormat failed\n";
    return 0;
  }
  if (!platform::SetCooperativeLevel(keyboardDevice, window,
                                     platform::DISCL_NONEXCLUSIVE | platform::DISCL_FOREGROUND)) {
    std::cerr << "Init_Keyboard SetCooperativeLevel failed\n";
    return 0;
  }
  if (!platform::Acquire(keyboardDevice)) {
    std::cerr << "Init_Keyboard Acquire failed\n";
    return 0;
  }
  std::cerr << "Keyboard Initialized\n";
  return 1;
}

void Poll_Mouse() {
  if (!mouseDevice) return;
  platform::GetDeviceState(mouseDevice, sizeof deviceMouse, &deviceMouse);
  mouseState = deviceMouse;
  if (standIn) {
    mouseState.lX = standIn->mouseX;
    mouseState.lY = standIn->mouseY;
    std::memcpy(mouseState.rgbButtons, standIn->mouseButtons, sizeof mouseState.rgbButtons);
  }
}

void Poll_Keyboard() {
  if (!keyboardDevice) return;
  platform::GetDeviceState(keyboardDevice, sizeof deviceKeys, deviceKeys);
  AddAllControllerKeys(deviceKeys);
  std::memcpy(keyState, standIn ? standIn->keys : deviceKeys, sizeof keyState);
}

void ReadFrameInput(uint32_t tick, FrameInput* out) {
  out->tick = tick;
  std::memcpy(out->keys, keyState, sizeof out->keys);
  out->mouseX = mouseState.lX;
  out->mouseY = mouseState.lY;
  std::memcpy(out->mouseButtons, mouseState.rgbButtons, sizeof out->mouseButtons);
}

void StandInFrameInput(const FrameInput* input) { standIn = input; }

bool AnyDeviceKeyDown() {
  return AnyDown(deviceKeys, sizeof deviceKeys) ||
         AnyDown(deviceMouse.rgbButtons, sizeof deviceMouse.rgbButtons);
}

// Codes outside the table read as up rather than reading past it.
int Key_Down(int key) {
  if (key < 0 || key >= static_cast<int>(sizeof keyState)) return 0;
  return keyState[key] & kDownBit;
}

int Mouse_X() { return mouseState.lX; }
int Mouse_Y() { return mouseState.lY; }

int Mouse_Button(int button) {
  if (button < 0 || button >= 4) return 0;
  return mouseState.rgbButtons[button] & kDownBit;
}

void Kill_Mouse() {
  if (mouseDevice) {
    platform::Unacquire(mouseDevice);
    platform::ReleaseInputDevice(mouseDevice);
    mouseDevice = nullptr;
    std::memset(&mouseState, 0, sizeof mouseState);
    std::memset(&deviceMouse, 0, sizeof deviceMouse);
  }
  std::cerr << "Mouse Object Released\n";
}

void Kill_Keyboard() {
  if (keyboardDevice) {
    platform::Unacquire(keyboardDevice);
    platform::ReleaseInputDevice(keyboardDevice);
    keyboardDevice = nullptr;
    std::memset(keyState, 0, sizeof keyState);
    std::memset(deviceKeys, 0, sizeof deviceKeys);
  }
  std::cerr << "Keyboard objects released\n";
}
