// What a recorded game needs besides its seed and its frames: where it starts (the
// state, the level, and the latches and pending sounds the steps will read), and a
// fingerprint of the rules it was played under.
#pragma once

#include <cstdint>

struct GameStart {
  int32_t difficulty;
  int32_t state;
  int32_t level;
  int32_t retryLevel;
  int32_t menuSelection;
  uint32_t latches;  // one bit per key latch
  uint32_t pending;  // one bit per pending sound
  int32_t score;
  int32_t playerFrame;  // Zib's walk, which a game carries over from the last one
  bool playerFacingRight;
  uint32_t playerLastFrameTick;
};

// Whether `state` is part of a game: from the new game's intro to a level's tally. A
// recording spans these states; the end screens and the title are outside it.
bool InGameState(int32_t state);

GameStart CaptureGameStart();
// Puts the world where the captured game started, the title's music stopped and its
// cursor hidden as a new game does.
void RestoreGameStart(const GameStart& start);

// Changes whenever a table or constant of the rules does: levels, aircraft, healths,
// damage, the frame floor, the score.
uint32_t RulesFingerprint();
