// The program's entry and its one window: start-up in a fixed order with a log line
// for each service, a loop that runs a frame whenever no message waits, and the
// teardown the quit request sets off.
#pragma once

#include <string>

#include "media/media.h"

extern Window* mainWindow;

// The program's exit statuses: launchers and scripts tell a failed start from a quit.
constexpr int kExitQuit = 0;           // the player quit, or the window was closed
constexpr int kExitStartupFailed = 1;  // a start-up step failed; its lines say which

constexpr int kExitBadCommandLine = 2;  // an unknown option, or a replay that cannot be played

// Where the game's files and its log are when that is not the working folder: the
// Windows program names its own, wherever it was started from. Entered once the
// command line's files are read, so a relative --replay is the player's own.
void SetGameFolder(const std::string& folder);

// What a start-up that fails shows besides its lines, given the whole text: what the
// player was told, the failed step and where the log is. The Windows program, which
// has no terminal, shows a message box; unset, nothing more is shown.
void SetStartupFailureNotice(void (*show)(const std::string& text));

// The whole run; returns the exit status. "Log.txt" is written in the working directory.
// The command line may ask for a replay: `--replay FILE [--fast]`.
int Pinefall_Main(int argc = 0, char** argv = nullptr);

// What the window does with a message; Destroy tears everything down once.
void WindowProc(Message message);

// The shell's own controls (F11, M) for every press since the last call; run before
// each frame, so they work on every screen.
void ApplyShellControls();

// What the shell does around each of the game's frames: before, its own controls and a
// replay's next recorded frame; after, the frame recorded and the best scores saved once
// they change. Every frame loop calls both.
void BeforeGameFrame();
void AfterGameFrame();
