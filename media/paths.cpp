// The game's paths turned into the platform's form.
#include "media/paths.h"

namespace {
std::string dataFolder;  // empty, or ending in a separator
}  // namespace

void UseDataFolder(const std::string& folder) {
  dataFolder = folder;
  if (!dataFolder.empty() && dataFolder.back() != '/') dataFolder += '/';
}

std::string PlatformPath(const char* gamePath) {
  std::string path(gamePath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return dataFolder + path;
}
