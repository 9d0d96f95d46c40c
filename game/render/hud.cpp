// The head-up display: frame rate, Zib's health, the lake's health and the level, in
// black in four fixed rectangles, and in play the seconds left in the level, top
// right. Only the level line allocates; the others are printed into fixed buffers.
#include <algorithm>
#include <cstdio>
#include <cstring>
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

// Top right, one HUD line high: room for "Time: 35" and more.
constexpr RECT kTimeRect = {930, 5, 1022, 25};

// A line's fixed buffer with the figure last printed into it. The frame rate, health
// and lake health lines are printed again only when their figure changes (bit for bit,
// so the text is always the figure's): on a still screen the lines stay as they are,
// and printing a float each frame would cost more than the rest of the HUD.
template <typename Figure, size_t Size>
struct PrintedLine {
  char text[Size] = "";
  Figure figure{};
  bool printed = false;

  // Whether `now` must be printed into `text`; it is then taken as printed.
  bool Stale(Figure now) {
    if (printed && std::memcmp(&now, &figure, sizeof now) == 0) return false;
    figure = now;
    printed = true;
    return true;
  }
};

PrintedLine<float, kFpsTextSize> StringFPS;
PrintedLine<int32_t, kCountTextSize> StringHealth;
PrintedLine<int32_t, kCountTextSize> StringLakeHealth;

void DrawLine(const char* text, RECT* rect) {
  DrawTextA(hudFont, spriteHandler, text, kWholeString, rect, kHudFormat, kHudBlack);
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

  // The level line is written afresh each frame into a stream made once: making a
  // stream costs more than all that is written into it.
  std::string StringLevel = "Level: ";
  static std::ostringstream ssLevel;
  ssLevel.str(std::string());
  ssLevel << StringLevel << " " << level;
  StringLevel = ssLevel.str();

  if (StringFPS.Stale(framesPerSecond)) {
    std::snprintf(StringFPS.text, sizeof StringFPS.text, "FPS: %f", framesPerSecond);
  }
  const int32_t health = std::max(player.health, kLowestShown);
  if (StringHealth.Stale(health)) {
    std::snprintf(StringHealth.text, sizeof StringHealth.text, "Health: %d", health);
  }
  const int32_t lake = std::max(lakeHealth, kLowestShown);
  if (StringLakeHealth.Stale(lake)) {
    std::snprintf(StringLakeHealth.text, sizeof StringLakeHealth.text, "Lake Health: %d", lake);
  }

  if (!hudFont) return;  // the font could not be made: no text, the frame goes on
  DrawLine(StringFPS.text, &fpsRect);
  DrawLine(StringHealth.text, &healthRect);
  DrawLine(StringLakeHealth.text, &lakeHealthRect);
  DrawLine(StringLevel.c_str(), &levelRect);

  // Only once the level's clock runs: not in the frame that arms the level, which
  // already reads as play.
  if (gameState != STATE_PLAYING || levelClockPending) return;
  char StringTime[kCountTextSize];
  std::snprintf(StringTime, sizeof StringTime, "Time: %u", SecondsLeft());
  RECT timeRect = kTimeRect;
  DrawLine(StringTime, &timeRect);
}
