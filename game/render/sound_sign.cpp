// The answer to the mute key: a speaker on a plate for a moment after each switch, with
// its sound waves when the sound came back and crossed out when it went off; while the
// sound is off, a small crossed speaker stays in the bottom left corner. Drawn in
// filled rectangles on a grid of units, large or small.
#include "game/render/hud_look.h"
#include "game/render/render.h"
#include "game/world/options.h"

namespace {

constexpr uint32_t kSignMs = 2000;
constexpr int32_t kGrid = 24;      // units across and down the speaker's square
constexpr int32_t kBigUnit = 3;    // px per unit
constexpr int32_t kSmallUnit = 1;  //

// The plate's corners cut, as the HUD's plates are.
void Plate(const RECT& r) {
  const RECT bands[] = {{r.left + 2, r.top, r.right - 2, r.top + 2},
                        {r.left, r.top + 2, r.right, r.bottom - 2},
                        {r.left + 2, r.bottom - 2, r.right - 2, r.bottom}};
  for (const RECT& band : bands) FillRectangle(spriteHandler, &band, kHudPlate);
}

// A rectangle of units (left, top, right, bottom) in the square at `origin`.
void Units(int32_t x, int32_t y, int32_t unit, int32_t left, int32_t top, int32_t right,
           int32_t bottom) {
  const RECT r = {x + left * unit, y + top * unit, x + right * unit, y + bottom * unit};
  FillRectangle(spriteHandler, &r, kHudInkWhite);
}

void Speaker(const RECT& plate, int32_t unit, bool off) {
  Plate(plate);
  const int32_t x = (plate.left + plate.right - kGrid * unit) / 2;
  const int32_t y = (plate.top + plate.bottom - kGrid * unit) / 2;
  Units(x, y, unit, 2, 8, 7, 16);  // the box
  for (int32_t c = 7; c < 13; ++c) Units(x, y, unit, c, 8 - (c - 6), c + 1, 16 + (c - 6));  // cone
  if (!off) {
    Units(x, y, unit, 15, 9, 16, 15);  // the waves, growing outwards
    Units(x, y, unit, 18, 6, 19, 18);
    Units(x, y, unit, 21, 3, 22, 21);
    return;
  }
  for (int32_t i = 0; i < 8; ++i) {  // a cross beside the cone
    Units(x, y, unit, 14 + i, 8 + i, 16 + i, 10 + i);
    Units(x, y, unit, 21 - i, 8 + i, 23 - i, 10 + i);
  }
}

}  // namespace

void DrawSoundSign() {
  const bool switchShown = soundSwitchShown && GetTickCount() - soundSwitchTick < kSignMs;
  if (switchShown) {
    Speaker(kSoundSignPlate, kBigUnit, soundOff);
  } else if (soundOff) {
    Speaker(kHudMutePlate, kSmallUnit, true);
  }
}
