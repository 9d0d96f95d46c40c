// Keyboard and mouse: start-up with its log lines, one snapshot of each device per
// frame (game controllers folded into the keyboard's through the aliases the caller
// set), and the key test the game asks of the last snapshot.
#include <cstring>
#include <iostream>

#include "media/media.h"
#include "media/platform.h"
#include "media/presses.h"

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
bool padState[kPadInputCount];
// What the last snapshot showed of each key and input, before the aliases: a press of
// one shown down went up and down again between the polls.
bool keysShown[platform::kKeyboardStateSize];
bool keysHeldUp[platform::kKeyboardStateSize];  // HoldKeyUp's, until the device lets go
bool padsShown[kPadInputCount];
MouseState mouseState;
bool mouseMoved;
TouchPoint touchState[kTouchPoints];
bool deviceTouched;  // a finger on the screen at the last poll, stand-in or not
uint8_t deviceKeys[platform::kKeyboardStateSize];  // what the devices gave at the last poll
MouseState deviceMouse;
const FrameInput* standIn;  // a replayed frame's input, read instead of the devices
const KeyAlias* aliases;
int aliasCount;

// A third of the stick's travel.
constexpr int kStickDeadZone = 32767 / 3;

static_assert(static_cast<int>(PadInput::DpadRight) + 1 == platform::kPadButtonCount,
              "the pad's buttons come first among its inputs, in the same order");

// The inputs every connected controller holds, the stick read as four more.
void ReadPads(bool held[kPadInputCount]) {
  platform::PadState pads[platform::kMaxPads];
  const int count = platform::GetControllerStates(pads, platform::kMaxPads);
  for (int i = 0; i < count; ++i) {
    for (int b = 0; b < platform::kPadButtonCount; ++b) held[b] = held[b] || pads[i].buttons[b];
    const int x = pads[i].axes[static_cast<int>(platform::PadAxis::LeftX)];
    const int y = pads[i].axes[static_cast<int>(platform::PadAxis::LeftY)];
    held[static_cast<int>(PadInput::StickLeft)] |= x < -kStickDeadZone;
    held[static_cast<int>(PadInput::StickRight)] |= x > kStickDeadZone;
    held[static_cast<int>(PadInput::StickUp)] |= y < -kStickDeadZone;
    held[static_cast<int>(PadInput::StickDown)] |= y > kStickDeadZone;
  }
}

bool AnyDown(const uint8_t* bytes, int count) {
  for (int i = 0; i < count; ++i) {
    if (bytes[i] & kDownBit) return true;
  }
  return false;
}

}  // namespace

void SetKeyAliases(const KeyAlias* table, int count) {
  aliases = table;
  aliasCount = table ? count : 0;
}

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
  // A keyboard newly taken has shown nothing down yet.
  std::memset(keysShown, 0, sizeof keysShown);
  std::memset(padsShown, 0, sizeof padsShown);
  std::memset(keysHeldUp, 0, sizeof keysHeldUp);
  std::cerr << "Keyboard Initialized\n";
  return 1;
}

void Poll_Mouse() {
  if (!mouseDevice) return;
  platform::GetDeviceState(mouseDevice, sizeof deviceMouse, &deviceMouse);
  mouseState = deviceMouse;
  mouseMoved = platform::MouseMoved();
  platform::ReadTouches(touchState);
  deviceTouched = false;
  for (const TouchPoint& touch : touchState) deviceTouched = deviceTouched || touch.held;
  if (standIn) {
    std::memcpy(touchState, standIn->touches, sizeof touchState);
    mouseState.lX = standIn->mouseX;
    mouseState.lY = standIn->mouseY;
    std::memcpy(mouseState.rgbButtons, standIn->mouseButtons, sizeof mouseState.rgbButtons);
    mouseMoved = standIn->mouseMoved;
  }
}

void Poll_Keyboard() {
  if (!keyboardDevice) return;
  platform::GetDeviceState(keyboardDevice, sizeof keyState, keyState);
  std::memset(padState, 0, sizeof padState);
  ReadPads(padState);
  // Presses since the last poll, and second presses since the last snapshot showed a
  // key down: without the focus every key reads as up.
  const bool focused = WindowHasFocus();
  for (int key = 0; key < static_cast<int>(sizeof keyState); ++key) {
    const bool deviceDown = (keyState[key] & kDownBit) != 0;
    bool down = SnapshotDown({false, key}, deviceDown, keysShown[key], focused);
    if (keysHeldUp[key]) {
      down = false;
      keysHeldUp[key] = deviceDown;
    }
    keyState[key] = down ? kDownBit : 0;
    keysShown[key] = down;
  }
  for (int input = 0; input < kPadInputCount; ++input) {
    padState[input] = SnapshotDown({true, input}, padState[input], padsShown[input], true);
    padsShown[input] = padState[input];
  }
  ClearLatchedPresses();
  for (int i = 0; i < aliasCount; ++i) {
    const KeyAlias& alias = aliases[i];
    if (alias.key < 0 || alias.key >= static_cast<int>(sizeof keyState)) continue;
    const bool held = alias.pad
                          ? Pad_Down(static_cast<PadInput>(alias.input))
                          : alias.input >= 0 && alias.input < static_cast<int>(sizeof keyState) &&
                                (keyState[alias.input] & kDownBit) != 0;
    if (held) keyState[alias.key] = kDownBit;
  }
  std::memcpy(deviceKeys, keyState, sizeof deviceKeys);
  if (standIn) std::memcpy(keyState, standIn->keys, sizeof keyState);
}

void ReadFrameInput(uint32_t tick, FrameInput* out) {
  out->tick = tick;
  std::memcpy(out->keys, keyState, sizeof out->keys);
  out->mouseX = mouseState.lX;
  out->mouseY = mouseState.lY;
  std::memcpy(out->mouseButtons, mouseState.rgbButtons, sizeof out->mouseButtons);
  out->mouseMoved = mouseMoved;
  std::memcpy(out->touches, touchState, sizeof out->touches);
}

void StandInFrameInput(const FrameInput* input) { standIn = input; }

bool AnyDeviceKeyDown() {
  for (bool held : padState) {
    if (held) return true;
  }
  return deviceTouched || AnyDown(deviceKeys, sizeof deviceKeys) ||
         AnyDown(deviceMouse.rgbButtons, sizeof deviceMouse.rgbButtons);
}

void HoldKeyUp(int key) {
  if (key >= 0 && key < static_cast<int>(sizeof keysHeldUp)) keysHeldUp[key] = true;
}

// Codes outside the table read as up rather than reading past it.
int Key_Down(int key) {
  if (key < 0 || key >= static_cast<int>(sizeof keyState)) return 0;
  return keyState[key] & kDownBit;
}

bool Pad_Down(PadInput input) {
  const int index = static_cast<int>(input);
  return index >= 0 && index < kPadInputCount && padState[index];
}

int Mouse_X() { return mouseState.lX; }
int Mouse_Y() { return mouseState.lY; }
bool Mouse_Moved() { return mouseMoved; }

int Mouse_Button(int button) {
  if (button < 0 || button >= 4) return 0;
  return mouseState.rgbButtons[button] & kDownBit;
}

TouchPoint Touch_Point(int index) {
  if (index < 0 || index >= kTouchPoints) return TouchPoint{};
  return touchState[index];
}

void Kill_Mouse() {
  if (mouseDevice) {
    platform::Unacquire(mouseDevice);
    platform::ReleaseInputDevice(mouseDevice);
    mouseDevice = nullptr;
    std::memset(&mouseState, 0, sizeof mouseState);
    std::memset(&deviceMouse, 0, sizeof deviceMouse);
    std::memset(touchState, 0, sizeof touchState);
    deviceTouched = false;
    mouseMoved = false;
  }
  std::cerr << "Mouse Object Released\n";
}

void Kill_Keyboard() {
  if (keyboardDevice) {
    platform::Unacquire(keyboardDevice);
    platform::ReleaseInputDevice(keyboardDevice);
    keyboardDevice = nullptr;
    std::memset(keyState, 0, sizeof keyState);
    std::memset(padState, 0, sizeof padState);
    std::memset(deviceKeys, 0, sizeof deviceKeys);
    std::memset(keysShown, 0, sizeof keysShown);
    std::memset(padsShown, 0, sizeof padsShown);
    std::memset(keysHeldUp, 0, sizeof keysHeldUp);
  }
  std::cerr << "Keyboard objects released\n";
}
