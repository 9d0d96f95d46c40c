// The game's one face, Liberation Sans Bold (the metrics of the bold Arial the game
// names), shipped beside the game in its fonts folder and opened like any file of
// its own: relative to the working folder, on every platform.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace sdl {

// The game's name for the face's file (a backslash between folders, as all its files).
constexpr const char* kFontFile = "fonts\\LiberationSans-Bold.ttf";

// How the game names the face's file to the player when it is refused.
constexpr const char* kFontFileShown = "fonts/LiberationSans-Bold.ttf";

// Opens the face at `size` points; the file is read once, and only if it is a
// regular file that the decoded budget can take. Needs TTF_Init. Null when the file
// cannot be opened, with the reason in `why` when it is given.
TTF_Font* OpenFontFace(const std::string& path, int size, std::string* why = nullptr);

// Opens the face at the largest size whose line height is at most `cellHeight`
// pixels (the whole cell, as the game's font heights are given). Needs TTF_Init. Null
// when the file cannot be opened, with the reason in `why` when it is given.
TTF_Font* OpenFontForCellHeight(const std::string& path, int cellHeight,
                                std::string* why = nullptr);

}  // namespace sdl
