// Every game recorded, and a recorded one played back. The shell calls these around
// each frame; the recordings go to $XDG_STATE_HOME/pinefall/replays (else
// ~/.local/state/pinefall/replays; %LOCALAPPDATA%\Pinefall\replays on Windows), the
// last kKeptReplays of them kept.
#pragma once

#include <string>

#include "shell/replay_file.h"

constexpr int kKeptReplays = 10;

std::string ReplayFolder();  // empty when no folder can be named

// Reads the file before anything starts: false after one line on stderr when it
// cannot be played.
bool LoadReplay(const std::string& path, Replay* out);

// After Game_Init: the game is put where the replay starts, and plays it from the next
// frame, with no frame waits when `fast`.
void StartPlayback(Replay replay, bool fast);

// Around each frame: the replayed frame's input is put in place, or a recording
// begins as a game does; the frame played is recorded, and a game that ended is saved.
void BeforeFrame();
bool PlaybackRunning();  // a replay is still feeding frames
void AfterFrame();
// The program is quitting: a game still being recorded is saved as far as it went.
void SaveRecordingAtQuit();
