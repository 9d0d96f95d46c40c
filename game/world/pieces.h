// The pieces in flight: pinecones going up and coming down, trash falling from the
// aircraft, the explosions they make, and the lake that every landed piece of trash
// hurts. Steps run by Gameplay_Step in its fixed order (flow/play_steps.h).
//
// Everything about the pinecone is its row, kPinecone, and about each kind of
// explosion its row of kExplosionKinds, as each aircraft has its own (aircraft.h).
// Trash is its aircraft's.
#pragma once

#include <cstdint>

#include "game/world/geometry.h"
#include "game/world/world.h"

struct PineconeKind {
  // Its sheet's cell: 46 px of the 48 px cell are drawn and hit, from one pixel lower.
  // The rising cone and the falling one stand side by side on the sheet's first row.
  int32_t width;
  int32_t height;
  int32_t cellTop;
  int32_t columnRising;
  int32_t columnFalling;
  // Flight, in px per frame, positive downwards.
  float setupMoveY;  // its fall from set-up until its first throw
  float throwMoveY;  // at the throw: straight up
  float gravity;     // added to its fall each frame
  // Its throw, heard; a quick follow-up (kSoftLaunchFrames) gets the softer one.
  SoundClip** throwSound;
  SoundClip** softThrowSound;
};

// clang-format off
inline constexpr PineconeKind kPinecone = {
  // w  h   top rising falling setupMoveY throwMoveY gravity throw        soft throw
     24, 46, 2,  0,     1,      15.0f,     -15.0f,    0.2f,   &throwSound, &throwSoftSound,
};
// clang-format on

// The explosions: where a pinecone lands, where one hits trash, and the splash where
// trash falls into the lake. Each has its own pool and ring index, and its cells side
// by side on its sheet's first row; stepping past the last cell ends it.
struct ExplosionKind {
  Explosion* pool;
  int32_t* ringIndex;
  int32_t width;
  int32_t height;
  int32_t cells;
  int32_t frameDelay;  // ms each cell shows
  int32_t footY;       // px its foot stands at; 0: it is centred on the trash it hit
  SoundClip** sound;   // restarted as it starts
};

enum ExplosionId { kBigExplosion, kSmallExplosion, kSplash, kExplosionKindCount };

// The ground blast reaches 5 px below the screen; a splash, long enough to be seen
// from across the lake, stands 16 px below the landing line.
// clang-format off
inline constexpr ExplosionKind kExplosionKinds[kExplosionKindCount] = {
  // pool           ring index            w    h    cells delay footY                          sound
  {bigExplosions,   &bigExplosionIndex,   224, 124, 2,    50,   kScreenHeight + 5,             &groundHitSound},
  {smallExplosions, &smallExplosionIndex, 72,  72,  2,    50,   0,                             &trashHitSound},
  {splashes,        &splashIndex,         96,  64,  2,    120,  kGroundLine + 16,              &splashSound},
};
// clang-format on

// The next slot of a kind's pool, started at cell 0 now.
Explosion& StartExplosion(const ExplosionKind& kind);

void Explosions_Animate();
// One frame of a pinecone's flight: gravity, then the move.
void Pinecone_FlyFrame(Pinecone& cone);
void Pinecones_Fly();
// Where a pinecone in flight will come down: the x of its middle in the frame it lands,
// flown on by the same rule as Pinecones_Fly.
float PineconeLandingCentre(const Pinecone& cone);
void Trash_Fall();
void Pinecones_HitTrash();  // a pinecone removes every piece of trash it touches
void Pinecones_Land();      // a pinecone on the ground explodes and may hurt Zib
void Trash_Land();          // trash stops at the sides and costs the lake on the ground
