// The files the game will load, handed to the platform in its own form of path.
#include <string>
#include <vector>

#include "media/media.h"
#include "media/paths.h"
#include "media/platform.h"

void PreloadFiles(const char* const* files, int count) {
  std::vector<std::string> paths;
  for (int i = 0; files && i < count; ++i) {
    if (files[i]) paths.push_back(PlatformPath(files[i]));
  }
  platform::PreloadFiles(paths);
}
