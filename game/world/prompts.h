// What the screens tell a player to press, in the names of the device they used last:
// keys for the keyboard, a click for the mouse, and a controller's buttons by the
// names its maker prints on them.
#pragma once

#include "game/world/panel_layout.h"
#include "media/media.h"

struct DevicePrompts {
  const char* pauseLines[kPanelLineCount];  // the pause panel: play on, back to the title
  const char* quitLines[kPanelLineCount];   // the title's "Quit?" panel: yes, no
  const char* deathLine;                    // under the death menu's buttons
  const char* goOn;                         // "Press Enter": leaves a card
  const char* back;                         // leaves help and credits
  const char* tallyLine;                    // the level's tally: go on
  const char* initialsLine;                 // a best score's initials: done, or none
  const char* throwLine;                    // the first level's card: how to throw
};

const DevicePrompts& PromptsFor(PlayerDevice used);
// The prompts for PromptDevice().
const DevicePrompts& CurrentPrompts();

// Whose prompts show: the device used last, or one the player fixed on the options
// screen (a pad SDL names wrongly, or a keyboard player who nudged a pad).
enum class PromptStyle { Automatic, Keyboard, Xbox, PlayStation, Nintendo, Controller };
constexpr int kPromptStyleCount = 6;
extern PromptStyle promptStyle;

// The fixed device, or LastDeviceUsed() while the style is automatic.
PlayerDevice PromptDevice();
// The style as the options screen shows it ("Automatic", "Xbox"), and as one lowercase
// word for the settings file ("automatic", "xbox"); false when the word names none.
const char* PromptStyleShown(PromptStyle style);
const char* PromptStyleName(PromptStyle style);
bool PromptStyleNamed(const char* name, PromptStyle* out);
