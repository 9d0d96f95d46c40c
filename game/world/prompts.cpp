// The prompts of each device, one row each: what the screens tell a player to press,
// as glyphs and words.
#include "game/world/prompts.h"

#include <cstring>

namespace {

// The keyboard's keys, each a keycap.
constexpr Glyph kEnter = Glyph::KeyEnter;
constexpr Glyph kEsc = Glyph::KeyEsc;
// Marks a part that has words but no picture, such as the "or" between two keycaps; a part with a
// picture and empty words is the reverse.
constexpr Glyph kWords = Glyph::None;

// Initials are typed and a throw is a key, whether the player came by keyboard or mouse.
constexpr PromptLine kTypedInitials = {{{kEnter, "done"}, {kEsc, "no thanks"}}};
// The keyboard's row and the mouse's both take this line, so a change here shows for both.
constexpr PromptLine kKeyThrow = {{{kWords, "Throw with"},
                                   {Glyph::KeyF, ""},
                                   {Glyph::KeySpace, ""},
                                   {kWords, "or"},
                                   {Glyph::KeyRightCtrl, ""}}};

// PromptsFor indexes this by the device's number, so the rows must stand in the order of
// PlayerDevice. Inside a row the nine entries go by position too: the first two are pairs of lines
// (play on and leave, yes and no), the other seven single lines. Two rows or two single lines
// swapped by mistake still compile and simply show the wrong prompt, so a new entry has to go into
// the same place in every row.
const DevicePrompts kPrompts[] = {
    // The keyboard.
    {{{{{Glyph::KeyP, ""}, {kWords, "or"}, {kEnter, "play on"}}}, {{{kEsc, "back to the title"}}}},
     {{{{kEnter, "yes"}}}, {{{kEsc, "no"}}}},
     {{{kEnter, "choose"}, {Glyph::KeyR, "try again"}, {kEsc, "title"}}},
     {{{kWords, "Press"}, {kEnter, ""}}},
     {{{kEnter, ""}, {kWords, "or"}, {kEsc, ""}}},
     {{{kEnter, "go on"}}},
     kTypedInitials,
     kKeyThrow,
     {{{kEnter, ""}, {kWords, "or"}, {kEsc, "back to the title"}}}},
    // The mouse.
    {{{{{Glyph::MouseClick, "play on"}}}, {{{Glyph::MouseClick, "back to the title"}}}},
     {{{{Glyph::MouseClick, "yes"}}}, {{{Glyph::MouseClick, "no"}}}},
     {{{kWords, "Click a button"}}},
     {{{Glyph::MouseClick, "Click"}}},
     {{{Glyph::MouseClick, ""}}},
     {{{Glyph::MouseClick, "go on"}}},
     // Initials are typed, and a throw is a key.
     kTypedInitials,
     kKeyThrow,
     {{{kEnter, ""}, {kWords, "or"}, {kEsc, "back to the title"}}}},
    // An Xbox pad.
    {{{{{Glyph::XboxMenu, "play on"}}}, {{{Glyph::XboxView, "back to the title"}}}},
     {{{{Glyph::XboxA, "yes"}}}, {{{Glyph::XboxB, "no"}}}},
     {{{Glyph::XboxA, "choose"}, {Glyph::XboxX, "try again"}, {Glyph::XboxView, "title"}}},
     {{{kWords, "Press"}, {Glyph::XboxA, ""}}},
     {{{Glyph::XboxView, ""}}},
     {{{Glyph::XboxA, "go on"}}},
     {{{Glyph::XboxA, "done"}, {Glyph::XboxView, "no thanks"}}},
     {{{kWords, "Throw with"}, {Glyph::XboxA, ""}, {kWords, "or"}, {Glyph::XboxB, ""}}},
     {{{Glyph::XboxA, ""}, {kWords, "or"}, {Glyph::XboxB, "back to the title"}}}},
    // A PlayStation pad.
    {{{{{Glyph::PlayStationOptions, "play on"}}},
      {{{Glyph::PlayStationShare, "back to the title"}}}},
     {{{{Glyph::PlayStationCross, "yes"}}}, {{{Glyph::PlayStationCircle, "no"}}}},
     {{{Glyph::PlayStationCross, "choose"},
       {Glyph::PlayStationSquare, "try again"},
       {Glyph::PlayStationShare, "title"}}},
     {{{kWords, "Press"}, {Glyph::PlayStationCross, ""}}},
     {{{Glyph::PlayStationShare, ""}}},
     {{{Glyph::PlayStationCross, "go on"}}},
     {{{Glyph::PlayStationCross, "done"}, {Glyph::PlayStationShare, "no thanks"}}},
     {{{kWords, "Throw with"},
       {Glyph::PlayStationCross, ""},
       {kWords, "or"},
       {Glyph::PlayStationCircle, ""}}},
     {{{Glyph::PlayStationCross, ""},
       {kWords, "or"},
       {Glyph::PlayStationCircle, "back to the title"}}}},
    // A Nintendo pad: SDL reads its buttons by their labels.
    {{{{{Glyph::NintendoPlus, "play on"}}}, {{{Glyph::NintendoMinus, "back to the title"}}}},
     {{{{Glyph::NintendoA, "yes"}}}, {{{Glyph::NintendoB, "no"}}}},
     {{{Glyph::NintendoA, "choose"},
       {Glyph::NintendoX, "try again"},
       {Glyph::NintendoMinus, "title"}}},
     {{{kWords, "Press"}, {Glyph::NintendoA, ""}}},
     {{{Glyph::NintendoMinus, ""}}},
     {{{Glyph::NintendoA, "go on"}}},
     {{{Glyph::NintendoA, "done"}, {Glyph::NintendoMinus, "no thanks"}}},
     {{{kWords, "Throw with"}, {Glyph::NintendoA, ""}, {kWords, "or"}, {Glyph::NintendoB, ""}}},
     {{{Glyph::NintendoA, ""}, {kWords, "or"}, {Glyph::NintendoB, "back to the title"}}}},
    // Any other controller: its buttons by where they sit.
    {{{{{Glyph::PadStart, "play on"}}}, {{{Glyph::PadBack, "back to the title"}}}},
     {{{{Glyph::PadSouth, "yes"}}}, {{{Glyph::PadEast, "no"}}}},
     {{{Glyph::PadSouth, "choose"}, {Glyph::PadWest, "try again"}, {Glyph::PadBack, "title"}}},
     {{{kWords, "Press"}, {Glyph::PadSouth, ""}}},
     {{{Glyph::PadBack, ""}}},
     {{{Glyph::PadSouth, "go on"}}},
     {{{Glyph::PadSouth, "done"}, {Glyph::PadBack, "no thanks"}}},
     {{{kWords, "Throw with"}, {Glyph::PadSouth, ""}, {kWords, "or"}, {Glyph::PadEast, ""}}},
     {{{Glyph::PadSouth, ""}, {kWords, "or"}, {Glyph::PadEast, "back to the title"}}}},
    // The touch screen: a tap on a line or the picture, and the zones of play.
    {{{{{kWords, "Tap to play on"}}}, {{{kWords, "Tap for the title"}}}},
     {{{{kWords, "Tap for yes"}}}, {{{kWords, "Tap for no"}}}},
     {{{kWords, "Tap a button"}}},
     {{{kWords, "Tap to begin"}}},
     {{{kWords, "Tap to go back"}}},
     {{{kWords, "Tap to go on"}}},
     {{{kWords, "Tap to keep your score"}}},
     {{{kWords, "Tap the sky to throw, hold low left or right to walk"}}},
     {{{kWords, "Tap for the title"}}}},
};
// This catches a device added without its row, but not rows in the wrong order.
static_assert(sizeof kPrompts / sizeof kPrompts[0] == kPlayerDeviceCount, "prompts per device");

}  // namespace

// A number outside the table gets the keyboard's row: with seven rows, both -1 and 7 read row 0.
// The reference is to the static table, so it stays good for the whole run.
const DevicePrompts& PromptsFor(PlayerDevice used) {
  const int index = static_cast<int>(used);
  return kPrompts[index >= 0 && index < kPlayerDeviceCount ? index : 0];
}

// Any value but Automatic fixes the prompts to one device, whatever the player is really using.
PromptStyle promptStyle = PromptStyle::Automatic;

namespace {

// The two texts may differ: the last style is shown as "Other pad" but goes by the name "pad".
// PromptStyleNamed looks only at the name, so rewording the shown text is harmless, while a
// changed name is no longer found by its old word.
struct StyleRow {
  PromptStyle style;
  PlayerDevice device;  // the fixed one; unused for Automatic
  const char* shown;
  const char* name;
};
// In the order of PromptStyle, since RowOf goes by position. No row fixes the mouse or the touch
// screen, so PromptDevice can give those two only under Automatic.
const StyleRow kStyles[] = {
    {PromptStyle::Automatic, PlayerDevice::Keyboard, "Automatic", "automatic"},
    {PromptStyle::Keyboard, PlayerDevice::Keyboard, "Keyboard", "keyboard"},
    {PromptStyle::Xbox, PlayerDevice::Xbox, "Xbox", "xbox"},
    {PromptStyle::PlayStation, PlayerDevice::PlayStation, "PlayStation", "playstation"},
    {PromptStyle::Nintendo, PlayerDevice::Nintendo, "Nintendo", "nintendo"},
    {PromptStyle::Controller, PlayerDevice::Controller, "Other pad", "pad"},
};
// RowOf checks its index against kPromptStyleCount, not the table's size; this keeps the two
// equal, so the check cannot let an index run past the last row.
static_assert(sizeof kStyles / sizeof kStyles[0] == kPromptStyleCount, "one row per style");

// A value outside the enum gets the first row, so it is shown and named as Automatic.
const StyleRow& RowOf(PromptStyle style) {
  const int index = static_cast<int>(style);
  return kStyles[index >= 0 && index < kPromptStyleCount ? index : 0];
}

}  // namespace

// Automatic is settled before the table is read, because its row holds Keyboard only to fill the
// field. The last device is asked for at each call, so the answer can change as the player moves
// from one device to another.
PlayerDevice PromptDevice() {
  if (promptStyle == PromptStyle::Automatic) return LastDeviceUsed();
  return RowOf(promptStyle).device;
}

// The choice is made afresh at each call, so a reference kept from earlier does not follow a
// change of style or device. With the style at PlayStation and the keyboard in use, the
// PlayStation row is returned and "yes" stands beside the cross.
const DevicePrompts& CurrentPrompts() { return PromptsFor(PromptDevice()); }

const char* PromptStyleShown(PromptStyle style) { return RowOf(style).shown; }

// PromptStyleNamed turns this word back into the same style: Controller gives "pad", and "pad"
// gives Controller. That holds as long as no two rows share a name.
const char* PromptStyleName(PromptStyle style) { return RowOf(style).name; }

// Capitals count, so "xbox" is found and "Xbox" is not. On false *out is left as it was, so a
// caller can set its default there first. The name must not be null, as strcmp reads it at once.
bool PromptStyleNamed(const char* name, PromptStyle* out) {
  for (const StyleRow& row : kStyles) {
    if (std::strcmp(row.name, name) != 0) continue;
    *out = row.style;
    return true;
  }
  return false;
}
