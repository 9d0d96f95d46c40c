// The four aircraft: the cessna and the cargo plane cross the sky, leave and come
// back from a random side; the chopper and the saucer stay and turn at the edges.
// All of them drop their own trash at random intervals. Steps called by Gameplay_Step.
//
// Everything about one kind of aircraft is its row of kAircraftKinds; the fixed orders
// in which the steps visit them are the named lists beside it.
#pragma once

#include <cstdint>

#include "game/world/trash.h"
#include "game/world/world.h"

constexpr float kAircraftY = 10.0f;  // every aircraft flies along the top

struct AircraftKind {
  Aircraft* record;
  // Its sheet's cell and where Game_Init puts it.
  int32_t width;
  int32_t height;
  float startX;
  int32_t frameDelay;      // ms between cells (saucer: how long its turning cell shows)
  int32_t rowFacingRight;  // sheet rows by heading; the saucer's sheet has one row
  int32_t rowFacingLeft;
  // Flight.
  float speed;           // px per frame, cruising
  float slowSpeed;       // px per frame within slowZone of an edge
  float slowZone;        // px; 0: no slow zone
  float turnMargin;      // turns this close to an edge (aircraft that stay)
  bool crosses;          // leaves the screen and comes back, instead of turning
  int32_t respawnDelay;  // frames off screen before it comes back (those that cross)
  bool turningCell;      // shows cells for left, turning and right instead of facing
  bool startsRight;      // direction at start-up and after a level reset
  // Its trash: kind and size. How fast it falls and how often it drops are the
  // difficulty's (game/world/difficulty.h).
  int32_t trashKind;
  int32_t dropWidth;
  int32_t dropHeight;
  SoundClip** sound;   // restarted on entering, or on turning
  float soundPitch;    // playback speed of the sound: below 1 sounds heavier
  int32_t firstLevel;  // flies from this level to the last
};

enum AircraftId { kCessna, kChopper, kCargoPlane, kSaucer, kAircraftCount };

// clang-format off
inline constexpr AircraftKind kAircraftKinds[kAircraftCount] = {
  // record     w    h    startX  delay right left speed slow  zone   margin crosses respawn cell   startsRight trash        dw  dh  sound             pitch level
  {&cessna,     120, 72,  700.0f, 50,   1,    0,   2.0f, 2.0f, 0.0f,  0.0f,  true,   60,     false, false,      kSneaker,    48, 48, &cessnaSound,     1.0f, 1},
  {&chopper,    112, 80,  500.0f, 80,   1,    2,   2.0f, 1.0f, 30.0f, 15.0f, false,  0,      false, true,       kSodaCan,    48, 48, &chopperSound,    1.0f, 2},
  {&cargoPlane, 160, 72,  10.0f,  80,   1,    0,   3.0f, 3.0f, 0.0f,  0.0f,  true,   150,    false, true,       kDeadFish,   64, 64, &cargoPlaneSound, 0.8f, 3},
  {&saucer,     120, 112, 800.0f, 80,   0,    0,   4.0f, 4.0f, 0.0f,  0.0f,  false,  0,      true,  false,      kBananaPeel, 64, 48, &saucerSound,     1.0f, 5},
};
// clang-format on

// The fixed orders of visiting them. Across the sky: set up, fly, drop, their trash
// and their drawing. The level reset's order, which is also the order of its draws of
// rand(). The planes that cross and come back; the aircraft that stay and turn.
inline constexpr AircraftId kSkyOrder[] = {kSaucer, kCargoPlane, kChopper, kCessna};
inline constexpr AircraftId kLevelResetOrder[] = {kCessna, kChopper, kCargoPlane, kSaucer};
inline constexpr AircraftId kCrossingOrder[] = {kCessna, kCargoPlane};

inline const AircraftKind& KindOf(AircraftId id) { return kAircraftKinds[id]; }

void Aircraft_Fly();
void Aircraft_Enter();
void Aircraft_Drop();
void Aircraft_Turn();
void Aircraft_Leave();
// Each engine loops while its aircraft is in the sky, panned and faded by where it is;
// it stops when the aircraft leaves.
void Aircraft_Engines();

// The aircraft's share of Level_Reset: each starts again at a random x with its first
// direction, its drop ring emptied and its drop timer started now.
void Aircraft_LevelReset();
