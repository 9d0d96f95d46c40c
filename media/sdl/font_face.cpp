// Font lookup through fontconfig, and the choice of a point size for a line height.
#include "media/sdl/font_face.h"

#include <fontconfig/fontconfig.h>

namespace {

constexpr unsigned kRegularWeight = 400;
constexpr int kPointsPerInch = 72;
constexpr int kLargestCellHeight = 1000;

}  // namespace

namespace sdl {

// A configuration of its own for each lookup, freed after it: lookups are rare (one
// per font made), and the shared one is never freed.
FontFile FindFontFile(const char* face, unsigned weight, bool italic) {
  FontFile found{std::string(), 0};
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) {
    FcConfigDestroy(config);
    return found;
  }
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face ? face : ""));
  FcPatternAddInteger(pattern, FC_WEIGHT,
                      FcWeightFromOpenType(static_cast<int>(weight ? weight : kRegularWeight)));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) {
    FcConfigDestroy(config);
    return found;
  }
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    found.path = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) found.index = index;
  }
  FcPatternDestroy(match);
  FcConfigDestroy(config);
  return found;
}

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
