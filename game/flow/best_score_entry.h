// After a game: a score that makes its table takes three initials, arcade style, and
// the table is shown on the way to the title.
#pragma once

#include <cstdint>

#include "game/world/best_scores.h"

// Where a finished game goes: the initials when its score makes the table (never
// while a recorded game plays), else the title.
int32_t AfterGameOver();
