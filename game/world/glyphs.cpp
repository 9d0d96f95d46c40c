// Where each glyph lives: the chopper's front row, which it never shows, and the spare
// cells of Zib's standing row. The places are those tools/assets/glyphs.py draws at
// (its own run prints these rows).
#include "game/world/glyphs.h"

#include "game/world/world.h"

namespace {

// Maps a glyph to the sheet that holds it and the rectangle to cut from that sheet. GlyphCellOf
// uses the Glyph value as the row index, so the rows must stand in the order of that enum. A row
// keeps the address of the texture pointer, so the table can be built before the sheets are
// loaded. No rectangle crosses a cell border: on the chopper's sheet, with cells 112 wide, one
// group ends at x 112 and the next starts at 114; on Zib's, with cells 128 high, y 259 to 384
// stays in the third row, 256 to 384.
const GlyphCell kGlyphCells[] = {
    {Glyph::None, nullptr, {0, 0, 0, 0}},
    {Glyph::KeyEnter, &chopper.texture, {1, 1, 39, 21}},
    {Glyph::KeyEsc, &chopper.texture, {40, 1, 69, 21}},
    {Glyph::KeySpace, &chopper.texture, {70, 1, 112, 21}},
    {Glyph::KeyRightCtrl, &chopper.texture, {1, 22, 57, 42}},
    {Glyph::KeyF11, &chopper.texture, {58, 22, 87, 42}},
    {Glyph::KeyP, &chopper.texture, {88, 22, 108, 42}},
    {Glyph::KeyR, &chopper.texture, {1, 43, 21, 63}},
    {Glyph::KeyF, &chopper.texture, {22, 43, 42, 63}},
    {Glyph::KeyM, &chopper.texture, {43, 43, 63, 63}},
    {Glyph::KeyUp, &chopper.texture, {64, 43, 84, 63}},
    {Glyph::KeyDown, &chopper.texture, {85, 43, 105, 63}},
    {Glyph::KeyLeft, &chopper.texture, {114, 1, 134, 21}},
    {Glyph::KeyRight, &chopper.texture, {135, 1, 155, 21}},
    {Glyph::MouseClick, &chopper.texture, {156, 1, 170, 21}},
    {Glyph::XboxA, &chopper.texture, {171, 1, 191, 21}},
    {Glyph::XboxB, &chopper.texture, {192, 1, 212, 21}},
    {Glyph::XboxX, &chopper.texture, {114, 22, 134, 42}},
    {Glyph::XboxY, &chopper.texture, {135, 22, 155, 42}},
    {Glyph::XboxMenu, &chopper.texture, {156, 22, 176, 42}},
    {Glyph::XboxView, &chopper.texture, {177, 22, 197, 42}},
    {Glyph::PlayStationCross, &chopper.texture, {198, 22, 218, 42}},
    {Glyph::PlayStationCircle, &chopper.texture, {114, 43, 134, 63}},
    {Glyph::PlayStationSquare, &chopper.texture, {135, 43, 155, 63}},
    {Glyph::PlayStationTriangle, &chopper.texture, {156, 43, 176, 63}},
    {Glyph::PlayStationOptions, &player.texture, {74, 259, 132, 279}},
    {Glyph::PlayStationShare, &player.texture, {74, 280, 122, 300}},
    {Glyph::NintendoA, &player.texture, {123, 280, 143, 300}},
    {Glyph::NintendoB, &player.texture, {74, 301, 94, 321}},
    {Glyph::NintendoX, &player.texture, {95, 301, 115, 321}},
    {Glyph::NintendoY, &player.texture, {116, 301, 136, 321}},
    {Glyph::NintendoPlus, &player.texture, {74, 322, 94, 342}},
    {Glyph::NintendoMinus, &player.texture, {95, 322, 115, 342}},
    {Glyph::PadSouth, &player.texture, {116, 322, 136, 342}},
    {Glyph::PadEast, &player.texture, {74, 343, 94, 363}},
    {Glyph::PadWest, &player.texture, {95, 343, 115, 363}},
    {Glyph::PadNorth, &player.texture, {116, 343, 136, 363}},
    {Glyph::PadStart, &player.texture, {74, 364, 120, 384}},
    {Glyph::PadBack, &player.texture, {147, 259, 188, 279}},
};
// This catches a glyph added without a row, but not two rows swapped, which would compile and show
// the wrong picture.
static_assert(sizeof kGlyphCells / sizeof kGlyphCells[0] == kGlyphCount, "a cell per glyph");

}  // namespace

const GlyphCell* GlyphCellOf(Glyph glyph) {
  const int index = static_cast<int>(glyph);
  // Row 0 is Glyph::None, a placeholder that keeps the other indexes in step, so it gives null
  // just as a value outside the table does. Callers have to test for null before using the cell.
  if (index <= 0 || index >= kGlyphCount) return nullptr;
  return &kGlyphCells[index];
}
