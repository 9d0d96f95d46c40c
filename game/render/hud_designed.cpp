// The designed head-up display, drawn in play only (and so over the pause panel): on a
// soft plate top left the level's badge, the lake as drops of water (full, and spent)
// and Zib's health as a bar; the time left as a clock top centre; the score top right
// with the combo filling towards its next multiplier; and each hit's points rising from
// where the piece was hit. Shapes are filled rectangles: no picture to load or miss.
#include <algorithm>
#include <cstdio>

#include "game/render/hud_look.h"
#include "game/render/render.h"
#include "game/world/difficulty.h"
#include "game/world/levels.h"
#include "game/world/options.h"
#include "game/world/score.h"
#include "game/world/timing.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kLineHeight = 22;  // the HUD font's line
constexpr int32_t kCorner = 2;       // a plate's corners cut this far: softened
constexpr size_t kTextSize = 48;
constexpr uint32_t kMsPerSecond = 1000;
constexpr int32_t kSecondsPerMinute = 60;

void Fill(const RECT& rect, D3DCOLOR color) { FillRectangle(spriteHandler, &rect, color); }

// A plate with its corners cut, in three bands that do not overlap (the plate's alpha
// would double where they did).
void Plate(const RECT& r) {
  Fill(RECT{r.left + kCorner, r.top, r.right - kCorner, r.top + kCorner}, kHudPlate);
  Fill(RECT{r.left, r.top + kCorner, r.right, r.bottom - kCorner}, kHudPlate);
  Fill(RECT{r.left + kCorner, r.bottom - kCorner, r.right - kCorner, r.bottom}, kHudPlate);
}

// ---- The status plate: badge, lake and Zib.
constexpr int32_t kInnerLeft = kHudStatusPlate.left + 12;
constexpr int32_t kBadgeTop = kHudStatusPlate.top + 4;
constexpr int32_t kLakeRowTop = kHudStatusPlate.top + 32;
constexpr int32_t kZibRowTop = kHudStatusPlate.top + 60;
constexpr int32_t kMeterLeft = kInnerLeft + 56;  // after the row's label
constexpr int32_t kMeterRight = kHudStatusPlate.right - 12;

// The seasons of the five levels, as their backgrounds show them.
const char* const kSeasons[] = {"Spring", "Winter", "Autumn", "Mist", "Night"};
static_assert(sizeof kSeasons / sizeof kSeasons[0] == kLastLevel - kFirstLevel + 1);

// A drop of water 14 px wide and 20 high: each row's half-width, point at the top.
constexpr int32_t kDropHalfWidths[] = {1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 6, 7, 7, 7, 7, 7, 6, 6, 5, 3};
constexpr int32_t kDropHeight = sizeof kDropHalfWidths / sizeof kDropHalfWidths[0];
constexpr int32_t kDropWidth = 14;
constexpr int32_t kDropPitch = 18;
constexpr int32_t kDropRim = 2;  // a spent drop's outline
constexpr D3DCOLOR kDropShine = 0xFFE8F8FF;

void Drop(int32_t left, int32_t top, bool full) {
  const int32_t middle = left + kDropWidth / 2;
  for (int32_t row = 0; row < kDropHeight; ++row) {
    const int32_t half = kDropHalfWidths[row];
    const RECT line = {middle - half, top + row, middle + half, top + row + 1};
    const bool rim = row < kDropRim || row >= kDropHeight - kDropRim || half <= kDropRim;
    if (full || rim) {
      Fill(line, full ? kHudInkWater : kHudInkSpent);
    } else {
      Fill(RECT{line.left, line.top, line.left + kDropRim, line.bottom}, kHudInkSpent);
      Fill(RECT{line.right - kDropRim, line.top, line.right, line.bottom}, kHudInkSpent);
    }
  }
  if (full) Fill(RECT{middle - 4, top + 11, middle - 2, top + 15}, kDropShine);  // a glint
}

// The lake's health out of what it held at the level's start, one drop each; the drops
// close up when there are more than the row holds.
void LakeMeter() {
  const int32_t full = std::max(LevelBalanceOf(level).lake, 1);
  const int32_t left = std::clamp(lakeHealth, 0, full);
  const int32_t pitch =
      std::min(kDropPitch, (kMeterRight - kMeterLeft - kDropWidth) / std::max(full - 1, 1));
  for (int32_t i = 0; i < full; ++i) Drop(kMeterLeft + i * pitch, kLakeRowTop + 1, i < left);
}

constexpr int32_t kBarHeight = 14;
constexpr int32_t kLowHealth = kFullHealth * 3 / 10;  // the bar turns from green here

void HealthBar() {
  const RECT track = {kMeterLeft, kZibRowTop + 4, kMeterRight, kZibRowTop + 4 + kBarHeight};
  Fill(track, kHudInkTrack);
  const int32_t health = std::clamp(player.health, 0, kFullHealth);
  const int32_t width = (track.right - track.left) * health / kFullHealth;
  if (width <= 0) return;
  Fill(RECT{track.left, track.top, track.left + width, track.bottom},
       health < kLowHealth ? kHudInkHurt : kHudInkHealthy);
}

void StatusPlate() {
  Plate(kHudStatusPlate);
  char badge[kTextSize];
  const int32_t shown = std::clamp(level, kFirstLevel, kLastLevel);
  std::snprintf(badge, sizeof badge, "Level %d  %s", static_cast<int>(level),
                kSeasons[shown - kFirstLevel]);
  DrawTextIn(hudFont, badge, RECT{kInnerLeft, kBadgeTop, kMeterRight, kBadgeTop + kLineHeight},
             kHudInkGold);
  DrawTextIn(hudFont, "Lake", RECT{kInnerLeft, kLakeRowTop, kMeterLeft, kLakeRowTop + kLineHeight},
             kHudInkWhite);
  DrawTextIn(hudFont, "Zib", RECT{kInnerLeft, kZibRowTop, kMeterLeft, kZibRowTop + kLineHeight},
             kHudInkWhite);
  LakeMeter();
  HealthBar();
}

// ---- The clock: a face with its hands, and the minutes and seconds left.
constexpr int32_t kFaceRadius = 11;
constexpr int32_t kFaceX = kHudClockPlate.left + 12 + kFaceRadius;
constexpr int32_t kFaceY = (kHudClockPlate.top + kHudClockPlate.bottom) / 2;

void ClockFace() {
  for (int32_t dy = -kFaceRadius; dy < kFaceRadius; ++dy) {
    int32_t half = 0;
    while ((half + 1) * (half + 1) + dy * dy <= kFaceRadius * kFaceRadius) ++half;
    Fill(RECT{kFaceX - half, kFaceY + dy, kFaceX + half, kFaceY + dy + 1}, kHudInkWhite);
  }
  Fill(RECT{kFaceX - 1, kFaceY - 8, kFaceX + 1, kFaceY + 1}, kHudPlate | 0xFF000000);
  Fill(RECT{kFaceX - 1, kFaceY - 1, kFaceX + 6, kFaceY + 1}, kHudPlate | 0xFF000000);
}

void Clock() {
  Plate(kHudClockPlate);
  ClockFace();
  // Until the level's first frame of play starts its clock, the whole length shows.
  const uint32_t left = levelClockPending ? LevelBalanceOf(level).duration : LevelTimeLeft();
  const unsigned seconds = static_cast<unsigned>((left + kMsPerSecond - 1) / kMsPerSecond);
  char text[kTextSize];
  std::snprintf(text, sizeof text, "%u:%02u", seconds / kSecondsPerMinute,
                seconds % kSecondsPerMinute);
  const int32_t textLeft = kFaceX + kFaceRadius + 10;
  DrawTextIn(
      hudFont, text,
      RECT{textLeft, kFaceY - kLineHeight / 2, kHudClockPlate.right - 6, kFaceY + kLineHeight / 2},
      kHudInkWhite);
}

// ---- The score, right-aligned, and the combo meter under it.
constexpr int32_t kScoreRight = kHudScorePlate.right - 12;
constexpr int32_t kScoreTop = kHudScorePlate.top + 4;
constexpr int32_t kScoreHeight = 44;  // the panel font's line
constexpr int32_t kComboTop = kHudScorePlate.top + 62;
constexpr int32_t kComboLeft = kHudScorePlate.left + 12;
constexpr int32_t kComboBarLeft = kComboLeft + 44;
constexpr int32_t kComboBarHeight = 10;

void RightAligned(Font* font, const char* text, int32_t right, int32_t top, int32_t height,
                  D3DCOLOR ink) {
  const int32_t width = TextWidth(font, text);
  DrawTextIn(font, text, RECT{right - width - 2, top, right + 1, top + height}, ink);
}

void ScorePlate() {
  Plate(kHudScorePlate);
  char text[kTextSize];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(gameScore));
  RightAligned(panelFont, text, kScoreRight, kScoreTop, kScoreHeight, kHudInkWhite);
  DrawTextIn(hudFont, "Score",
             RECT{kComboLeft, kScoreTop + 14, kComboLeft + 80, kScoreTop + 14 + kLineHeight},
             kHudInkWhite);

  std::snprintf(text, sizeof text, "x%d", static_cast<int>(ComboMultiplier()));
  DrawTextIn(hudFont, text, RECT{kComboLeft, kComboTop - 6, kComboBarLeft, kComboTop + 16},
             kHudInkGold);
  const RECT track = {kComboBarLeft, kComboTop, kScoreRight, kComboTop + kComboBarHeight};
  Fill(track, kHudInkTrack);
  const ComboProgress progress = ComboToNextStep();
  // At the top multiplier the meter stays full.
  const int32_t width = progress.span == 0
                            ? track.right - track.left
                            : (track.right - track.left) * progress.made / progress.span;
  if (width > 0) Fill(RECT{track.left, track.top, track.left + width, track.bottom}, kHudInkGold);
}

// ---- A hit's points, rising and then gone.
constexpr uint32_t kPopupMs = 900;
constexpr int32_t kPopupRise = 48;  // px over its whole time
constexpr int32_t kHaloReach = 2;

void HaloText(const char* text, int32_t centre, int32_t top) {
  const int32_t width = TextWidth(hudFont, text);
  const int32_t left = centre - width / 2;
  for (int32_t dy = -kHaloReach; dy <= kHaloReach; dy += kHaloReach) {
    for (int32_t dx = -kHaloReach; dx <= kHaloReach; dx += kHaloReach) {
      if (dx == 0 && dy == 0) continue;
      DrawTextIn(hudFont, text,
                 RECT{left + dx, top + dy, left + dx + width + 2, top + dy + kLineHeight},
                 kHudHalo);
    }
  }
  DrawTextIn(hudFont, text, RECT{left, top, left + width + 2, top + kLineHeight}, kHudInkGold);
}

void RisingPoints() {
  const uint32_t now = PlayTick();
  for (const ScorePopup& popup : scorePopups) {
    if (!popup.active || now - popup.tick >= kPopupMs) continue;
    const int32_t rise = static_cast<int32_t>((now - popup.tick) * kPopupRise / kPopupMs);
    char text[kTextSize];
    if (popup.multiplier > 1) {
      std::snprintf(text, sizeof text, "+%d x%d", static_cast<int>(popup.points),
                    static_cast<int>(popup.multiplier));
    } else {
      std::snprintf(text, sizeof text, "+%d", static_cast<int>(popup.points));
    }
    HaloText(text, static_cast<int32_t>(popup.x),
             static_cast<int32_t>(popup.y) - kLineHeight / 2 - rise);
  }
}

constexpr RECT kFrameRatePlate = {kHudStatusPlate.left, kHudStatusPlate.bottom + 6, 150,
                                  kHudStatusPlate.bottom + 32};

}  // namespace

void DrawDesignedHud(const char* frameRate) {
  if (!hudFont || !panelFont) return;
  RisingPoints();
  StatusPlate();
  Clock();
  ScorePlate();
  if (!frameRate) return;
  Plate(kFrameRatePlate);
  DrawTextIn(hudFont, frameRate,
             RECT{kInnerLeft, kFrameRatePlate.top + 2, kFrameRatePlate.right,
                  kFrameRatePlate.top + 2 + kLineHeight},
             kHudInkWhite);
}
