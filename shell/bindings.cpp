// The controls table, and the shell's own switches. A row whose input and key are the
// same key documents a key the game reads itself.
#include "shell/bindings.h"

#include "game/world/options.h"
#include "shell/settings.h"

namespace {

constexpr bool kKey = false;
constexpr bool kPad = true;

// Lets controller inputs share the table's int column with scan codes. The numbers alone do not
// tell the two apart, so a lookup must compare the pad flag too.
constexpr int Pad(PadInput input) { return static_cast<int>(input); }

}  // namespace

// An input may have several rows: South reads as both DIK_F and DIK_NUMPADENTER, and
// InstallBindings passes on both. For Fullscreen and Mute rows the key is unused and stays 0.
const Binding kBindings[] = {
    {kKey, DIK_LEFT, Control::GameKey, DIK_LEFT, "walk left; menus: left"},
    {kKey, DIK_RIGHT, Control::GameKey, DIK_RIGHT, "walk right; menus: right"},
    {kKey, DIK_UP, Control::GameKey, DIK_UP, "menus: up"},
    {kKey, DIK_DOWN, Control::GameKey, DIK_DOWN, "menus: down"},
    {kKey, DIK_F, Control::GameKey, DIK_F, "throw"},
    {kKey, DIK_RCONTROL, Control::GameKey, DIK_RCONTROL, "throw"},
    {kKey, DIK_SPACE, Control::GameKey, DIK_F, "throw, as F does"},
    {kKey, DIK_RETURN, Control::GameKey, DIK_RETURN, "choose, go on, pause"},
    {kKey, DIK_NUMPADENTER, Control::GameKey, DIK_RETURN, "the other Enter"},
    {kKey, DIK_ESCAPE, Control::GameKey, DIK_ESCAPE, "back; pause; quit from the title"},
    {kKey, DIK_P, Control::GameKey, DIK_P, "pause and resume"},
    {kKey, DIK_PAUSE, Control::GameKey, DIK_PAUSE, "pause and resume"},
    {kKey, DIK_R, Control::GameKey, DIK_R, "try the level again after a death"},
    {kKey, DIK_F11, Control::Fullscreen, 0, "full screen or a window"},
    {kKey, kWithAlt | DIK_RETURN, Control::Fullscreen, 0, "full screen or a window, as F11"},
    {kKey, DIK_M, Control::Mute, 0, "sound off or on"},
    {kPad, Pad(PadInput::DpadLeft), Control::GameKey, DIK_LEFT, "walk left"},
    {kPad, Pad(PadInput::DpadRight), Control::GameKey, DIK_RIGHT, "walk right"},
    {kPad, Pad(PadInput::DpadUp), Control::GameKey, DIK_UP, "menus: up"},
    {kPad, Pad(PadInput::DpadDown), Control::GameKey, DIK_DOWN, "menus: down"},
    {kPad, Pad(PadInput::StickLeft), Control::GameKey, DIK_LEFT, "walk left"},
    {kPad, Pad(PadInput::StickRight), Control::GameKey, DIK_RIGHT, "walk right"},
    {kPad, Pad(PadInput::StickUp), Control::GameKey, DIK_UP, "menus: up"},
    {kPad, Pad(PadInput::StickDown), Control::GameKey, DIK_DOWN, "menus: down"},
    {kPad, Pad(PadInput::South), Control::GameKey, DIK_F, "throw, as F does"},
    {kPad, Pad(PadInput::South), Control::GameKey, DIK_NUMPADENTER,
     "go on, as Enter does (where F is a letter: initials)"},
    {kPad, Pad(PadInput::East), Control::GameKey, DIK_RCONTROL, "throw, as right Ctrl does"},
    {kPad, Pad(PadInput::Start), Control::GameKey, DIK_RETURN, "choose, go on, pause"},
    {kPad, Pad(PadInput::Back), Control::GameKey, DIK_ESCAPE, "back, quit"},
    {kPad, Pad(PadInput::West), Control::GameKey, DIK_R, "try the level again after a death"},
};
const int kBindingCount = sizeof kBindings / sizeof kBindings[0];

namespace {

// The table's game-key rows as the input layer takes them.
KeyAlias aliases[sizeof kBindings / sizeof kBindings[0]];

// The state flipped is the remembered setting, not one asked of the sound layer, so RememberMuted
// has to run for the next press to switch back.
void SwitchMute() {
  const bool muted = !CurrentSettings().muted;
  SetSoundMuted(muted);
  RememberMuted(muted);
  // The game shows the switch: a speaker for a moment, and a small one while muted.
  soundOff = muted;
  soundSwitchShown = true;
  soundSwitchTick = GetTickCount();
}

}  // namespace

void SwitchFullscreen() {
  SetFullscreen(!IsFullscreen());
  // Asks again rather than saving the wanted value: SetFullscreen does nothing while there is no
  // window, and then false is what gets remembered.
  RememberFullscreen(IsFullscreen());
}

void InstallBindings() {
  int count = 0;
  for (const Binding& binding : kBindings) {
    if (binding.control != Control::GameKey) continue;
    // DIK_LEFT to DIK_LEFT is skipped, while DIK_SPACE to DIK_F goes on as an alias. Controller
    // rows are always kept, since an equal number there would still be a different input.
    if (!binding.pad && binding.input == binding.key) continue;  // reads as itself already
    // Cannot run past the end: aliases has one slot for each row of the table, and a row fills at
    // most one.
    aliases[count++] = {binding.pad, binding.input, binding.key};
  }
  SetKeyAliases(aliases, count);
}

namespace {

bool AltHeld() { return Key_Down(DIK_LMENU) || Key_Down(DIK_RMENU); }

// Acts on the first Fullscreen or Mute row that matches. A GameKey match only leaves the switch,
// so the search goes on, and an input with nothing but such rows ends in false.
bool ApplyControl(const Press& press) {
  for (const Binding& binding : kBindings) {
    if (binding.pad != press.pad || binding.input != press.input) continue;
    switch (binding.control) {
      case Control::Fullscreen:
        SwitchFullscreen();
        return true;
      case Control::Mute:
        SwitchMute();
        return true;
      case Control::GameKey:
        break;
    }
  }
  return false;
}

}  // namespace

bool ApplyShellControl(const Press& press) {
  // Alt+Enter is looked up as DIK_RETURN | 0x100 and finds the Fullscreen row. HoldKeyUp then
  // takes the plain code, as otherwise the game would read the same Enter as choose or pause.
  if (!press.pad && AltHeld() && ApplyControl({false, press.input | kWithAlt})) {
    HoldKeyUp(press.input);
    return true;
  }
  // Also reached with Alt held when the combination has no row of its own, so Alt+M still mutes
  // and Alt+F11 still switches the screen.
  return ApplyControl(press);
}
