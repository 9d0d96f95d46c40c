// The busiest world the game can hold: level 5 with every aircraft flying, all 50
// pinecones, all 60 pieces of trash and all 40 explosions in play, laid out so that
// no pinecone touches any trash and nothing lands in the next frame. The benchmarks
// restore it before each measured frame, so every frame does the full work.
#pragma once

#include <cstdint>

#include "game/world/world.h"

// Fills the pools of a world that Game_Init has built, as at `now` on the tick.
void MakeBusyWorld(uint32_t now);

// A copy of every record a gameplay frame changes.
class WorldSnapshot {
 public:
  void Take();
  void Put() const;

 private:
  Player player_;
  Aircraft aircraft_[4];
  Pinecone pinecones_[kPineconeCount];
  Explosion big_[kExplosionCount];
  Explosion small_[kExplosionCount];
  int32_t pineconeIndex_, bigIndex_, smallIndex_;
  int32_t gameState_, level_, lakeHealth_;
  uint32_t framesSinceThrow_;
  bool gameMusicPending_;
  bool latches_[8];
};
