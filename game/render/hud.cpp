// The head-up display in the player's chosen look. The classic one is the first game's:
// frame rate (unless the player hid it), Zib's health, the lake's health and the level,
// in black in four fixed rectangles, in every state, and in play the seconds left in
// the level, top right. Only the level line allocates; the others are printed into
// fixed buffers. The designed one (hud_designed.cpp) shows in play only.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "game/render/render.h"
#include "game/world/best_scores.h"
#include "game/world/levels.h"
#include "game/world/options.h"
#include "game/world/score.h"
#include "game/world/timing.h"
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
  return PlayTick() - lakeLossTick < kLossFlashMs ? kLossRed : kHudBlack;
}

// Top right, one HUD line high: room for "Time: 35" and more. The score and the
// combo stand under it, wider for a score's digits.
constexpr RECT kTimeRect = {930, 5, 1022, 25};
constexpr RECT kScoreRect = {860, 30, 1022, 50};
constexpr RECT kComboRect = {930, 55, 1022, 75};
constexpr RECT kBestRect = {860, 5, 1022, 25};  // the title's best score, where Time is in play

void DrawLine(const char* text, RECT* rect, D3DCOLOR color = kHudBlack) {
  DrawTextA(hudFont, spriteHandler, text, kWholeString, rect, kHudFormat, color);
}

// Whole seconds left, rounded up: the count shows the level's full length at its start
// and reaches 0 only when the time is up.
unsigned SecondsLeft() {
  return static_cast<unsigned>((LevelTimeLeft() + kMsPerWholeSecond - 1) / kMsPerWholeSecond);
}

// In play and at a level's tally the score, with the combo while one runs; on the
// title the best score kept.
void DrawScoreLines() {
  char text[kCountTextSize];
  if (gameState == STATE_TITLE) {
    const BestScoreTable& table = bestScores[ScoreDifficulty()];
    if (table.count == 0) return;
    std::snprintf(text, sizeof text, "Best: %d", table.entries[0].score);
    RECT rect = kBestRect;
    DrawLine(text, &rect);
    return;
  }
  if (gameState != STATE_PLAYING && gameState != STATE_LEVEL_TALLY) return;
  std::snprintf(text, sizeof text, "Score: %d", gameScore);
  RECT scoreRect = kScoreRect;
  DrawLine(text, &scoreRect);
  const int32_t multiplier = ComboMultiplier();
  if (gameState != STATE_PLAYING || multiplier <= 1) return;
  std::snprintf(text, sizeof text, "x%d", multiplier);
  RECT comboRect = kComboRect;
  DrawLine(text, &comboRect);
}

// The work of this frame so far plus the frame floor, not the whole last frame.
float FramesPerSecond() { return kMsPerSecond / static_cast<float>(MsSinceHold() + kFrameFloorMs); }

void DrawClassicHud() {
  const float framesPerSecond = FramesPerSecond();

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
  if (frameRateShown) DrawLine(StringFPS, &fpsRect);
  DrawLine(StringHealth, &healthRect);
  DrawLine(StringLakeHealth, &lakeHealthRect, LakeLineColor());
  DrawLine(StringLevel.c_str(), &levelRect);

  // Only once the level's clock runs: not in the frame that arms the level, which
  // already reads as play.
  DrawScoreLines();
  if (gameState != STATE_PLAYING || levelClockPending) return;
  char StringTime[kCountTextSize];
  std::snprintf(StringTime, sizeof StringTime, "Time: %u", SecondsLeft());
  RECT timeRect = kTimeRect;
  DrawLine(StringTime, &timeRect);
}

}  // namespace

void DrawHud() {
  if (hudStyle == HudStyle::Classic) {
    DrawClassicHud();
    return;
  }
  if (gameState != STATE_PLAYING) return;
  char frameRate[kFpsTextSize];
  std::snprintf(frameRate, sizeof frameRate, "%.0f fps", FramesPerSecond());
  DrawDesignedHud(frameRateShown ? frameRate : nullptr);
}
