// The saucer's health, its hits and its end.
#include "game/world/saucer_fight.h"

#include "game/world/aircraft.h"
#include "game/world/difficulty.h"
#include "game/world/geometry.h"
#include "game/world/pieces.h"
#include "game/world/sounds.h"
#include "game/world/timing.h"

// Pinecones wear down the saucer's health here, and the hit that takes the last point wrecks it.
// SaucerFight_LevelReset refills the health from the difficulty's row, and a full health of 0
// keeps SaucerFightable false, so cones pass through. What health remains also sets the drop pace,
// while saucerDowned lasts until the next reset so that Score_LevelWon can pay the bonus.
int32_t saucerHealth;
bool saucerHitShown;
uint32_t saucerHitTick;
bool saucerDowned;

namespace {

constexpr uint32_t kWholePace = 100;

// Blasts across the saucer's width, and one small burst at each, all at once.
void WreckSaucer() {
  const ExplosionKind& big = kExplosionKinds[kBigExplosion];
  const ExplosionKind& small = kExplosionKinds[kSmallExplosion];
  const float middle = saucer.x + static_cast<float>(saucer.width) / 2.0f;
  const float spread = static_cast<float>(saucer.width);
  for (int32_t i = 0; i < kSaucerWreckBlasts; ++i) {
    // With 5 blasts this gives -0.5, -0.25, 0, 0.25 and 0.5, so the outer two centre on the
    // saucer's edges. The blast count must stay above 1, or the divisor is zero.
    const float along =
        static_cast<float>(i) / static_cast<float>(kSaucerWreckBlasts - 1) - 0.5f;  // -1/2..1/2
    Explosion& boom = StartExplosion(big);
    boom.x = middle + along * spread - static_cast<float>(boom.width) / 2.0f;
    boom.y = saucer.y + static_cast<float>(saucer.height - boom.height) / 2.0f +
             (i % 2 == 0 ? 0.0f : static_cast<float>(saucer.height) / 3.0f);
    Explosion& burst = StartExplosion(small);
    burst.x = middle + along * spread - static_cast<float>(burst.width) / 2.0f;
    burst.y = saucer.y + static_cast<float>(saucer.height - burst.height) / 2.0f;
  }
  RestartSound(*big.sound);
  RestartSound(*small.sound);
  StopClip(saucerSound);
  saucer.enabled = false;
  saucer.visible = false;
}

}  // namespace

int32_t SaucerFullHealth() { return CurrentBalance().saucerHealth; }

bool SaucerFightable() { return saucer.enabled && saucerHealth > 0; }

void SaucerFight_LevelReset() {
  saucerHealth = SaucerFullHealth();
  saucerHitShown = false;
  saucerDowned = false;
}

void Pinecones_HitSaucer() {
  if (!SaucerFightable()) return;
  const RECT body = PixelRect(saucer);
  for (Pinecone& cone : pinecones) {
    if (!cone.active || !RectsOverlap(PixelRect(cone), body)) continue;
    cone.active = false;
    saucerHealth--;
    saucerHitShown = true;
    saucerHitTick = GetTickCount();
    Explosion& flash = StartExplosion(kExplosionKinds[kSmallExplosion]);
    flash.x = cone.x + static_cast<float>(cone.width - flash.width) / 2.0f;
    flash.y = cone.y - static_cast<float>(flash.height) / 2.0f;
    RestartSound(hitSound);
    if (saucerHealth <= 0) {
      saucerHealth = 0;
      saucerDowned = true;
      WreckSaucer();
      // Leaving here keeps the wreck to a single run; cones later in the pool stay in flight.
      return;
    }
  }
}

uint32_t SaucerDropPace() {
  const int32_t full = SaucerFullHealth();
  if (full <= 0 || saucerHealth >= full) return kWholePace;
  // From 100 at full health to the fury's pace at its last point.
  const uint32_t lost = static_cast<uint32_t>(full - saucerHealth);
  // Measuring over full - 1 puts the peak at one point left: with 5 at full, 3 left gives 100 +
  // 100 * 2 / 4 = 150, and 1 left gives 200. The fallback to 1 avoids dividing by zero.
  const uint32_t span = static_cast<uint32_t>(full > 1 ? full - 1 : 1);
  return kWholePace + (kSaucerFuryPace - kWholePace) * lost / span;
}
