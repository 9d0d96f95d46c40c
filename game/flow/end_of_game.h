// How a game stops: its sounds silenced and its world cleared, whether it was lost,
// won, or given up with Escape for the title.
#pragma once

#include <cstdint>

#include "media/media.h"

// Stops every sound of play but `spared` (a death screen's own cry, which plays to
// its end; null spares none) and `sparedMusic` (the loop a death screen keeps under
// it), hides Zib and the aircraft and empties every pool. The end screens run it
// every frame, so nothing of the game can come back.
void ClearGame(SoundClip** spared, SoundClip** sparedMusic = nullptr);

// Escape from an intro, the boss intro or a paused game: the game stops at once, as on
// a death screen, and the title comes next with its music from the top. The next new
// game finds its dialogues armed again. Returns STATE_TITLE, the state to go to.
int32_t LeaveForTitle();
