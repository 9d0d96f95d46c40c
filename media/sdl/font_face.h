// The game's one face, Liberation Sans Bold (the metrics of the bold Arial the game
// names), shipped beside the game in its fonts folder and opened like any file of
// its own: relative to the working folder, on every platform.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace sdl {

// The game's name for the face's file (a backslash between folders, as all its files).
constexpr const char* kFontFile = "fonts\\LiberationSans-Bold.ttf";

// Opens the face at `size` points; the file is read once, and only if it is a
// regular file. Needs TTF_Init. Null when the file cannot be opened.
TTF_Font* OpenFontFace(const std::string& path, int size);

// Opens the face at the largest size whose line height is at most `cellHeight`
// pixels (the whole cell, as the game's font heights are given). Needs TTF_Init. Null
// when the file cannot be opened.
TTF_Font* OpenFontForCellHeight(const std::string& path, int cellHeight);

}  // namespace sdl
