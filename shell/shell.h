// The program's entry and its one window: start-up in a fixed order with a log line
// for each service, a loop that runs a frame whenever no message waits, and the
// teardown the quit request sets off.
#pragma once

#include "media/media.h"

extern Window* mainWindow;

// The program's exit statuses: launchers and scripts tell a failed start from a quit.
constexpr int kExitQuit = 0;           // the player quit, or the window was closed
constexpr int kExitStartupFailed = 1;  // a start-up step failed; its lines say which

// The whole run; returns the exit status. "Log.txt" is written in the working directory.
int Pinefall_Main();

// What the window does with a message; Destroy tears everything down once.
void WindowProc(Message message);

// The shell's own controls (F11, M) for every press since the last call; run before
// each frame, so they work on every screen.
void ApplyShellControls();
