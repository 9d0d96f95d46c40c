// The game names its files with a backslash between folders; the open uses the
// platform's separator, under the data folder. Log lines keep the name as the game
// wrote it.
#pragma once

#include <string>

// The folder the game's files are read from: empty (the default) for the working
// directory, where a game run from its own folder finds them; an installed game's
// data folder otherwise. Set once, before anything is read.
void UseDataFolder(const std::string& folder);

std::string PlatformPath(const char* gamePath);
