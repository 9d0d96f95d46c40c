// The head-up display: frame rate, Zib's health, the lake's health and the level, in
// black in four fixed rectangles, and in play the seconds left in the level, top
// right. Only the level line allocates; the others are printed into fixed buffers.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "game/flow/frame.h"
#include "game/flow/level.h"
#include "game/render/render.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kHudBlack = 0xFF000000;
constexpr uint32_t kHudFormat = 0;  // left and top aligned, clipped to the rectangle
constexpr int kWholeString = -1;
constexpr float kMsPerSecond = 1000.0f;
constexpr uint32_t kMsPerWholeSecond = 1000;
constexpr size_t kFpsTextSize = 100;
constexpr size_t kCountTextSize = 50;
constexpr int32_t kLowestShown = 0;  // a health below it reads as none left

// A lake loss turns its line red for a moment, in play only.
constexpr D3DCOLOR kLossRed = 0xFFD01818;
constexpr uint32_t kLossFlashMs = 600;

D3DCOLOR LakeLineColor() {
  if (!lakeLossShown || gameState != STATE_PLAYING) return kHudBlack;
  return GetTickCount() - lakeLossTick < kLossFlashMs ? kLossRed : kHudBlack;
}

// Top right, one HUD line high: room for "Time: 35" and more.
constexpr RECT kTimeRect = {930, 5, 1022, 25};

void DrawLine(const char* text, RECT* rect, D3DCOLOR color = kHudBlack) {
  DrawTextA(hudFont, spriteHandler, text, kWholeString, rect, kHudFormat, color);
}

// Whole seconds left, rounded up: the count shows the level's full length at its start
// and reaches 0 only when the time is up.
unsigned SecondsLeft() {
  return static_cast<unsigned>((LevelTimeLeft() + kMsPerWholeSecond - 1) / kMsPerWholeSecond);
}

}  // namespace

void DrawHud() {
  // The work of this frame so far plus the frame floor, not the whole last frame.
  const float framesPerSecond =
      kMsPerSecond / static_cast<float>((GetTickCount() - frameStartTick) + kFrameFloorMs);

  std::string StringLevel = "Level: ";
  std::ostringstream ssLevel;
  ssLevel << StringLevel << " " << level;
  StringLevel = ssLevel.str();

  char StringFPS[kFpsTextSize];
  char StringHealth[kCountTextSize];
  char StringLakeHealth[kCountTextSize];
  std::snprintf(StringFPS, sizeof StringFPS, "FPS: %f", framesPerSecond);
  std::snprintf(StringHealth, sizeof StringHealth, "Health: %d",
                std::max(player.health, kLowestShown));
  std::snprintf(StringLakeHealth, sizeof StringLakeHealth, "Lake Health: %d",
                std::max(lakeHealth, kLowestShown));

  if (!hudFont) return;  // the font could not be made: no text, the frame goes on
  DrawLine(StringFPS, &fpsRect);
  DrawLine(StringHealth, &healthRect);
  DrawLine(StringLakeHealth, &lakeHealthRect, LakeLineColor());
  DrawLine(StringLevel.c_str(), &levelRect);

  // Only once the level's clock runs: not in the frame that arms the level, which
  // already reads as play.
  if (gameState != STATE_PLAYING || levelClockPending) return;
  char StringTime[kCountTextSize];
  std::snprintf(StringTime, sizeof StringTime, "Time: %u", SecondsLeft());
  RECT timeRect = kTimeRect;
  DrawLine(StringTime, &timeRect);
}
