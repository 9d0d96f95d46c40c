// A hint from the game, before its window is made, of every file its start-up will
// load, in load order (pictures, sheets and sounds, named as the game names them).
// The platform may read and decode them on other threads meanwhile; each load still
// writes its own line, in its own place, with the same outcome.
#pragma once

// Called once by the shell, first of all. Changes nothing the game can see.
void PreloadFiles(const char* const* files, int count);
