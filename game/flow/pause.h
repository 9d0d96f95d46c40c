// The pause of play. P, the Pause key or Escape pause; so does the window losing the
// keyboard focus (getting it back does not resume: the player does, with a key).
// P, Pause or Return resume; Escape while paused gives the game up for the title.
//
// A frame of play that comes more than kLongestFrameGapMs after the one before (the
// process was stopped, the machine slept) counts that gap as a pause, with no panel:
// a laptop woken after a minute finds the level where it was left.
#pragma once

#include <cstdint>

constexpr uint32_t kLongestFrameGapMs = 1000;

// Called first by Gameplay_Step: true when play stands still this frame (paused, or
// pausing or resuming in it), and then nothing of play may move.
bool Pause_Step();
