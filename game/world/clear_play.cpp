// Play cleared off the screen, for a new level or for the end of a game. Only flags
// change: positions, timers and rings stay for whoever comes next.
#include "game/world/aircraft.h"
#include "game/world/world.h"

void ClearPlay() {
  for (const AircraftKind& kind : kAircraftKinds) {
    kind.record->enabled = false;
    kind.record->visible = false;
    for (TrashItem& drop : kind.record->drops) drop.active = false;
  }
  player.visible = false;
  for (Pinecone& pinecone : pinecones) pinecone.active = false;
  for (Explosion& explosion : bigExplosions) explosion.active = false;
  for (Explosion& explosion : smallExplosions) explosion.active = false;
  for (Explosion& splash : splashes) splash.active = false;
  lakeLossShown = false;
  zibHurtShown = false;
}
