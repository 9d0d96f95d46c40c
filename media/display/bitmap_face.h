// The built-in face: printable ASCII in 5 by 7 pixel glyphs, drawn at a whole-pixel
// scale into 32-bit pixels. It needs no file, so the HUD and every prompt stay
// readable when the game's own font cannot be opened. Plain C++: any backend can use it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bitmap_face {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kCellWidth = kGlyphWidth + 1;    // a column between glyphs
constexpr int kCellHeight = kGlyphHeight + 2;  // and two rows between lines
constexpr int kHaloReach = 1;                  // pixels around each glyph's ink

// The largest scale whose cell is at most `lineHeight` pixels high (at least 1).
int ScaleFor(int lineHeight);

// The size of `text` (its lines broken at '\n') at `scale`, without the halo: the
// widest line, and the lines' cells.
int TextWidth(const char* text, size_t length, int scale);
int TextHeight(const char* text, size_t length, int scale);

// Draws `text` with its top-left corner at (kHaloReach, kHaloReach): each glyph's ink
// in `ink` over its halo in `halo` (0xAARRGGBB), clipped to the `width` by `height`
// pixels (`pitch` pixels a row). A character outside printable ASCII is drawn as "?".
void Draw(const char* text, size_t length, int scale, uint32_t ink, uint32_t halo, uint32_t* pixels,
          int width, int height, int pitch);

}  // namespace bitmap_face
