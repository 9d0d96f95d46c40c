// The game's paths turned into the platform's form.
#include "media/paths.h"

std::string PlatformPath(const char* gamePath) {
  std::string path(gamePath);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}
