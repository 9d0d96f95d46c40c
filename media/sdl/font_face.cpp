// The choice of a point size for a line height. Finding the file is the platform's:
// font_face_fontconfig.cpp, font_face_windows.cpp.
#include "media/sdl/font_face.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kLargestCellHeight = 1000;

}  // namespace

namespace sdl {

TTF_Font* OpenFontForCellHeight(const FontFile& file, int cellHeight) {
  if (file.path.empty() || cellHeight <= 0 || cellHeight > kLargestCellHeight) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), cellHeight, file.index);
  if (!font) return nullptr;
  // Sizes go in steps of 1/72 pixel (points at one dot per inch): whole pixel sizes
  // skip some line heights, 20 among them. The line height grows with the size, so
  // the largest size that fits is found by halving.
  int fits = 1;
  int tooBig = 2 * cellHeight * kPointsPerInch;
  while (tooBig - fits > 1) {
    const int size = fits + (tooBig - fits) / 2;
    const bool ok = TTF_SetFontSizeDPI(font, size, 1, 1) == 0 && TTF_FontHeight(font) <= cellHeight;
    (ok ? fits : tooBig) = size;
  }
  TTF_SetFontSizeDPI(font, fits, 1, 1);
  return font;
}

}  // namespace sdl
