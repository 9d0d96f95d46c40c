// The title's difficulty line: where it stands and how it is stepped. Drawn by the
// render pass (DrawDifficultyLine), stepped by the title (DifficultyLine_Step).
#pragma once

#include "media/media.h"

// A plaque on the path at the foot of the title, clear of Zib and of the signpost.
constexpr RECT kDifficultyLine = {352, 714, 672, 758};

// Left and Right (the D-pad, the stick) step to the easier or the harder difficulty,
// stopping at the ends; a click on the plaque's left half steps to the easier one, on
// its right half to the harder one. Called by Title_Step every frame.
void DifficultyLine_Step();
