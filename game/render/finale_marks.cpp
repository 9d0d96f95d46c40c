// What the finale adds to the picture on the gentler difficulties: the saucer's health
// bar under the HUD and its flash when hit, and a faint mark on the ground where each of
// Zib's pinecones in flight will come down. Classic shows none of them.
#include "game/render/render.h"
#include "game/world/difficulty.h"
#include "game/world/geometry.h"
#include "game/world/pieces.h"
#include "game/world/saucer_fight.h"
#include "game/world/timing.h"
#include "game/world/world.h"

namespace {

// The bar: centred under the sky's row of aircraft, clear of the HUD's lines.
constexpr RECT kSaucerBar = {362, 132, 662, 146};
constexpr int32_t kBarBorder = 2;
constexpr D3DCOLOR kBarFrame = 0xC0101018;
constexpr D3DCOLOR kBarEmpty = 0x80303040;
constexpr D3DCOLOR kBarFull = 0xFF40E070;  // the saucer's green
constexpr D3DCOLOR kBarHit = 0xFFFFFFFF;
constexpr D3DCOLOR kSaucerHitTint = 0xFFFF8080;
constexpr D3DCOLOR kOwnColours = 0xFFFFFFFF;

// A mark: a flat shadow on the ground, the pinecone's width and a little more.
constexpr int32_t kMarkWidth = 36;
constexpr int32_t kMarkHeight = 6;
constexpr int32_t kMarkTop = kGroundLine + 8;
constexpr D3DCOLOR kMarkColor = 0x60FFE8A0;  // faint, pale on the dark grass of every level

bool InPlay() { return gameState == STATE_PLAYING; }

bool HitFlashing() {
  return saucerHitShown && InPlay() && PlayTick() - saucerHitTick < kSaucerFlashMs;
}

}  // namespace

D3DCOLOR SaucerTint() { return HitFlashing() ? kSaucerHitTint : kOwnColours; }

void DrawSaucerBar() {
  const int32_t full = SaucerFullHealth();
  if (!InPlay() || full <= 0 || !saucer.visible) return;
  FillRectangle(spriteHandler, &kSaucerBar, kBarFrame);
  const RECT inside = {kSaucerBar.left + kBarBorder, kSaucerBar.top + kBarBorder,
                       kSaucerBar.right - kBarBorder, kSaucerBar.bottom - kBarBorder};
  FillRectangle(spriteHandler, &inside, kBarEmpty);
  RECT left = inside;
  left.right = inside.left + (inside.right - inside.left) * saucerHealth / full;
  if (left.right > left.left) {
    FillRectangle(spriteHandler, &left, HitFlashing() ? kBarHit : kBarFull);
  }
}

void DrawLandingMarks() {
  if (!InPlay() || !CurrentBalance().landingMarks) return;
  for (const Pinecone& cone : pinecones) {
    if (!cone.active) continue;
    const int32_t centre = PixelOf(PineconeLandingCentre(cone));
    const RECT mark = {centre - kMarkWidth / 2, kMarkTop, centre + kMarkWidth / 2,
                       kMarkTop + kMarkHeight};
    FillRectangle(spriteHandler, &mark, kMarkColor);
  }
}
