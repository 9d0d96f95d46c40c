// The shared sprite rules that need more than a line: overlap, damage by distance,
// the timed cell step and the trash drop.
#include "game/world/sprite_rules.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace {

// Where a kind of trash leaves its aircraft.
enum class DropPoint {
  Middle,  // under the middle: the saucer and the chopper hover over it
  Tail,    // behind the tail: the planes fly on away from it
};

constexpr DropPoint kDropPoints[] = {
    DropPoint::Middle,  // kBananaPeel
    DropPoint::Tail,    // kDeadFish
    DropPoint::Middle,  // kSodaCan
    DropPoint::Tail,    // kSneaker
};
constexpr int32_t kTrashKindCount = sizeof kDropPoints / sizeof kDropPoints[0];

}  // namespace

bool RectsOverlap(const RECT& a, const RECT& b) {
  return std::max(a.left, b.left) < std::min(a.right, b.right) &&
         std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

int32_t ProximityDamage(int32_t a, int32_t b, int32_t radius) {
  const int64_t distance = std::llabs(static_cast<int64_t>(a) - b);
  return distance < radius ? static_cast<int32_t>(2 * (radius - distance)) : 0;
}

void AdvanceCell(int32_t& frame, uint32_t& lastFrameTick, int32_t frameDelay, int32_t cells) {
  if (DelayPassed(lastFrameTick, frameDelay)) {
    frame++;
    if (frame >= cells) frame = 0;
    lastFrameTick = 0;
  }
  if (lastFrameTick == 0) lastFrameTick = GetTickCount();
}

void FireTrash(Aircraft& aircraft, int32_t kind) {
  aircraft.dropIndex = RingSlot(aircraft.dropIndex, kDropCount);
  TrashItem& item = aircraft.drops[aircraft.dropIndex];

  if (kind >= 1 && kind <= kTrashKindCount) {
    if (kDropPoints[kind - 1] == DropPoint::Middle) {
      item.x = aircraft.x + aircraft.width / 2;
    } else if (aircraft.facingRight) {
      item.x = aircraft.x - item.width;
    } else {
      item.x = aircraft.x + aircraft.width;
    }
    // The aircraft's height, not its bottom edge: the item starts a little inside it.
    item.y = static_cast<float>(aircraft.height);
  } else {
    std::cerr << "Incorrect trash firing call\n";
  }

  item.active = true;
  item.moveX = aircraft.moveX * kTrashDrift;
  aircraft.dropIndex = NextRingSlot(aircraft.dropIndex, kDropCount);
  aircraft.lastDropTick = GetTickCount();
}
