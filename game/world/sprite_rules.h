// The small rules every gameplay step shares: keeping a record on screen, overlap of
// two records in whole pixels, the ground line, damage by distance, a timed cell
// step, and putting an aircraft's next piece of trash into play.
#pragma once

#include <cstdint>

#include "game/world/world.h"
#include "media/media.h"

constexpr int32_t kGroundLine = 737;  // a y past this (738 or more) is on the ground
constexpr float kTrashDrift = 0.2f;   // trash drifts at this share of its aircraft's speed

// Trash kinds, the number FireTrash takes for each aircraft's own trash.
constexpr int32_t kBananaPeel = 1;  // saucer
constexpr int32_t kDeadFish = 2;    // cargo plane
constexpr int32_t kSodaCan = 3;     // chopper
constexpr int32_t kSneaker = 4;     // cessna

// A float position as a whole pixel, truncated toward zero. Held inside the int range
// so a far-flung value stays a defined number.
inline int32_t PixelOf(float v) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (v != v) return 0;                    // not a number
  if (v >= kLimit) return INT32_MAX;
  if (v <= -kLimit) return INT32_MIN;
  return static_cast<int32_t>(v);
}

// A delay in ms has passed since `since`; the unsigned difference survives the wrap of
// the tick counter.
inline bool DelayPassed(uint32_t since, uint32_t delay) { return GetTickCount() - since >= delay; }

// Keeps a record inside the 1024 x 768 screen. Right and bottom are tested last, so a
// record larger than the screen ends hanging off the left or the top.
template <typename Record>
void ClampToScreen(Record& r) {
  if (r.x <= 0.0f) r.x = 0.0f;
  if (r.x + static_cast<float>(r.width) >= static_cast<float>(kScreenWidth)) {
    r.x = static_cast<float>(kScreenWidth - r.width);
  }
  if (r.y <= 0.0f) r.y = 0.0f;
  if (r.y + static_cast<float>(r.height) >= static_cast<float>(kScreenHeight)) {
    r.y = static_cast<float>(kScreenHeight - r.height);
  }
}

// The whole pixels a record covers; right and bottom exclusive.
template <typename Record>
RECT PixelRect(const Record& r) {
  return RECT{PixelOf(r.x), PixelOf(r.y), PixelOf(r.x + static_cast<float>(r.width)),
              PixelOf(r.y + static_cast<float>(r.height))};
}

// True when two rectangles share at least one pixel: touching edges do not count, and
// an empty rectangle meets nothing.
bool RectsOverlap(const RECT& a, const RECT& b);

template <typename A, typename B>
bool Collision(const A& a, const B& b) {
  return RectsOverlap(PixelRect(a), PixelRect(b));
}

inline bool HitsGround(int32_t y) { return y > kGroundLine; }

// 2 per pixel inside the radius, falling to 0 at the radius and beyond.
int32_t ProximityDamage(int32_t a, int32_t b, int32_t radius);

// One timed animation step over `cells` cells: when frameDelay has passed the cell moves
// on (any value outside the cycle comes back as cell 0). A lastFrameTick of 0 means the
// timing starts afresh: it takes the current tick.
void AdvanceCell(int32_t& frame, uint32_t& lastFrameTick, int32_t frameDelay, int32_t cells);

// Puts the aircraft's next drop into play at the aircraft, drifting with it. Called
// by Aircraft_Drop with the aircraft's own trash kind.
void FireTrash(Aircraft& aircraft, int32_t kind);

// The slot a ring index names, read safely: an index outside the pool means slot 0.
inline int32_t RingSlot(int32_t index, int32_t size) {
  return index >= 0 && index < size ? index : 0;
}
