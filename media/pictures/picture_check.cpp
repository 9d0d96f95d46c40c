// Reading and decoding picture files, into a buffer of each thread's own.
#include "media/pictures/picture_check.h"

#include <SDL.h>

namespace picture {

namespace {

constexpr Sint64 kLargestFile = 64 * 1024 * 1024;  // far beyond any picture of the game
constexpr uint64_t kKeptPixelArea = 512 * 512;     // a sheet's size; a screen is 768 K pixels

// The whole file, or empty when it cannot be read.
std::vector<uint8_t> ReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (!file) return bytes;
  const Sint64 size = SDL_RWsize(file);
  if (size > 0 && size <= kLargestFile) {
    bytes.resize(static_cast<size_t>(size));
    if (SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
  }
  SDL_RWclose(file);
  return bytes;
}

}  // namespace

Decoded* DecodeInScratch(const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.empty()) {
    *error = "cannot be read, or is empty or over " + std::to_string(kLargestFile) + " bytes";
    return nullptr;
  }
  thread_local picture::Decoded scratch;
  if (!picture::Decode(bytes.data(), bytes.size(), &scratch)) {
    *error = scratch.error;
    return nullptr;
  }
  return &scratch;
}

CheckedPicture CheckPicture(const std::string& path) {
  CheckedPicture checked;
  checked.bytes = ReadFile(path.c_str());
  const picture::Decoded* decoded = DecodeInScratch(checked.bytes, &checked.error);
  if (!decoded) return checked;
  checked.decoded = true;
  checked.width = decoded->width;
  checked.height = decoded->height;
  if (static_cast<uint64_t>(decoded->width) * decoded->height <= kKeptPixelArea) {
    checked.rgba = decoded->rgba;
  }
  return checked;
}

}  // namespace picture
