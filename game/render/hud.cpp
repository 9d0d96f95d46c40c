// The head-up display: frame rate, Zib's health, the lake's health and the level, in
// black in four fixed rectangles. Only the level line allocates; the others are
// printed into fixed buffers.
#include <cstdio>
#include <sstream>
#include <string>

#include "game/flow/frame.h"
#include "game/render/render.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kHudBlack = 0xFF000000;
constexpr uint32_t kHudFormat = 0;  // left and top aligned, clipped to the rectangle
constexpr int kWholeString = -1;
constexpr float kMsPerSecond = 1000.0f;
constexpr size_t kFpsTextSize = 100;
constexpr size_t kCountTextSize = 50;

void DrawLine(const char* text, RECT* rect) {
  DrawTextA(hudFont, spriteHandler, text, kWholeString, rect, kHudFormat, kHudBlack);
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
  std::snprintf(StringHealth, sizeof StringHealth, "Health: %d", player.health);
  std::snprintf(StringLakeHealth, sizeof StringLakeHealth, "Lake Health: %d", lakeHealth);

  if (!hudFont) return;  // the font could not be made: no text, the frame goes on
  DrawLine(StringFPS, &fpsRect);
  DrawLine(StringHealth, &healthRect);
  DrawLine(StringLakeHealth, &lakeHealthRect);
  DrawLine(StringLevel.c_str(), &levelRect);
}
