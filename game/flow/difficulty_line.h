// The title's difficulty line: where it stands and how it is stepped. Drawn by the
// render pass (DrawDifficultyLine), stepped by the title (DifficultyLine_Step).
#pragma once

#include "game/world/difficulty.h"
#include "media/media.h"

// Left and Right (the D-pad, the stick) step to the easier or the harder difficulty,
// stopping at the ends; a click on the plaque's left half steps to the easier one, on
// its right half to the harder one. Called by Title_Step every frame.
void DifficultyLine_Step();

// The difficulty `step` places easier (negative) or harder, stopping at the ends: the
// plaque's and the options screen's one way of changing it.
void StepDifficulty(int step);
