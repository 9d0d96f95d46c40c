// The score's panels over the frozen frame, on the pause panel's sheet: a won level's
// tally, the initials being entered, and the table of best scores.
#include <cstdio>

#include "game/render/render.h"
#include "game/world/best_scores.h"
#include "game/world/prompts.h"
#include "game/world/score.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kPanelWidth = 560;
// The three heights are set by hand to fit the rows below, so adding a line to a panel means
// raising its height too.
constexpr int32_t kTallyHeight = 340;
constexpr int32_t kTableHeight = 420;
constexpr int32_t kInitialsHeight = 300;
constexpr int32_t kHeadingDown = 30;  // from the panel's top to the heading's
constexpr int32_t kHeadingHeight = 48;
constexpr int32_t kFirstLineDown = 96;
constexpr int32_t kLineStep = 28;
constexpr int32_t kLineHeight = 22;
constexpr int32_t kTextInset = 48;  // from the panel's sides
constexpr int32_t kPercent = 100;
constexpr size_t kLineSize = 96;
// Dividing by this drops the month and day digits; the constant below both shifts out the day and,
// as a modulus, keeps two digits.
constexpr int32_t kDateYear = 10000;  // yyyymmdd
constexpr int32_t kDateMonth = 100;

// The three letters of the initials, large, the one being chosen underlined.
constexpr int32_t kLetterWidth = 48;
constexpr int32_t kLettersDown = 150;
// 44 plus the underline's 4 px ends exactly at the foot of the 48 px letter band.
constexpr int32_t kUnderlineDown = 44;
constexpr int32_t kUnderlineHeight = 4;
constexpr int32_t kUnderlineWidth = 30;

RECT CentredPanel(int32_t height) {
  return RECT{(kScreenWidth - kPanelWidth) / 2, (kScreenHeight - height) / 2,
              (kScreenWidth + kPanelWidth) / 2, (kScreenHeight + height) / 2};
}

void Heading(const RECT& panel, const char* text) {
  const int32_t top = panel.top + kHeadingDown;
  DrawTextIn(panelFont, text,
             RECT{panel.left + kTextInset, top, panel.right - kTextInset, top + kHeadingHeight},
             kPanelLeaf);
}

// Rows count from 0 under the heading: row 6 starts 96 + 6 * 28 = 264 px below the panel's top.
// The step exceeds the line height by 6 px, which is the gap between lines.
void Line(const RECT& panel, int32_t row, const char* text) {
  const int32_t top = panel.top + kFirstLineDown + row * kLineStep;
  DrawTextIn(hudFont, text,
             RECT{panel.left + kTextInset, top, panel.right - kTextInset, top + kLineHeight},
             kPanelInk);
}

// Shares the row grid of Line, so prompts and text can be mixed by row number, but only a left
// edge is passed on: a long prompt isn't held to the panel's right inset.
void PromptAt(const RECT& panel, int32_t row, const PromptLine& prompt) {
  DrawPromptLine(prompt, nullptr, panel.left + kTextInset,
                 panel.top + kFirstLineDown + row * kLineStep, kPanelInk);
}

// Without a saucer the six lines fill rows 0 to 5 and the prompt takes row 7, 292 px down a 340 px
// panel. With one, the prompt and the panel's bottom both move 28 px, so the margin stays the
// same.
void DrawTally() {
  const LevelTally& t = levelTally;
  // A saucer brought down has its own line, so the panel grows by one.
  const bool saucerDown = t.saucerBonus > 0;
  const RECT panel = CentredPanel(kTallyHeight + (saucerDown ? kLineStep : 0));
  DrawPanelSheet(panel);
  Heading(panel, "Lake saved!");
  // Whole percent, rounded down: 2 hits from 3 cones show 66. No cones thrown shows 0 and avoids
  // dividing by zero.
  const int32_t accuracy = t.conesThrown > 0 ? t.trashKnocked * kPercent / t.conesThrown : 0;
  char line[kLineSize];
  int32_t row = 0;
  std::snprintf(line, sizeof line, "Trash knocked down: %d of %d", t.trashKnocked, t.trashDropped);
  Line(panel, row++, line);
  std::snprintf(line, sizeof line, "Pinecones thrown: %d, accuracy %d%%", t.conesThrown, accuracy);
  Line(panel, row++, line);
  std::snprintf(line, sizeof line, "Lake health left: %d, Zib's health: %d", t.lakeLeft,
                t.healthLeft);
  Line(panel, row++, line);
  if (saucerDown) {
    std::snprintf(line, sizeof line, "Saucer brought down: %d", t.saucerBonus);
    Line(panel, row++, line);
  }
  std::snprintf(line, sizeof line, "Bonus: %d", t.bonus);
  Line(panel, row++, line);
  std::snprintf(line, sizeof line, "Level score: %d", t.points);
  Line(panel, row++, line);
  std::snprintf(line, sizeof line, "Total: %d", gameScore);
  Line(panel, row++, line);
  // Leaves one empty row between the total and the prompt.
  row++;
  PromptAt(panel, row, CurrentPrompts().tallyLine);
}

// The letters stand from 150 to 198 px down, across rows 2 and 3, so text goes only on row 0 above
// them and rows 5 and 6 below.
void DrawInitials() {
  const RECT panel = CentredPanel(kInitialsHeight);
  DrawPanelSheet(panel);
  Heading(panel, "A best score!");
  char line[kLineSize];
  std::snprintf(line, sizeof line, "Score: %d", gameScore);
  Line(panel, 0, line);
  const int32_t lettersLeft = (kScreenWidth - kInitialsLength * kLetterWidth) / 2;
  const int32_t lettersTop = panel.top + kLettersDown;
  for (int32_t i = 0; i < kInitialsLength; ++i) {
    // The text calls read up to a terminating zero, so each letter becomes a string of its own.
    const char letter[] = {initialsEntry.letters[i], 0};
    const int32_t left = lettersLeft + i * kLetterWidth;
    DrawTextIn(panelFont, letter,
               RECT{left, lettersTop, left + kLetterWidth, lettersTop + kHeadingHeight},
               kPanelLeaf);
    // The underline starts at the cell's left edge because the letter is drawn from there, not
    // centred in its cell.
    if (i == initialsEntry.cursor) {
      const int32_t top = lettersTop + kUnderlineDown;
      const RECT underline = {left, top, left + kUnderlineWidth, top + kUnderlineHeight};
      FillRectangle(spriteHandler, &underline, kPanelInk);
    }
  }
  Line(panel, 5, "Type, or Up/Down and Left/Right");
  PromptAt(panel, 6, CurrentPrompts().initialsLine);
}

// Only filled places are drawn, yet the prompt keeps its row below the last possible place, so it
// doesn't move as the table fills. An empty table shows just heading and prompt.
void DrawTable() {
  const RECT panel = CentredPanel(kTableHeight);
  DrawPanelSheet(panel);
  // One index picks both the heading's name and the table, which keeps them in agreement.
  const int32_t which = ScoreDifficulty();
  char line[kLineSize];
  std::snprintf(line, sizeof line, "Best scores: %s",
                BalanceOf(static_cast<Difficulty>(which)).shown);
  Heading(panel, line);
  const BestScoreTable& table = bestScores[which];
  for (int32_t i = 0; i < table.count; ++i) {
    const BestScore& e = table.entries[i];
    // The mark compares the zero-based place, while the number shown is one higher. A date of
    // 12340506 splits into 1234, 123405 % 100 = 5 and 6, padded to 1234-05-06.
    std::snprintf(line, sizeof line, "%s%2d. %s %8d  level %d  %04d-%02d-%02d",
                  i == initialsEntry.placed ? ">" : " ", i + 1, e.initials, e.score, e.level,
                  e.date / kDateYear, e.date / kDateMonth % kDateMonth, e.date % kDateMonth);
    Line(panel, i, line);
  }
  // How to leave it, under the last place.
  PromptAt(panel, kBestScoreCount, CurrentPrompts().tableLine);
}

}  // namespace

// Needs the open sprite batch of Render_Frame. The tally's and table's veil dims what was drawn
// earlier, while the HUD, drawn afterwards, stays bright.
void DrawScorePanels() {
  if (gameState == STATE_LEVEL_TALLY) DrawTally();
  if (gameState == STATE_INITIALS) DrawInitials();
  if (gameState == STATE_BEST_SCORES) DrawTable();
}
