// Lines for the player on the terminal (the process's standard error), which the log
// does not take: why a file was refused, why the settings were not saved. A terminal
// that is gone (`pinefall 2>&1 | head -1` once its reader has left) costs the lines
// alone: the first write that fails says so once in the log, and the game plays on.
#pragma once

#include <string>

// Writes `text` whole to fd 2 as it is (the caller ends it with a newline).
void SayOnTerminal(const std::string& text);

// True once a terminal write has failed this run (and the log was told).
bool TerminalWriteFailed();

// What SayOnTerminal was given since the last clear (its first 2 KiB), for a start-up
// that fails where no terminal shows (a windowed program's message box).
std::string TerminalTranscript();
void ClearTerminalTranscript();
