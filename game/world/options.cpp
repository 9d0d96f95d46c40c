// The player's options as the game starts: both volumes full, the frame rate hidden,
// the designed HUD.
#include "game/world/options.h"

#include <cstring>

int32_t musicVolume = kFullVolume;
int32_t effectsVolume = kFullVolume;
int32_t voicesVolume = kFullVolume;
bool frameRateShown = false;
HudStyle hudStyle = HudStyle::Designed;
bool soundOff;
bool soundSwitchShown;
uint32_t soundSwitchTick;
int32_t optionsSelection;
bool fullscreenSwitchAsked;

// Both ends are cut off before the division, so what is left is positive, and half a step added
// first rounds it to the nearest: 44 becomes 49 / 10 * 10 = 40, and 45 becomes 50.
int32_t VolumeOnStep(int32_t percent) {
  if (percent <= 0) return 0;
  if (percent >= kFullVolume) return kFullVolume;
  return (percent + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}

namespace {

struct HudStyleRow {
  HudStyle style;
  const char* shown;
  const char* name;
};
constexpr HudStyleRow kHudStyles[] = {
    {HudStyle::Designed, "Designed", "designed"},
    {HudStyle::Classic, "Classic", "classic"},
};
static_assert(sizeof kHudStyles / sizeof kHudStyles[0] == kHudStyleCount, "a row per style");

// Found by position, so the rows must keep the enum's order; a value outside the enum gets the
// first row, Designed.
const HudStyleRow& RowOf(HudStyle style) {
  const int index = static_cast<int>(style);
  return kHudStyles[index >= 0 && index < kHudStyleCount ? index : 0];
}

}  // namespace

const char* HudStyleShown(HudStyle style) { return RowOf(style).shown; }

const char* HudStyleName(HudStyle style) { return RowOf(style).name; }

// The match is exact, capitals included; when no row matches, *out keeps what the caller had in
// it.
bool HudStyleNamed(const char* name, HudStyle* out) {
  for (const HudStyleRow& row : kHudStyles) {
    if (std::strcmp(row.name, name) != 0) continue;
    *out = row.style;
    return true;
  }
  return false;
}
