// The designed head-up display's look: where each part stands, the soft plate under it
// and the inks drawn on the plate. The HUD draws by these, and the contrast check reads
// them: every ink must stay readable over the plate whatever shows through it (the five
// backgrounds, an aircraft or a piece of trash passing under).
#pragma once

#include <cstdint>

#include "media/media.h"

// The plates: dark and mostly opaque, so the picture under them shows only faintly.
constexpr D3DCOLOR kHudPlate = 0xD8101826;
// A rising score's halo: the text drawn dark around itself, opaque.
constexpr D3DCOLOR kHudHalo = 0xFF141420;

constexpr D3DCOLOR kHudInkWhite = 0xFFFFFFFF;
constexpr D3DCOLOR kHudInkGold = 0xFFFFD870;     // the badge, the combo, the points
constexpr D3DCOLOR kHudInkWater = 0xFF60CCFF;    // a drop of the lake still there
constexpr D3DCOLOR kHudInkSpent = 0xFFB8C2CC;    // a drop the lake has lost
constexpr D3DCOLOR kHudInkHealthy = 0xFF78E078;  // Zib's bar
constexpr D3DCOLOR kHudInkHurt = 0xFFFFA890;     // Zib's bar, low
constexpr D3DCOLOR kHudInkTrack = 0xFF3A4456;    // the empty part of a bar: no ink

// The plates, each the most its part can cover.
constexpr RECT kHudStatusPlate = {8, 8, 360, 96};      // badge, lake and Zib
constexpr RECT kHudClockPlate = {446, 8, 578, 50};     // the time left
constexpr RECT kHudScorePlate = {780, 8, 1016, 96};    // the score and the combo
constexpr RECT kHudMutePlate = {8, 720, 52, 760};      // the small speaker while muted
constexpr RECT kSoundSignPlate = {464, 96, 560, 176};  // the speaker after M, for a moment

// One ink on its plate: `area` is where it may be drawn.
struct HudInk {
  const char* what;
  RECT area;
  D3DCOLOR plate;  // blended by its alpha over what is under it
  D3DCOLOR ink;
};

inline constexpr HudInk kHudInks[] = {
    {"level badge", kHudStatusPlate, kHudPlate, kHudInkGold},
    {"labels", kHudStatusPlate, kHudPlate, kHudInkWhite},
    {"lake drop, full", kHudStatusPlate, kHudPlate, kHudInkWater},
    {"lake drop, spent", kHudStatusPlate, kHudPlate, kHudInkSpent},
    {"Zib's bar", kHudStatusPlate, kHudPlate, kHudInkHealthy},
    {"Zib's bar, low", kHudStatusPlate, kHudPlate, kHudInkHurt},
    {"clock", kHudClockPlate, kHudPlate, kHudInkWhite},
    {"score", kHudScorePlate, kHudPlate, kHudInkWhite},
    {"combo", kHudScorePlate, kHudPlate, kHudInkGold},
    {"rising points", {0, 0, 1024, 768}, kHudHalo, kHudInkGold},
    {"muted speaker", kHudMutePlate, kHudPlate, kHudInkWhite},
    {"speaker after M", kSoundSignPlate, kHudPlate, kHudInkWhite},
};
