// Play by touch: the zones of the frame a finger works in, and what the fingers asked
// of this frame of play, by name. The flow reads the fingers into the actions before
// play's steps (game/flow/touch_play.cpp); Zib's walk and throw and the pause read the
// actions beside their keys; the render pass shows the zones (game/render/touch_marks.cpp).
#pragma once

#include "game/world/world.h"
#include "media/media.h"

// Hold the lower left quarter to walk left, the lower right to walk right; touch the
// sky (the upper half) to throw; touch the button in the top right corner to pause and
// again to play on.
constexpr RECT kTouchWalkLeft = {0, kScreenHeight / 2, kScreenWidth / 2, kScreenHeight};
constexpr RECT kTouchWalkRight = {kScreenWidth / 2, kScreenHeight / 2, kScreenWidth, kScreenHeight};
constexpr RECT kTouchSky = {0, 0, kScreenWidth, kScreenHeight / 2};
constexpr int32_t kTouchPauseSize = 96;  // about a fingertip on a phone's picture
constexpr int32_t kTouchPauseMargin = 8;
constexpr int32_t kTouchPauseTop = 104;  // under the HUD's score plate in that corner
constexpr RECT kTouchPause = {kScreenWidth - kTouchPauseMargin - kTouchPauseSize, kTouchPauseTop,
                              kScreenWidth - kTouchPauseMargin, kTouchPauseTop + kTouchPauseSize};

// How long the zones show at the start of each level; while the player plays by touch
// they stay.
constexpr uint32_t kTouchMarksShowMs = 4000;

struct TouchActions {
  bool walkLeft;   // a finger held in kTouchWalkLeft
  bool walkRight;  // a finger held in kTouchWalkRight
  bool throwCone;  // a finger came down on the sky, off the pause button
  bool pause;      // a finger came down on the pause button
};
// This frame's; all false outside play.
extern TouchActions touchActions;

inline bool InRect(const RECT& r, int32_t x, int32_t y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}
