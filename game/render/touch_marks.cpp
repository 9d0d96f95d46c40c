// The touch zones of play, drawn faintly over the lake: at the start of each level for
// a few seconds with arrows and words, and all through play while the player plays by
// touch, as bare zones that hide nothing of the falling trash. The pause button in its
// corner shows with them; it is drawn over a paused game too, as a touch on it plays on.
#include "game/render/render.h"
#include "game/world/touch_zones.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kZoneFill = 0x14FFFFFF;
constexpr D3DCOLOR kZoneEdge = 0x40FFFFFF;
constexpr D3DCOLOR kMarkInk = 0x70FFFFFF;
constexpr D3DCOLOR kButtonFill = 0x60102018;
constexpr D3DCOLOR kButtonInk = 0xD0FFFFFF;
constexpr int32_t kEdge = 2;
constexpr int32_t kArrowHalf = 36;   // half the height of a walk arrow
constexpr int32_t kArrowInset = 72;  // from the zone's outer side
constexpr int32_t kArrowStep = 4;    // the arrow is drawn in strips this tall
constexpr int32_t kSkyLineHeight = 40;
constexpr int32_t kBarWidth = 16;  // the pause sign's two bars
constexpr int32_t kBarGap = 16;
constexpr int32_t kBarInset = 24;  // from the button's top and bottom

void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom, D3DCOLOR color) {
  const RECT rect = {left, top, right, bottom};
  FillRectangle(spriteHandler, &rect, color);
}

void Zone(const RECT& r) {
  Fill(r.left, r.top, r.right, r.bottom, kZoneFill);
  Fill(r.left, r.top, r.right, r.top + kEdge, kZoneEdge);
}

// A triangle pointing left (`towardsLeft`) or right, its point `tip` across.
void Arrow(int32_t tip, int32_t middle, bool towardsLeft) {
  const int32_t length = kArrowHalf;
  for (int32_t dy = -kArrowHalf; dy < kArrowHalf; dy += kArrowStep) {
    const int32_t fromMiddle = dy < 0 ? -dy : dy + kArrowStep;
    const int32_t reach = length - fromMiddle + kArrowStep;
    if (towardsLeft) {
      Fill(tip + fromMiddle, middle + dy, tip + fromMiddle + reach, middle + dy + kArrowStep,
           kMarkInk);
    } else {
      Fill(tip - fromMiddle - reach, middle + dy, tip - fromMiddle, middle + dy + kArrowStep,
           kMarkInk);
    }
  }
}

void PauseButton() {
  const RECT& b = kTouchPause;
  Fill(b.left, b.top, b.right, b.bottom, kButtonFill);
  const int32_t centre = (b.left + b.right) / 2;
  Fill(centre - kBarGap / 2 - kBarWidth, b.top + kBarInset, centre - kBarGap / 2,
       b.bottom - kBarInset, kButtonInk);
  Fill(centre + kBarGap / 2, b.top + kBarInset, centre + kBarGap / 2 + kBarWidth,
       b.bottom - kBarInset, kButtonInk);
}

bool LevelJustStarted() {
  return !gamePaused && !levelClockPending && GetTickCount() - levelStartTick < kTouchMarksShowMs;
}

}  // namespace

void DrawTouchMarks() {
  if (gameState != STATE_PLAYING) return;
  const bool told = LevelJustStarted();
  if (!told && LastDeviceUsed() != PlayerDevice::Touch) return;
  PauseButton();
  if (gamePaused) return;
  Zone(kTouchWalkLeft);
  Zone(kTouchWalkRight);
  Fill(kTouchWalkRight.left - kEdge / 2, kTouchWalkRight.top, kTouchWalkRight.left + kEdge / 2,
       kTouchWalkRight.bottom, kZoneEdge);
  if (!told) return;
  const int32_t middle = (kTouchWalkLeft.top + kTouchWalkLeft.bottom) / 2;
  Arrow(kTouchWalkLeft.left + kArrowInset, middle, true);
  Arrow(kTouchWalkRight.right - kArrowInset, middle, false);
  DrawTextCentred(hudFont, "Tap the sky to throw", kScreenWidth / 2,
                  kTouchSky.bottom - kSkyLineHeight - kEdge, kSkyLineHeight, kMarkInk);
}
