// The small panels over the frame (pause, and the title's "Quit?"): the frame dimmed,
// then a parchment sheet in a wooden frame with brass pins, as on the game's own
// screens, built from rectangles, with a heading and a pinecone beside each of the two
// lines. Everything is fixed, so a paused screen never changes and the window is left
// as it stands.
#include "game/render/render.h"
#include "game/world/panel_layout.h"
#include "game/world/prompts.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kVeil = 0x59000000;    // the frozen frame shows through, dimmed
constexpr D3DCOLOR kShadow = 0x59140E0A;  // under the panel, down and to the right
constexpr D3DCOLOR kWoodDark = 0xFF603C20;
constexpr D3DCOLOR kWood = 0xFF9A6438;
constexpr D3DCOLOR kParchmentEdge = 0xFFE8D6B0;
constexpr D3DCOLOR kParchmentMid = 0xFFF4E8C8;
constexpr D3DCOLOR kParchment = 0xFFFAF0D4;
constexpr D3DCOLOR kBrass = 0xFFE6BE5A;
constexpr D3DCOLOR kNoTint = 0xFFFFFFFF;

constexpr int32_t kPanelWidth = 480;
constexpr int32_t kPanelHeight = 250;
constexpr RECT kPanel = {(kScreenWidth - kPanelWidth) / 2, (kScreenHeight - kPanelHeight) / 2,
                         (kScreenWidth + kPanelWidth) / 2, (kScreenHeight + kPanelHeight) / 2};
constexpr int32_t kShadowRight = 4;
constexpr int32_t kShadowDown = 7;

constexpr int32_t kSheetInset = 22;  // the parchment free of its frame and rims

// The panel from the outside in: each layer a rectangle `inset` pixels inside it.
struct Layer {
  int32_t inset;
  D3DCOLOR color;
};
constexpr Layer kLayers[] = {
    {0, kWoodDark},        // the frame's outline
    {3, kWood},            // the frame
    {11, kWoodDark},       // the sheet's outline
    {13, kParchmentEdge},  // the sheet, paler towards its middle
    {17, kParchmentMid},   //
    {kSheetInset, kParchment},
};

// Brass pins in the frame's corners, each in a dark rim.
constexpr int32_t kPinFromCorner = 3;
constexpr int32_t kPinSize = 7;
constexpr int32_t kPinRim = 1;

// The heading, its rule, and the two lines with a pinecone before each.
constexpr RECT kHeadingRect = {452, 282, 700, 330};
constexpr RECT kRule = {kPanel.left + 60, 336, kPanel.right - 60, 338};
constexpr int32_t kLineLeft = 444;
constexpr int32_t kLineRight = kPanel.right - kSheetInset;
static_assert(kLineRight == kPanelLineRight, "the lines' clickable bands end at the sheet's edge");

RECT Inset(const RECT& r, int32_t by) {
  return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

void Fill(const RECT& rect, D3DCOLOR color) { FillRectangle(spriteHandler, &rect, color); }

void Pins(const RECT& panel) {
  const int32_t near = kPinFromCorner;
  const int32_t far = kPinFromCorner + kPinSize;
  const RECT pins[] = {
      {panel.left + near, panel.top + near, panel.left + far, panel.top + far},
      {panel.right - far, panel.top + near, panel.right - near, panel.top + far},
      {panel.left + near, panel.bottom - far, panel.left + far, panel.bottom - near},
      {panel.right - far, panel.bottom - far, panel.right - near, panel.bottom - near},
  };
  for (const RECT& pin : pins) {
    Fill(pin, kWoodDark);
    Fill(Inset(pin, kPinRim), kBrass);
  }
}

}  // namespace

void DrawPanelSheet(const RECT& panel) {
  Fill(RECT{0, 0, kScreenWidth, kScreenHeight}, kVeil);
  DrawSheet(panel);
}

void DrawSheet(const RECT& panel) {
  Fill(RECT{panel.left + kShadowRight, panel.top + kShadowDown, panel.right + kShadowRight,
            panel.bottom + kShadowDown},
       kShadow);
  for (const Layer& layer : kLayers) Fill(Inset(panel, layer.inset), layer.color);
  Pins(panel);
}

namespace {

// A panel of the pause panel's shape: its heading, and a pinecone before each line.
void DrawTwoLinePanel(const char* heading, const PromptLine lines[kPanelLineCount]) {
  DrawPanelSheet(kPanel);

  DrawTextIn(panelFont, heading, kHeadingRect, kPanelLeaf);
  Fill(kRule, kWood);
  const RECT cone = SheetCell(0, 0, menuCursor.width, menuCursor.height);
  for (int i = 0; i < kPanelLineCount; ++i) {
    const int32_t top = kPanelLineTops[i];
    if (menuCursor.texture) {
      SpriteDraw(spriteHandler, menuCursor.texture, &cone, kPanelLineLeft,
                 static_cast<float>(top - kPanelConeAboveLine), 0.0f, kNoTint);
    }
    DrawPromptLine(lines[i], nullptr, kLineLeft, top, kPanelInk);
  }
}

}  // namespace

void DrawPausePanel() { DrawTwoLinePanel("Paused", CurrentPrompts().pauseLines); }

void DrawQuitPanel() { DrawTwoLinePanel("Quit?", CurrentPrompts().quitLines); }
