// Pinecones, trash, explosions and the lake. The trash of the four aircraft is one
// set of pieces visited in a fixed order: item j of the saucer, the cargo plane, the
// chopper and the cessna, then item j + 1 of each.
#include "game/world/pieces.h"

#include <cstddef>

#include "game/world/aircraft.h"
#include "game/world/damage.h"
#include "game/world/geometry.h"
#include "game/world/player.h"
#include "game/world/score.h"
#include "game/world/sounds.h"
#include "game/world/timing.h"
#include "game/world/world.h"

namespace {

// Item j of every aircraft in the sky's order, then item j + 1 of each.
template <typename Visit>
void ForEachTrashItem(Visit visit) {
  for (int32_t j = 0; j < kDropCount; j++) {
    for (AircraftId id : kSkyOrder) visit(KindOf(id).record->drops[j]);
  }
}

void Animate(const ExplosionKind& kind) {
  for (int i = 0; i < kExplosionCount; ++i) {
    Explosion& boom = kind.pool[i];
    if (!boom.active || !DelayPassed(boom.lastFrameTick, boom.frameDelay)) continue;
    boom.frame++;
    boom.lastFrameTick = GetTickCount();
    if (boom.frame >= kind.cells) boom.active = false;
  }
}

// Where a ground blast or a splash stands: its foot on its row's line.
float FootedY(const ExplosionKind& kind, const Explosion& boom) {
  return static_cast<float>(kind.footY - boom.height);
}

}  // namespace

Explosion& StartExplosion(const ExplosionKind& kind) {
  Explosion& boom = kind.pool[TakeRingSlot(*kind.ringIndex, kExplosionCount)];
  boom.active = true;
  boom.frame = 0;
  boom.lastFrameTick = GetTickCount();
  return boom;
}

void Explosions_Animate() {
  for (const ExplosionKind& kind : kExplosionKinds) Animate(kind);
}

// Idle pinecones fly on too; they are out of play until a throw re-launches them.
void Pinecone_FlyFrame(Pinecone& cone) {
  cone.moveY += kPinecone.gravity;
  cone.y += cone.moveY;
  cone.x += cone.moveX;
  if (cone.moveY >= 0.0f) cone.rising = false;
}

void Pinecones_Fly() {
  for (Pinecone& cone : pinecones) Pinecone_FlyFrame(cone);
}

float PineconeLandingCentre(const Pinecone& cone) {
  constexpr int32_t kLongestFlight = 10000;  // frames; any throw lands long before
  Pinecone flight = cone;
  for (int32_t i = 0; i < kLongestFlight && !HitsGround(PixelOf(flight.y)); ++i) {
    Pinecone_FlyFrame(flight);
  }
  return flight.x + static_cast<float>(flight.width / 2);
}

void Trash_Fall() {
  ForEachTrashItem([](TrashItem& item) {
    item.y += item.moveY;
    item.x += item.moveX;
  });
}

void Pinecones_HitTrash() {
  // Nothing moves while pinecones meet trash, so each piece's pixels are worked out
  // once a frame rather than once for every pinecone.
  struct Target {
    TrashItem* item;
    RECT pixels;
  };
  Target targets[kDropCount * kAircraftCount];
  std::size_t targetCount = 0;
  ForEachTrashItem([&](TrashItem& item) {
    if (item.active) targets[targetCount++] = {&item, PixelRect(item)};
  });

  for (Pinecone& cone : pinecones) {
    // Tested once: a pinecone that hits goes on through the rest of the trash this
    // frame, taking every piece it overlaps.
    if (!cone.active) continue;
    const RECT conePixels = PixelRect(cone);
    for (std::size_t t = 0; t < targetCount; t++) {
      TrashItem& item = *targets[t].item;
      if (!item.active || !RectsOverlap(conePixels, targets[t].pixels)) continue;
      cone.active = false;
      item.active = false;
      const ExplosionKind& kind = kExplosionKinds[kSmallExplosion];
      Explosion& boom = StartExplosion(kind);
      // Centred across the pinecone, and up and down on the piece it hit.
      boom.x = cone.x + cone.width / 2 - boom.width / 2;
      boom.y = item.y + item.height / 2 - boom.height / 2;
      RestartSound(*kind.sound);
      Score_HitAt(item.x + item.width / 2.0f, item.y + item.height / 2.0f);
    }
  }
}

void Pinecones_Land() {
  for (Pinecone& cone : pinecones) {
    if (!cone.active || !HitsGround(PixelOf(cone.y))) continue;
    cone.active = false;
    const ExplosionKind& kind = kExplosionKinds[kBigExplosion];
    Explosion& boom = StartExplosion(kind);
    boom.x = cone.x + cone.width / 2 - boom.width / 2;
    boom.y = FootedY(kind, boom);

    // Zib is hurt by how close the blast's centre is to his.
    const int32_t damage =
        ProximityDamage(PixelOf(cone.x + cone.width / 2), PixelOf(player.x + player.width / 2),
                        bigExplosions[0].width / 2);
    player.health -= damage;
    if (damage >= 1) {
      RestartSound(*kZib.hitSound);
      zibHurtShown = true;
      zibHurtTick = GetTickCount();
    }
    RestartSound(*kind.sound);
  }
}

void Trash_Land() {
  ForEachTrashItem([](TrashItem& item) {
    if (!item.active) return;
    // At a side it stops drifting and falls straight down.
    if (item.x <= 0.0f) {
      item.x = 0.0f;
      item.moveX = 0.0f;
    } else if (item.x + static_cast<float>(item.width) >= static_cast<float>(kScreenWidth)) {
      item.x = static_cast<float>(kScreenWidth - item.width);
      item.moveX = 0.0f;
    }
    if (HitsGround(PixelOf(item.y + static_cast<float>(item.height)))) {
      item.active = false;
      lakeHealth--;
      Score_LakeLoss();
      // Seen where it fell: a splash at the water's edge, and the lake's line flashes.
      const ExplosionKind& kind = kExplosionKinds[kSplash];
      Explosion& splash = StartExplosion(kind);
      splash.x = item.x + item.width / 2 - splash.width / 2;
      splash.y = FootedY(kind, splash);
      lakeLossShown = true;
      lakeLossTick = GetTickCount();
      // And heard: the splash, and the lake's last points each sound a warning; the last
      // of all is its loss.
      RestartSound(*kind.sound);
      if (lakeHealth >= 1 && lakeHealth <= kLakeWarningPoints) RestartSound(lakeWarningSound);
    }
  });
}
