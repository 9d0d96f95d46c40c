// The mouse on the game's screens: a pointer the player moves onto a choice selects
// it, and a left click chooses what lies under it, once per press. A picture that
// moves under a resting pointer (full screen switched, a resize) selects nothing.
#pragma once

#include "game/world/world.h"
#include "media/media.h"

constexpr int kNothingPointed = -1;
constexpr RECT kWholeFrame = {0, 0, kScreenWidth, kScreenHeight};  // a card: a click anywhere

// The first of `count` rectangles under the pointer, or kNothingPointed.
int PointedRect(const RECT* rects, int count);
// The rectangle the player moved the pointer onto before this frame, or kNothingPointed.
int HoveredRect(const RECT* rects, int count);
// The rectangle a new left click chose this frame, or kNothingPointed. Every test of
// one frame sees the same click; the press chooses nothing more until it is let go.
int ClickedRect(const RECT* rects, int count);
