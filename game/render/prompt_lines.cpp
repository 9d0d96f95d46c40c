// The prompts the game writes over its pictures, in the names of the device the player
// used last: the words on the cards' green tags ("Press Enter to begin"), how to throw
// on the first level's card, the key that leaves help and credits, and the line under
// the death menu's buttons.
#include <cstdio>

#include "game/render/render.h"
#include "game/world/panel_layout.h"
#include "game/world/prompts.h"
#include "game/world/screen_values.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kTagInk = 0xFFFFFCEC;   // on the tags' green, as the pictures' own words
constexpr D3DCOLOR kSoftInk = 0xFF705032;  // the cards' second voice
constexpr D3DCOLOR kInk = 0xFF3E2818;
constexpr int32_t kLineHeight = 22;
constexpr int32_t kTextAboveMiddle = 12;  // the line's top, from the middle it is centred on
constexpr size_t kLineSize = 80;
constexpr int kWholeString = -1;
constexpr uint32_t kTextFormat = 0;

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

// Help and credits: after the word "Back", in brackets.
constexpr int32_t kBackHintLeft = 625;
constexpr int32_t kBackHintTop = 616;

// Under the death menu's buttons.
constexpr int32_t kDeathLineBelowMiddle = 33;

void DrawCentred(const char* text, int32_t centreX, int32_t top, D3DCOLOR color) {
  const int32_t width = TextWidth(hudFont, text);
  RECT rect = {centreX - width / 2 - 1, top, centreX + width / 2 + 2, top + kLineHeight};
  DrawTextA(hudFont, spriteHandler, text, kWholeString, &rect, kTextFormat, color);
}

}  // namespace

void DrawPromptLines() {
  if (!hudFont) return;
  const DevicePrompts& prompts = CurrentPrompts();
  char line[kLineSize];
  for (const CardTag& tag : kCardTags) {
    if (tag.screen != screen) continue;
    std::snprintf(line, sizeof line, "%s %s", prompts.goOn, tag.rest);
    DrawCentred(line, tag.centreX, tag.centreY - kTextAboveMiddle, kTagInk);
  }
  if (screen == kLevel1IntroScreen) {
    DrawCentred(prompts.throwLine, kScreenWidth / 2, kThrowRowY - kTextAboveMiddle, kInk);
  }
  if (gameState == STATE_HELP || gameState == STATE_CREDITS) {
    std::snprintf(line, sizeof line, "(%s)", prompts.back);
    RECT rect = {kBackHintLeft, kBackHintTop, kScreenWidth, kBackHintTop + kLineHeight};
    DrawTextA(hudFont, spriteHandler, line, kWholeString, &rect, kTextFormat, kSoftInk);
  }
  if (gameState == STATE_PLAYER_DEATH || gameState == STATE_LAKE_DEATH) {
    const int32_t middle =
        gameState == STATE_PLAYER_DEATH ? kPlayerDeathButtonsY : kLakeDeathButtonsY;
    DrawCentred(prompts.deathLine, kScreenWidth / 2, middle + kDeathLineBelowMiddle, kInk);
  }
}
