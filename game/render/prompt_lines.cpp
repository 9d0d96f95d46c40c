// The prompts the game writes over its pictures, in the names of the device the player
// used last, each key or button as its glyph: the cards' green tags ("Press [Enter] to
// begin"), how to throw on the first level's card, the key that leaves help and
// credits, and the line under the death menu's buttons. The panels draw their own
// lines with the same helpers.
#include "game/render/render.h"
#include "game/world/glyphs.h"
#include "game/world/panel_layout.h"
#include "game/world/prompts.h"
#include "game/world/screen_values.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kTagInk = 0xFFFFFCEC;   // on the tags' green, as the pictures' own words
constexpr D3DCOLOR kSoftInk = 0xFF705032;  // the cards' second voice
constexpr D3DCOLOR kInk = 0xFF3E2818;
constexpr D3DCOLOR kNoTint = 0xFFFFFFFF;
constexpr int32_t kLineHeight = 22;
constexpr int32_t kTextAboveMiddle = 12;  // the line's top, from the middle it is centred on

// Spacing along a line: a glyph and its words, words and what follows, and a finished
// pair (a button and what it does) and the next.
constexpr int32_t kGlyphGap = 5;
constexpr int32_t kWordGap = 6;
constexpr int32_t kPairGap = 24;
// A glyph's top below its line's: its middle on the middle of the text's capitals.
constexpr int32_t kGlyphDown = 1;

// Each card's tag: its middle, and the words after the device's "Press Enter".
struct CardTag {
  int32_t screen;
  int32_t centreX;
  int32_t centreY;
  const char* rest;
};
constexpr int32_t kCardTagY = 628;
const CardTag kCardTags[] = {
    {kGameIntroScreen, 512, 648, "to begin"},
    {kLevel1IntroScreen, 512, kCardTagY, "to start"},
    {kLevel2IntroScreen, 512, kCardTagY, "to start"},
    {kLevel3IntroScreen, 512, kCardTagY, "to start"},
    {kLevel4IntroScreen, 512, kCardTagY, "to start"},
    {kLevel5IntroScreen, 512, kCardTagY, "to start"},
    {kBossIntroScreen, 512, 702, "to face it"},
    {kVictoryScreen, 725, 550, "to return to the title"},
};

// The first level's card: the row under its news, where the throw is told.
constexpr int32_t kThrowRowY = 486;

// Help and credits: after the word "Back".
constexpr int32_t kBackHintLeft = 625;
constexpr int32_t kBackHintTop = 616;

// Under the death menu's buttons.
constexpr int32_t kDeathLineBelowMiddle = 33;

bool HasWords(const char* words) { return words && words[0]; }

// Walks the line's parts (and the tail as words alone) from `left`, giving each glyph
// and each run of words its place; returns where the line ends.
template <typename Place>
int32_t Walk(const PromptLine& line, const char* tail, int32_t left, Place place) {
  int32_t x = left;
  int32_t gap = 0;  // before the next thing drawn
  auto words = [&](const char* text) {
    x += gap;
    const int32_t width = TextWidth(hudFont, text);
    place(nullptr, text, x, width);
    x += width;
  };
  for (const PromptPart& part : line.parts) {
    const GlyphCell* cell = GlyphCellOf(part.glyph);
    if (cell) {
      x += gap;
      const int32_t width = cell->source.right - cell->source.left;
      place(cell, nullptr, x, width);
      x += width;
      gap = kGlyphGap;
    }
    if (HasWords(part.words)) {
      words(part.words);
      gap = cell ? kPairGap : kWordGap;
    } else if (cell) {
      gap = kWordGap;
    }
  }
  if (HasWords(tail)) words(tail);
  return x;
}

void DrawCentred(const PromptLine& line, const char* tail, int32_t centreX, int32_t top,
                 D3DCOLOR ink) {
  DrawPromptLine(line, tail, centreX - PromptLineWidth(line, tail) / 2, top, ink);
}

}  // namespace

int32_t PromptLineWidth(const PromptLine& line, const char* tail) {
  return Walk(line, tail, 0, [](const GlyphCell*, const char*, int32_t, int32_t) {});
}

void DrawPromptLine(const PromptLine& line, const char* tail, int32_t left, int32_t top,
                    D3DCOLOR ink) {
  Walk(line, tail, left, [&](const GlyphCell* cell, const char* text, int32_t x, int32_t width) {
    if (cell) {
      if (*cell->sheet) {
        SpriteDraw(spriteHandler, *cell->sheet, &cell->source, static_cast<float>(x),
                   static_cast<float>(top + kGlyphDown), 0.0f, kNoTint);
      }
      return;
    }
    // A pixel to spare either side, as the text's own measure may round.
    DrawTextIn(hudFont, text, RECT{x - 1, top, x + width + 2, top + kLineHeight}, ink);
  });
}

void DrawPromptLines() {
  const DevicePrompts& prompts = CurrentPrompts();
  for (const CardTag& tag : kCardTags) {
    if (tag.screen != screen) continue;
    DrawCentred(prompts.goOn, tag.rest, tag.centreX, tag.centreY - kTextAboveMiddle, kTagInk);
  }
  if (screen == kLevel1IntroScreen) {
    DrawCentred(prompts.throwLine, nullptr, kScreenWidth / 2, kThrowRowY - kTextAboveMiddle, kInk);
  }
  if (gameState == STATE_HELP || gameState == STATE_CREDITS) {
    DrawPromptLine(prompts.back, nullptr, kBackHintLeft, kBackHintTop, kSoftInk);
  }
  if (gameState == STATE_PLAYER_DEATH || gameState == STATE_LAKE_DEATH) {
    const int32_t middle =
        gameState == STATE_PLAYER_DEATH ? kPlayerDeathButtonsY : kLakeDeathButtonsY;
    DrawCentred(prompts.deathLine, nullptr, kScreenWidth / 2, middle + kDeathLineBelowMiddle, kInk);
  }
}
