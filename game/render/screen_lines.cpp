// Lines the game writes over four of its pictures, since they change with the
// difficulty or the game: the title's difficulty plaque, on a level's card how long the
// level lasts and how much the lake can take, on the help page both for every level,
// and on the victory's sign the final score, its difficulty and its place.
#include <cstdio>
#include <cstring>

#include "game/render/render.h"
#include "game/world/best_scores.h"
#include "game/world/difficulty.h"
#include "game/world/levels.h"
#include "game/world/score.h"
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

// The help page's line, under its first sentence: the lake's health and the levels'
// lengths from level 1 on, each run of equal values told once ("8, then 12").
constexpr RECT kHelpLine = {142, 193, 882, 193 + kLineHeight};

// Appends the levels' values of `value`, runs of the same value once, with `unit`.
template <typename Value>
void AppendRuns(char* line, size_t size, Value value, const char* unit) {
  int32_t last = -1;
  for (int32_t which = kFirstLevel; which <= kLastLevel; ++which) {
    const int32_t v = value(LevelBalanceOf(which));
    if (v == last) continue;
    const size_t used = std::strlen(line);
    std::snprintf(line + used, size - used, "%s%d%s", last < 0 ? "" : ", then ",
                  static_cast<int>(v), unit);
    last = v;
  }
}

void DrawHelpLine() {
  char line[kLineSize * 2] = "";
  std::snprintf(line, sizeof line, "On %s the lake takes ", CurrentBalance().shown);
  AppendRuns(
      line, sizeof line, [](const LevelBalance& b) { return b.lake; }, "");
  std::strncat(line, " pieces; a level lasts ", sizeof line - std::strlen(line) - 1);
  AppendRuns(
      line, sizeof line,
      [](const LevelBalance& b) { return static_cast<int32_t>(b.duration / kMsPerSecond); }, " s");
  std::strncat(line, ".", sizeof line - std::strlen(line) - 1);
  DrawTextIn(hudFont, line, kHelpLine, kInk);
}

// The victory's sign, under its words and over its prompt.
constexpr int32_t kVictoryCentre = 725;
constexpr int32_t kVictoryLinesTop = 478;

// 1st, 2nd, 3rd, 4th...: the places of a table of ten.
const char* PlaceSuffix(int32_t place) {
  switch (place) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

void DrawVictoryLines() {
  char score[kLineSize];
  char place[kLineSize];
  std::snprintf(score, sizeof score, "Final score %d on %s", static_cast<int>(gameScore),
                CurrentBalance().shown);
  // The place the score is about to take: the initials come after this screen.
  const int32_t at = PlaceInTable(bestScores[ScoreDifficulty()], gameScore);
  if (at >= 0) {
    std::snprintf(place, sizeof place, "%d%s among the best scores", static_cast<int>(at + 1),
                  PlaceSuffix(at + 1));
  } else {
    std::snprintf(place, sizeof place, "Not among the best scores this time");
  }
  DrawCentred(score, kVictoryCentre, kVictoryLinesTop, kLeaf);
  DrawCentred(place, kVictoryCentre, kVictoryLinesTop + kLineHeight, kInk);
}

}  // namespace

void DrawScreenLines() {
  if (!hudFont) return;
  if (gameState == STATE_TITLE) DrawDifficultyLine();
  if (gameState == STATE_LEVEL_INTRO && LevelRowOf(level)) DrawLevelCard();
  if (gameState == STATE_HELP) DrawHelpLine();
  if (gameState == STATE_VICTORY) DrawVictoryLines();
}
