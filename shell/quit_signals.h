// A hang-up (the terminal closed, the session ended), an interrupt or a termination
// request quits the game as the quit key does: the teardown runs between two frames,
// after a line that says why.
#pragma once

// Called once at start-up, before the window exists. A signal the game was started
// with ignored (nohup) stays ignored.
void CatchQuitSignals();

// True once for each signal caught, after writing its line to the log; the message
// loop then asks for the teardown.
bool TakeQuitSignal();
