// How far a replay has come, while the shell feeds its frames: for the label that says
// a replay plays.
#pragma once

#include <cstdint>

extern uint32_t replayFramesFed;   // frames fed so far
extern uint32_t replayFrameCount;  // all of them; 0 when no replay is fed
extern bool replayEnded;           // a replay's game ended: its end screen waits for any key
