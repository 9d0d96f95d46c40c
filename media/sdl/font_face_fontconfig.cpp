// Font lookup through fontconfig: the installed face that stands in for the one named.
#include <fontconfig/fontconfig.h>

#include <string>

#include "media/sdl/font_face.h"

namespace sdl {

namespace {

constexpr unsigned kRegularWeight = 400;

// A configuration of its own for each lookup, freed after it: lookups are rare (one
// per font made), and the shared one is never freed.
FontFile LookUp(const char* face, unsigned weight, bool italic) {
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

}  // namespace

// The game makes its fonts from one face: the last answer is kept, as loading the
// configuration costs tens of milliseconds of start-up.
FontFile FindFontFile(const char* face, unsigned weight, bool italic) {
  static std::string lastFace;
  static unsigned lastWeight;
  static bool lastItalic;
  static FontFile last{std::string(), 0};
  const std::string name = face ? face : "";
  if (last.path.empty() || name != lastFace || weight != lastWeight || italic != lastItalic) {
    last = LookUp(face, weight, italic);
    lastFace = name;
    lastWeight = weight;
    lastItalic = italic;
  }
  return last;
}

}  // namespace sdl
