// The options screen: the title dimmed under a parchment panel, as the pause panel is
// drawn, with a heading, and per row its name and its value between "<" and ">". The
// pinecone stands before the row the cursor is at.
#include <cstdio>

#include "game/render/render.h"
#include "game/world/difficulty.h"
#include "game/world/options.h"
#include "game/world/prompts.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kNoTint = 0xFFFFFFFF;
constexpr D3DCOLOR kWood = 0xFF9A6438;
constexpr int32_t kLineHeight = 22;
constexpr int32_t kTextBelowBandTop = (kOptionsRowHeight - kLineHeight) / 2;
constexpr int32_t kHeadingHeight = 48;
constexpr int32_t kRuleInset = 60;
constexpr int32_t kRuleHeight = 2;
constexpr size_t kValueSize = 16;    // "100 %"
constexpr int32_t kArrowInset = 16;  // an arrow's middle from its end of the value

const char* const kRowNames[] = {
    "Music volume", "Effects volume", "Voices", "Display", "Difficulty",
    "Frame rate",   "Prompts",        "HUD",    "Back",
};
static_assert(sizeof kRowNames / sizeof kRowNames[0] == kOptionsRowCount, "a name per row");

const char* ValueText(int32_t row, char* line, size_t size) {
  switch (row) {
    case kRowMusic:
      std::snprintf(line, size, "%d %%", static_cast<int>(musicVolume));
      return line;
    case kRowEffects:
      std::snprintf(line, size, "%d %%", static_cast<int>(effectsVolume));
      return line;
    case kRowVoices:
      std::snprintf(line, size, "%d %%", static_cast<int>(voicesVolume));
      return line;
    case kRowFullscreen:
      return IsFullscreen() ? "Full screen" : "Window";
    case kRowDifficulty:
      return CurrentBalance().shown;
    case kRowFrameRate:
      return frameRateShown ? "Shown" : "Hidden";
    case kRowPrompts:
      return PromptStyleShown(promptStyle);
    case kRowHud:
      return HudStyleShown(hudStyle);
    default:
      return nullptr;
  }
}

}  // namespace

void DrawOptionsPanel() {
  DrawPanelSheet(kOptionsPanel);
  if (!hudFont || !panelFont) return;
  const int32_t centre = (kOptionsPanel.left + kOptionsPanel.right) / 2;
  DrawTextCentred(panelFont, "Options", centre, kOptionsHeadingTop, kHeadingHeight, kPanelLeaf);
  const RECT rule = {kOptionsPanel.left + kRuleInset, kOptionsRuleTop,
                     kOptionsPanel.right - kRuleInset, kOptionsRuleTop + kRuleHeight};
  FillRectangle(spriteHandler, &rule, kWood);

  const int32_t valueCentre = (kOptionsValueLeft + kOptionsValueRight) / 2;
  char line[kValueSize];
  for (int32_t row = 0; row < kOptionsRowCount; ++row) {
    const int32_t top = OptionsRowTop(row);
    if (row == optionsSelection && menuCursor.texture) {
      const RECT cone = SheetCell(0, 0, menuCursor.width, menuCursor.height);
      SpriteDraw(spriteHandler, menuCursor.texture, &cone, kOptionsConeLeft,
                 static_cast<float>(top), 0.0f, kNoTint);
    }
    const int32_t textTop = top + kTextBelowBandTop;
    const D3DCOLOR ink = row == optionsSelection ? kPanelLeaf : kPanelInk;
    DrawTextIn(hudFont, kRowNames[row],
               RECT{kOptionsNameLeft, textTop, kOptionsValueLeft, textTop + kLineHeight}, ink);
    const char* value = ValueText(row, line, sizeof line);
    if (!value) continue;
    // The arrows stand still at the value's two ends, the halves a click steps by.
    DrawTextCentred(hudFont, "<", kOptionsValueLeft + kArrowInset, textTop, kLineHeight, ink);
    DrawTextCentred(hudFont, value, valueCentre, textTop, kLineHeight, ink);
    DrawTextCentred(hudFont, ">", kOptionsValueRight - kArrowInset, textTop, kLineHeight, ink);
  }
}
