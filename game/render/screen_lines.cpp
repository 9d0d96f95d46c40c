// Lines the game writes over two of its pictures, since they change with the
// difficulty: the title's difficulty plaque, and on a level's card how long the level
// lasts and how much the lake can take.
#include <cstdio>

#include "game/render/render.h"
#include "game/world/difficulty.h"
#include "game/world/levels.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kWoodDark = 0xFF603C20;  // as the signposts and the pause panel
constexpr D3DCOLOR kWood = 0xFF9A6438;
constexpr D3DCOLOR kParchment = 0xFFFAF0D4;
constexpr D3DCOLOR kInk = 0xFF3E2818;
constexpr D3DCOLOR kLeaf = 0xFF2E7038;  // the cards' green
constexpr int32_t kFrameWidth = 2;
constexpr int32_t kWoodWidth = 4;
constexpr int32_t kLineHeight = 22;
constexpr size_t kLineSize = 80;
constexpr uint32_t kMsPerSecond = 1000;

// The card's two lines, centred on the card where its picture leaves them room.
constexpr int32_t kCardCentre = kScreenWidth / 2;
constexpr int32_t kCardLinesTop = 544;

RECT Inset(const RECT& r, int32_t by) {
  return {r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// One line centred across `centre`, its top at `top`.
void DrawCentred(const char* text, int32_t centre, int32_t top, D3DCOLOR color) {
  DrawTextCentred(hudFont, text, centre, top, kLineHeight, color);
}

void DrawDifficultyLine() {
  FillRectangle(spriteHandler, &kDifficultyLine, kWoodDark);
  RECT wood = Inset(kDifficultyLine, kFrameWidth);
  FillRectangle(spriteHandler, &wood, kWood);
  RECT sheet = Inset(wood, kWoodWidth);
  FillRectangle(spriteHandler, &sheet, kParchment);
  char line[kLineSize];
  std::snprintf(line, sizeof line, "Difficulty:  <  %s  >", CurrentBalance().shown);
  const int32_t middle = (kDifficultyLine.top + kDifficultyLine.bottom) / 2;
  DrawCentred(line, (kDifficultyLine.left + kDifficultyLine.right) / 2, middle - kLineHeight / 2,
              kInk);
}

void DrawLevelCard() {
  const LevelBalance& balance = LevelBalanceOf(level);
  char length[kLineSize];
  char lake[kLineSize];
  std::snprintf(length, sizeof length, "Survive %u seconds",
                static_cast<unsigned>(balance.duration / kMsPerSecond));
  std::snprintf(lake, sizeof lake, "Lake health %d: each piece of trash that lands costs 1",
                static_cast<int>(balance.lake));
  DrawCentred(length, kCardCentre, kCardLinesTop, kLeaf);
  DrawCentred(lake, kCardCentre, kCardLinesTop + kLineHeight, kLeaf);
}

}  // namespace

void DrawScreenLines() {
  if (!hudFont) return;
  if (gameState == STATE_TITLE) DrawDifficultyLine();
  if (gameState == STATE_LEVEL_INTRO && LevelRowOf(level)) DrawLevelCard();
}
