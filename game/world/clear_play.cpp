// Play cleared off the screen, for a new level or for the end of a game. Only flags
// change: positions, timers and rings stay for whoever comes next.
#include "game/world/aircraft.h"
#include "game/world/pieces.h"
#include "game/world/world.h"

void ClearPlay() {
  for (const AircraftKind& kind : kAircraftKinds) {
    kind.record->enabled = false;
    kind.record->visible = false;
    for (TrashItem& drop : kind.record->drops) drop.active = false;
  }
  player.visible = false;
  for (Pinecone& pinecone : pinecones) pinecone.active = false;
  for (const ExplosionKind& kind : kExplosionKinds) {
    for (int i = 0; i < kExplosionCount; ++i) kind.pool[i].active = false;
  }
  lakeLossShown = false;
  zibHurtShown = false;
}
