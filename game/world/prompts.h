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
// The prompts for the device the player used last.
const DevicePrompts& CurrentPrompts();
