// After a game: a score that makes its table takes three initials, arcade style, and
// the table is shown on the way to the title.
#pragma once

#include <cstdint>

#include "game/world/best_scores.h"

// The initials being entered and the place of the letter being chosen.
struct InitialsEntry {
  char letters[kInitialsLength + 1];
  int32_t cursor;
  int32_t placed;  // the entered score's index in its table; -1 while none is
};
extern InitialsEntry initialsEntry;

// Where a finished game goes: the initials when its score makes the table (never
// while a recorded game plays), else the title.
int32_t AfterGameOver();
