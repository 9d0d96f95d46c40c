// What the screens tell a player to press, in the names of the device they used last:
// keys for the keyboard, a click for the mouse, and a controller's buttons by the
// names its maker prints on them. Each line is a few parts, each a key's or button's
// glyph (or none) followed by words.
#pragma once

#include "game/world/glyphs.h"
#include "game/world/panel_layout.h"
#include "media/media.h"

struct PromptPart {
  Glyph glyph;        // drawn first; Glyph::None for words alone
  const char* words;  // after the glyph; may be empty
};
// Parts beyond those a line names are empty: no glyph, no words.
constexpr int kPromptParts = 5;
struct PromptLine {
  PromptPart parts[kPromptParts];
};

struct DevicePrompts {
  PromptLine pauseLines[kPanelLineCount];  // the pause panel: play on, back to the title
  PromptLine quitLines[kPanelLineCount];   // the title's "Quit?" panel: yes, no
  PromptLine deathLine;                    // under the death menu's buttons
  PromptLine goOn;                         // "Press Enter": leaves a card
  PromptLine back;                         // leaves help and credits
  PromptLine tallyLine;                    // the level's tally: go on
  PromptLine initialsLine;                 // a best score's initials: done, or none
  PromptLine throwLine;                    // the first level's card: how to throw
};

const DevicePrompts& PromptsFor(PlayerDevice used);
// The prompts for the device the player used last.
const DevicePrompts& CurrentPrompts();
