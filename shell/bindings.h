// What each key and controller input does: the one table of the game's controls.
// Most read as a key the game reads (a controller's A throws as F does); F11 and M are
// the shell's own switches, which work on every screen.
#pragma once

#include "media/media.h"

enum class Control {
  GameKey,     // reads as `key` in the game's snapshot
  Fullscreen,  // full screen or a window, remembered
  Mute,        // sound off or on, remembered
};

// A key's code plus this: the key pressed while Alt is held (Alt+Enter).
constexpr int kWithAlt = 0x100;

struct Binding {
  bool pad;   // a controller input (PadInput) rather than a key (scan code)
  int input;  // a key's code may carry kWithAlt
  Control control;
  int key;           // GameKey: the key it reads as
  const char* does;  // for a player: what it does
};

extern const Binding kBindings[];
extern const int kBindingCount;

// Hands the table's aliases to the input layer: every later snapshot reads each
// controller input and alias key as the key it stands for.
void InstallBindings();

// Full screen or a window, whichever is not showing, remembered: F11, and the options
// screen's switch.
void SwitchFullscreen();

// Does what the shell's own controls do for `press`; false when it is none of them.
// A key pressed with Alt held is first looked up with kWithAlt, and one bound so is
// then held up from the game's snapshots until it is let go.
bool ApplyShellControl(const Press& press);
