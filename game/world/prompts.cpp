// The prompts of each kind of device, in the order PlayerDevice names them.
#include "game/world/prompts.h"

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

const DevicePrompts& CurrentPrompts() { return PromptsFor(LastDeviceUsed()); }
