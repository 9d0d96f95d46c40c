// The four aircraft: the cessna and the cargo plane cross the sky, leave and come
// back from a random side; the chopper and the saucer stay and turn at the edges.
// All of them drop their own trash at random intervals. Steps called by Gameplay_Step.
#pragma once

#include <cstdint>

#include "game/world/sprite_rules.h"
#include "game/world/world.h"

constexpr uint32_t kMinDropInterval = 1000;  // ms; every drop interval is at least this

// What sets one aircraft apart from the others in flight. Sizes, start values and the
// planes' respawnDelay are given to the records by Game_Init.
struct AircraftRules {
  Aircraft* record;
  int32_t trashKind;    // for FireTrash
  uint32_t dropSpread;  // next interval: rand() % dropSpread + kMinDropInterval
  float speed;          // px per frame, cruising
  float slowSpeed;      // px per frame within slowZone of an edge
  float slowZone;       // px; 0: no slow zone
  float turnMargin;     // turns this close to an edge (aircraft that stay)
  bool crosses;         // leaves the screen and comes back, instead of turning
  bool turningCell;     // shows cells for left, turning and right instead of facing
  bool startsRight;     // direction after a level reset
  SoundClip** sound;    // restarted on entering, or on turning
  float soundPitch;     // playback speed of the sound: below 1 sounds heavier
};

// In the order of the level reset.
enum AircraftId { kCessna, kChopper, kCargoPlane, kSaucer, kAircraftCount };

// clang-format off
inline constexpr AircraftRules kAircraftRules[kAircraftCount] = {
  // record     trash        spread speed slow  zone   margin cross  cell   right  sound            pitch
  {&cessna,     kSneaker,    1750, 2.0f, 2.0f, 0.0f,  0.0f,  true,  false, false, &cessnaSound,     1.0f},
  {&chopper,    kSodaCan,    1000, 2.0f, 1.0f, 30.0f, 15.0f, false, false, true,  &chopperSound,    1.0f},
  {&cargoPlane, kDeadFish,   3000, 3.0f, 3.0f, 0.0f,  0.0f,  true,  false, true,  &cargoPlaneSound, 0.8f},
  {&saucer,     kBananaPeel, 1000, 4.0f, 4.0f, 0.0f,  0.0f,  false, true,  false, &saucerSound,     1.0f},
};
// clang-format on

void Aircraft_Fly();
void Aircraft_Enter();
void Aircraft_Drop();
void Aircraft_Turn();
void Aircraft_Leave();

// The aircraft's share of Level_Reset: each starts again at a random x with its first
// direction, its drop ring emptied and its drop timer started now.
void Aircraft_LevelReset();
