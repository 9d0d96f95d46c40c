// Which key each controller button and stick direction stands for.
#include "media/controller_keys.h"

#include "media/media.h"

namespace {

constexpr uint8_t kKeyDown = 0x80;

using platform::PadAxis;
using platform::PadButton;

struct ButtonKey {
  PadButton button;
  int key;
};

const ButtonKey kButtonKeys[] = {
    {PadButton::DpadLeft, DIK_LEFT},      // walk
    {PadButton::DpadRight, DIK_RIGHT},    //
    {PadButton::DpadUp, DIK_UP},          // the title menu
    {PadButton::DpadDown, DIK_DOWN},      //
    {PadButton::South, DIK_F},            // throw, as F does
    {PadButton::South, DIK_NUMPADENTER},  // and go on, as Enter does, where F is a letter
    {PadButton::East, DIK_RCONTROL},      // throw, as right Ctrl does
    {PadButton::Start, DIK_RETURN},       // choose, go on, pause
    {PadButton::Back, DIK_ESCAPE},        // back, quit
    {PadButton::West, DIK_R},             // try the level again after a death
};

// A stick pushed past the dead zone one way holds the key for that way.
struct AxisKey {
  PadAxis axis;
  bool positive;  // right or down
  int key;
};

const AxisKey kAxisKeys[] = {
    {PadAxis::LeftX, false, DIK_LEFT},
    {PadAxis::LeftX, true, DIK_RIGHT},
    {PadAxis::LeftY, false, DIK_UP},
    {PadAxis::LeftY, true, DIK_DOWN},
};

}  // namespace

void AddControllerKeys(const platform::PadState& pad, uint8_t keys[platform::kKeyboardStateSize]) {
  for (const ButtonKey& map : kButtonKeys) {
    if (pad.buttons[static_cast<int>(map.button)]) keys[map.key] = kKeyDown;
  }
  for (const AxisKey& map : kAxisKeys) {
    const int value = pad.axes[static_cast<int>(map.axis)];
    if (map.positive ? value > kStickDeadZone : value < -kStickDeadZone) keys[map.key] = kKeyDown;
  }
}

void AddAllControllerKeys(uint8_t keys[platform::kKeyboardStateSize]) {
  platform::PadState pads[platform::kMaxPads];
  const int count = platform::GetControllerStates(pads, platform::kMaxPads);
  for (int i = 0; i < count; ++i) AddControllerKeys(pads[i], keys);
}
