// The small panels over the frame (pause, the title's "Quit?") and the death menu:
// where their lines and buttons stand. The render pass draws them there and the steps
// take clicks on them there.
#pragma once

#include "game/world/world.h"
#include "media/media.h"

constexpr int kPanelLineCount = 2;
constexpr int32_t kPanelLineTops[kPanelLineCount] = {362, 420};
constexpr int32_t kPanelLineLeft = 400;   // the pinecone before each line starts here
constexpr int32_t kPanelLineRight = 730;  // the sheet's inner edge
constexpr int32_t kPanelConeAboveLine = 14;
constexpr int32_t kPanelLineHitHeight = 48;  // the pinecone's height: a line's clickable band

// Each line's clickable band, pinecone included.
constexpr RECT kPanelLineRects[kPanelLineCount] = {
    {kPanelLineLeft, kPanelLineTops[0] - kPanelConeAboveLine, kPanelLineRight,
     kPanelLineTops[0] - kPanelConeAboveLine + kPanelLineHitHeight},
    {kPanelLineLeft, kPanelLineTops[1] - kPanelConeAboveLine, kPanelLineRight,
     kPanelLineTops[1] - kPanelConeAboveLine + kPanelLineHitHeight},
};

// The death menu's two buttons stand side by side on both death pictures, their row's
// middle at the height each picture gives it; the game writes the keys under them.
constexpr int32_t kDeathButtonWidth = 220;
constexpr int32_t kDeathButtonGap = 40;
constexpr int32_t kDeathButtonHeight = 46;
constexpr int32_t kPlayerDeathButtonsY = 392;
constexpr int32_t kLakeDeathButtonsY = 408;

// The gentler offer ("Try it on Relaxed"): a row of its own on a small sheet, centred
// under the picture's sheet that holds the buttons and the keys written under them.
constexpr int32_t kRelaxedOfferWidth = 360;
constexpr int32_t kRelaxedOfferHeight = 74;
constexpr int32_t kRelaxedOfferBelowMiddle = 100;  // clear of both pictures' sheets
constexpr RECT RelaxedOfferRect(int32_t buttonsMiddle) {
  return RECT{kScreenWidth / 2 - kRelaxedOfferWidth / 2, buttonsMiddle + kRelaxedOfferBelowMiddle,
              kScreenWidth / 2 + kRelaxedOfferWidth / 2,
              buttonsMiddle + kRelaxedOfferBelowMiddle + kRelaxedOfferHeight};
}
