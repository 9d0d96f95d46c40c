// Which decoder a file goes to, by its signature alone, and the size limits they share.
// Only the two kinds of picture the game ships are decoded: any other kind is refused
// before a library sees it.
#include "media/pictures/picture_decode.h"

#include <algorithm>
#include <iterator>

namespace picture {

namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};  // start of image, then a marker

template <size_t N>
bool StartsWith(const uint8_t* bytes, size_t size, const uint8_t (&signature)[N]) {
  return size >= N && std::equal(std::begin(signature), std::end(signature), bytes);
}

}  // namespace

bool SizeAllowed(uint32_t width, uint32_t height, std::string* error) {
  const bool allowed = width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide &&
                       static_cast<uint64_t>(width) * height <= kLargestArea;
  if (!allowed) {
    *error = "declares " + std::to_string(width) + "x" + std::to_string(height) +
             " pixels, over the limit of " + std::to_string(kLargestSide) + " a side and " +
             std::to_string(kLargestArea) + " in all";
  }
  return allowed;
}

bool Decode(const uint8_t* bytes, size_t size, Decoded* out) {
  // The pixel buffer keeps its memory: a caller that decodes picture after picture
  // into one Decoded touches fresh pages only once.
  out->width = 0;
  out->height = 0;
  out->rgba.clear();
  out->error.clear();
  out->used = 0;
  if (bytes && StartsWith(bytes, size, kPngSignature)) return DecodePng(bytes, size, out);
  if (bytes && StartsWith(bytes, size, kJpegSignature)) return DecodeJpeg(bytes, size, out);
  out->error = "neither a PNG nor a JPEG";
  return false;
}

}  // namespace picture
