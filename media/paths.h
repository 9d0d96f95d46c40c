// The game names its files with a backslash between folders; the open uses the
// platform's separator. Log lines keep the name as the game wrote it.
#pragma once

#include <string>

std::string PlatformPath(const char* gamePath);
