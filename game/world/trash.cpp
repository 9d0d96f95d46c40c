// The trash drop: the next slot of the aircraft's ring, placed by the kind's drop point.
#include "game/world/trash.h"

#include <iostream>

#include "game/world/score.h"
#include "media/media.h"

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

void FireTrash(Aircraft& aircraft, int32_t kind) {
  TrashItem& item = aircraft.drops[TakeRingSlot(aircraft.dropIndex, kDropCount)];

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
  Score_Drop();
  item.moveX = aircraft.moveX * kTrashDrift;
  aircraft.lastDropTick = GetTickCount();
}
