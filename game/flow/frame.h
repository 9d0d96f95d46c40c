// One call is one frame: read the keys, release latches, run the current state's
// step, draw and present, test the quit key, and hold the frame to at least 15 ms.
#pragma once

#include <cstdint>

#include "game/world/timing.h"
#include "media/media.h"

// Called by the shell whenever no message is waiting. `window` is only the target
// of the quit requests, which Game_Run posts at the end of the frame.
void Game_Run(Window* window);

// Frames run back to back, with no wait (a replay played fast).
extern bool frameWaitSkipped;

// A frame in two halves, for a shell whose frames are paced by someone else (a
// browser's): Game_StepUndrawn is a frame's input, state step and quit tests, held to
// kFrameFloorMs of the tick, and Game_Draw draws and presents what the last step left.
// Game_Run is one of each.
void Game_StepUndrawn(Window* window);
void Game_Draw();

// Whether a frame that began in state `from` may end in state `to`: the same state
// (a state with no step stays as it is too), or one the steps table lists for it. Outside a frame
// only the game's start, a replay's start and end, and tests setting a scene put a state in
// gameState.
bool StateMayFollow(int32_t from, int32_t to);

// Every latched key that is down latched: called as a frame hands over to a new state,
// so a key held from the last screen does not act on the new one.
void LatchKeysHeld();

// The latch rule's release: the latch of every latched key that is up is cleared.
// Called by Game_Run after polling, before the state's step.
void ReleaseLatchesOfKeysUp();
