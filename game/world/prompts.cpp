// The prompts of each kind of device, in the order PlayerDevice names them.
#include "game/world/prompts.h"

#include <cstring>

namespace {

const DevicePrompts kPrompts[] = {
    // The keyboard.
    {{"P or Enter: play on", "Esc: back to the title"},
     {"Enter: yes", "Esc: no"},
     "Enter: choose     R: try again     Esc: title",
     "Press Enter",
     "Enter or Esc",
     "Enter: go on",
     "Enter: done   Esc: no thanks",
     "Throw with F, Space or Right Ctrl"},
    // The mouse.
    {{"Click here: play on", "Click here: back to the title"},
     {"Click here: yes", "Click here: no"},
     "Click a button",
     "Click",
     "or click here",
     "Click: go on",
     "Enter: done   Esc: no thanks",  // initials are typed, and a throw is a key
     "Throw with F, Space or Right Ctrl"},
    // An Xbox pad.
    {{"Start: play on", "Back: back to the title"},
     {"A: yes", "B: no"},
     "A: choose     X: try again     Back: title",
     "Press A",
     "Back",
     "A: go on",
     "A: done   Back: no thanks",
     "Throw with A or B"},
    // A PlayStation pad.
    {{"Options: play on", "Share: back to the title"},
     {"Cross: yes", "Circle: no"},
     "Cross: choose     Square: try again     Share: title",
     "Press Cross",
     "Share",
     "Cross: go on",
     "Cross: done   Share: no thanks",
     "Throw with Cross or Circle"},
    // A Nintendo pad: SDL reads its buttons by their labels.
    {{"+: play on", "-: back to the title"},
     {"A: yes", "B: no"},
     "A: choose     X: try again     -: title",
     "Press A",
     "-",
     "A: go on",
     "A: done   -: no thanks",
     "Throw with A or B"},
    // Any other controller, named as most are.
    {{"Start: play on", "Back: back to the title"},
     {"A: yes", "B: no"},
     "A: choose     X: try again     Back: title",
     "Press A",
     "Back",
     "A: go on",
     "A: done   Back: no thanks",
     "Throw with A or B"},
};
static_assert(sizeof kPrompts / sizeof kPrompts[0] == kPlayerDeviceCount, "prompts per device");

}  // namespace

const DevicePrompts& PromptsFor(PlayerDevice used) {
  const int index = static_cast<int>(used);
  return kPrompts[index >= 0 && index < kPlayerDeviceCount ? index : 0];
}

PromptStyle promptStyle = PromptStyle::Automatic;

namespace {

struct StyleRow {
  PromptStyle style;
  PlayerDevice device;  // the fixed one; unused for Automatic
  const char* shown;
  const char* name;
};
const StyleRow kStyles[] = {
    {PromptStyle::Automatic, PlayerDevice::Keyboard, "Automatic", "automatic"},
    {PromptStyle::Keyboard, PlayerDevice::Keyboard, "Keyboard", "keyboard"},
    {PromptStyle::Xbox, PlayerDevice::Xbox, "Xbox", "xbox"},
    {PromptStyle::PlayStation, PlayerDevice::PlayStation, "PlayStation", "playstation"},
    {PromptStyle::Nintendo, PlayerDevice::Nintendo, "Nintendo", "nintendo"},
    {PromptStyle::Controller, PlayerDevice::Controller, "Other pad", "pad"},
};
static_assert(sizeof kStyles / sizeof kStyles[0] == kPromptStyleCount, "one row per style");

const StyleRow& RowOf(PromptStyle style) {
  const int index = static_cast<int>(style);
  return kStyles[index >= 0 && index < kPromptStyleCount ? index : 0];
}

}  // namespace

PlayerDevice PromptDevice() {
  if (promptStyle == PromptStyle::Automatic) return LastDeviceUsed();
  return RowOf(promptStyle).device;
}

const DevicePrompts& CurrentPrompts() { return PromptsFor(PromptDevice()); }

const char* PromptStyleShown(PromptStyle style) { return RowOf(style).shown; }

const char* PromptStyleName(PromptStyle style) { return RowOf(style).name; }

bool PromptStyleNamed(const char* name, PromptStyle* out) {
  for (const StyleRow& row : kStyles) {
    if (std::strcmp(row.name, name) != 0) continue;
    *out = row.style;
    return true;
  }
  return false;
}
