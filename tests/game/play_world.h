// A world ready to play on the test machine, made by the game's own Game_Init at tick
// 0 and put into play: every record holds the values the game starts with, every
// asset is loaded on the fake, and the log can be read back. Tests then place the
// pieces they need and drive ticks, keys and rand; whole frames go through Game_Run.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "game/flow/frame.h"
#include "game/flow/play_steps.h"
#include "game/game.h"
#include "game/world/screen_values.h"
#include "media/fake/fake_media.h"
#include "tests/game/frame_machine.h"

class PlayWorld : public StartedMachine {
 protected:
  // May be called again for a fresh world in a table of cases.
  void SetUp() override {
    StartedMachine::SetUp();
    ASSERT_EQ(Game_Init(window_), 1);
    std::srand(1);  // Game_Init seeded with the calendar time
    Poll_Keyboard();
    gameState = STATE_PLAYING;
    screen = kSpringBackground;  // the first level's, so the frame draws a known picture
    ClearLog();
    fake::ClearSoundCalls();
    fake::ClearDraws();
  }

  // One whole frame as the shell runs it; it ends a frame's floor later on the clock.
  void PlayFrame() { Game_Run(window_); }
};

// Part of a frame of play: the steps of the frame's table that are among `only`, in
// the table's order, so a test names which steps it runs but never their order.
inline void RunPlaySteps(std::initializer_list<PlayStep> only) {
  for (PlayStep step : kPlaySteps) {
    if (std::find(only.begin(), only.end(), step) != only.end()) step();
  }
}

// The aircraft's flight in one frame of play (without their engines' sound).
inline void AircraftFrame() {
  RunPlaySteps({Aircraft_Fly, Aircraft_Enter, Aircraft_Drop, Aircraft_Turn, Aircraft_Leave});
}

// Keys as the next step sees them: set on the machine, then polled as a frame does.
inline void SetKey(int dik, bool down) {
  fake::SetKey(dik, down);
  Poll_Keyboard();
}

inline void ReleaseAllKeys() {
  fake::ReleaseAllKeys();
  Poll_Keyboard();
}

// How often a clip was restarted once (a reset followed by a play without looping).
// Reset then Play on a clip, played once (or, with DSBPLAY_LOOPING, looping).
inline int Restarts(const SoundClip* clip, uint32_t flags = 0) {
  const auto& calls = fake::SoundCalls();
  int count = 0;
  for (size_t i = 0; i + 1 < calls.size(); i++) {
    if (calls[i].op == fake::SoundCall::Reset && calls[i].clip == clip &&
        calls[i + 1].op == fake::SoundCall::Play && calls[i + 1].clip == clip &&
        calls[i + 1].flags == flags) {
      count++;
    }
  }
  return count;
}

inline int CallsOn(const SoundClip* clip) {
  const auto& calls = fake::SoundCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [clip](const auto& call) { return call.clip == clip; }));
}

// A seed whose first rand() % 2 is `side` (0: from the left, 1: from the right).
inline unsigned SeedForSide(int side) {
  for (unsigned seed = 1;; seed++) {
    std::srand(seed);
    if (std::rand() % 2 == side) return seed;
  }
}
