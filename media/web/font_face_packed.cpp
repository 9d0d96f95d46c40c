// Font lookup in a browser: the page's files hold one face, the Liberation Sans Bold
// packed with the game (Arial's metrics, so the HUD's lines keep their widths).
#include "media/sdl/font_face.h"

namespace sdl {

namespace {

constexpr const char* kPackedFont = "/fonts/LiberationSans-Bold.ttf";

}  // namespace

FontFile FindFontFile(const char*, unsigned, bool) { return FontFile{kPackedFont, 0}; }

}  // namespace sdl
