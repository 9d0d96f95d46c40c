// The small pictures of keys and buttons the prompts draw beside their words: a
// keycap for each key they name, a mouse for a click, and each kind of controller's
// buttons as its maker marks them (any other pad's by where they sit). The asset
// generator draws them into cells no sprite shows, so they load with the sheets.
#pragma once

#include "media/media.h"

enum class Glyph {
  None,  // words alone
  KeyEnter,
  KeyEsc,
  KeySpace,
  KeyRightCtrl,
  KeyF11,
  KeyP,
  KeyR,
  KeyF,
  KeyM,
  KeyUp,
  KeyDown,
  KeyLeft,
  KeyRight,
  MouseClick,
  XboxA,
  XboxB,
  XboxX,
  XboxY,
  XboxMenu,  // Start
  XboxView,  // Back
  PlayStationCross,
  PlayStationCircle,
  PlayStationSquare,
  PlayStationTriangle,
  PlayStationOptions,
  PlayStationShare,
  NintendoA,
  NintendoB,
  NintendoX,
  NintendoY,
  NintendoPlus,
  NintendoMinus,
  PadSouth,
  PadEast,
  PadWest,
  PadNorth,
  PadStart,
  PadBack,
};
constexpr int kGlyphCount = static_cast<int>(Glyph::PadBack) + 1;

// Where a glyph lives: the sheet that holds it and its rectangle there.
struct GlyphCell {
  Glyph glyph;
  Texture** sheet;
  RECT source;
};

// Every glyph is as tall as a line of the HUD's text.
constexpr int32_t kGlyphHeight = 20;

// The cell of `glyph`; null for Glyph::None.
const GlyphCell* GlyphCellOf(Glyph glyph);
