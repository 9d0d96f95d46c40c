// Reading and decoding picture files, into a buffer of each thread's own.
#include "media/pictures/picture_check.h"

#include "media/files/regular_file.h"

namespace picture {

namespace {

constexpr size_t kLargestFile = 64 * 1024 * 1024;  // far beyond any picture of the game
constexpr uint64_t kKeptPixelArea = 512 * 512;     // a sheet's size; a screen is 768 K pixels

}  // namespace

Decoded* DecodeInScratch(const std::vector<uint8_t>& bytes, std::string* error) {
  if (bytes.empty()) {
    *error = "is empty";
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
  if (!files::ReadRegularFile(path, files::ReadOptions{kLargestFile}, &checked.bytes,
                              &checked.error)) {
    return checked;
  }
  const picture::Decoded* decoded = DecodeInScratch(checked.bytes, &checked.error);
  if (!decoded) return checked;
  checked.decoded = true;
  // Only what the decoder read is kept: bytes after the end marker are never needed.
  if (decoded->used > 0 && decoded->used < checked.bytes.size()) {
    checked.bytes.resize(decoded->used);
    checked.bytes.shrink_to_fit();
  }
  checked.width = decoded->width;
  checked.height = decoded->height;
  if (static_cast<uint64_t>(decoded->width) * decoded->height <= kKeptPixelArea) {
    checked.rgba = decoded->rgba;
  }
  return checked;
}

}  // namespace picture
