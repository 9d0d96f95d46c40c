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
  PromptLine tableLine;                    // the best scores: go on or go back, both to the title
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
