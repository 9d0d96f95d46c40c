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

// What the pause leaves of a frame of play.
enum class PauseStep {
  kPlays,        // not paused: play moves this frame
  kStandsStill,  // paused, or pausing or resuming in this frame: nothing of play moves
  kGivesUp,      // Escape (or the panel's second line) while paused: the title is next
};

// Called first by Gameplay_Step. Giving up leaves the game's ending to the caller
// (LeaveForTitle), which names the next state.
PauseStep Pause_Step();
