// Finding a font file by face name, weight and slant, the way the game names its
// fonts ("Arial", weight 700): on Linux fontconfig answers with the installed face
// that stands in for it (Liberation Sans has Arial's metrics); on Windows it is the
// face's own file, else the Liberation Sans Bold shipped with the game.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace sdl {

struct FontFile {
  std::string path;  // empty when nothing matches
  int index;         // face within the file
};

// `weight` on the 100..900 scale (400 regular, 700 bold; 0 means regular).
FontFile FindFontFile(const char* face, unsigned weight, bool italic);

// Opens the face at `size` points; the file is read once, and only if it is a
// regular file. Needs TTF_Init. Null when the file cannot be opened.
TTF_Font* OpenFontFace(const FontFile& file, int size);

// Opens the face at the largest size whose line height is at most `cellHeight`
// pixels (the whole cell, as the game's font heights are given). Needs TTF_Init. Null when the file
// cannot be opened.
TTF_Font* OpenFontForCellHeight(const FontFile& file, int cellHeight);

}  // namespace sdl
