// The death menu's third choice, when it is made: the lost level again on Relaxed. The
// picture holds the other two buttons; this one is drawn as the game's panels are, a
// parchment sheet in a wooden frame, its words in the panels' ink.
#include "game/render/render.h"
#include "game/world/difficulty.h"
#include "game/world/panel_layout.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kTextHeight = 22;

}  // namespace

void DrawRelaxedOffer() {
  const bool deathMenu = gameState == STATE_PLAYER_DEATH || gameState == STATE_LAKE_DEATH;
  if (!deathMenu || !RelaxedOffered(lossesInRow)) return;
  const RECT row =
      RelaxedOfferRect(gameState == STATE_PLAYER_DEATH ? kPlayerDeathButtonsY : kLakeDeathButtonsY);
  DrawSheet(row);
  DrawTextCentred(hudFont, "Try it on Relaxed", (row.left + row.right) / 2,
                  (row.top + row.bottom - kTextHeight) / 2, kTextHeight, kPanelInk);
}
