// Where records stand on the screen: a float position as a whole pixel, keeping a
// record on screen, the pixels it covers, overlap of two records and the ground line.
// Every record begins with x, y, width, height, so these take any of them.
#pragma once

#include <cstdint>

#include "game/world/world.h"
#include "media/media.h"

constexpr int32_t kGroundLine = 737;  // a y past this (738 or more) is on the ground

// A float position as a whole pixel, truncated toward zero. Held inside the int range
// so a far-flung value stays a defined number.
inline int32_t PixelOf(float v) {
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (v != v) return 0;                    // not a number
  if (v >= kLimit) return INT32_MAX;
  if (v <= -kLimit) return INT32_MIN;
  return static_cast<int32_t>(v);
}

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
