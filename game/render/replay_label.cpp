// The label of a replay: on a plate at the foot of the frame, "Replay", the share of its
// frames played and the key that stops it, with a bar that fills as it goes.
#include <cstdio>

#include "game/render/hud_look.h"
#include "game/render/render.h"
#include "game/world/replay_progress.h"
#include "game/world/world.h"

namespace {

constexpr RECT kPlate = {272, 722, 752, 762};
constexpr int32_t kTextLeft = kPlate.left + 14;
constexpr int32_t kTextTop = kPlate.top + 6;
constexpr int32_t kLineHeight = 22;
constexpr int32_t kBarHeight = 4;
constexpr uint32_t kPercent = 100;
constexpr size_t kTextSize = 64;

}  // namespace

void DrawReplayLabel() {
  if (!hudFont) return;
  if (replayEnded) {
    // The replay is over: its end screen stands until any key.
    FillRectangle(spriteHandler, &kPlate, kHudPlate);
    DrawTextIn(hudFont, "Any key: back to the title",
               RECT{kTextLeft, kTextTop, kPlate.right - 8, kTextTop + kLineHeight}, kHudInkWhite);
    return;
  }
  if (replayFrameCount == 0) return;
  FillRectangle(spriteHandler, &kPlate, kHudPlate);
  const uint32_t fed = replayFramesFed < replayFrameCount ? replayFramesFed : replayFrameCount;
  char text[kTextSize];
  std::snprintf(text, sizeof text, "Replay  %u %%   Any key: back to the title",
                static_cast<unsigned>(fed * static_cast<uint64_t>(kPercent) / replayFrameCount));
  DrawTextIn(hudFont, text, RECT{kTextLeft, kTextTop, kPlate.right - 8, kTextTop + kLineHeight},
             kHudInkWhite);
  const int32_t width = static_cast<int32_t>((kPlate.right - kPlate.left) *
                                             static_cast<uint64_t>(fed) / replayFrameCount);
  const RECT bar = {kPlate.left, kPlate.bottom - kBarHeight, kPlate.left + width, kPlate.bottom};
  FillRectangle(spriteHandler, &bar, kHudInkGold);
}
