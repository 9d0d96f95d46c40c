// Pictures decoded from a file's bytes by the library that reads them. The size is
// taken from that library's own header parse before any pixel is decoded, so what
// is checked is what gets decoded: no guard of ours reads the file another way.
//
// One backend per platform: libjpeg-turbo and libpng (picture_decode_jpeg.cpp,
// picture_decode_png.cpp), or SDL_image where those are not built
// (picture_decode_sdl_image.cpp). Each provides DecodeJpeg and DecodePng below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picture {

constexpr uint32_t kLargestSide = 8192;            // px; the game's pictures are 1024 wide
constexpr uint64_t kLargestArea = 4096ull * 4096;  // px; 64 MB of pixels at most
constexpr int kMostScans = 100;  // a progressive JPEG needs about 10; thousands take minutes
constexpr long kMostDecoderMemory = 256L * 1024 * 1024;  // bytes the JPEG decoder may hold

struct Decoded {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, row by row: R, G, B, A
  std::string error;          // why the bytes were refused; empty once decoded
};

// A PNG or JPEG, decoded whole; false with `out->error` set when the bytes are no
// such picture, declare a size over the limits, end before their rows do, hold more
// than kMostScans scans or colours that are not drawn. `out` is reset first; its pixel
// buffer keeps its memory for the next picture.
bool Decode(const uint8_t* bytes, size_t size, Decoded* out);

// The size limits every backend applies straight after its header read; false with
// `error` set when the size is refused.
bool SizeAllowed(uint32_t width, uint32_t height, std::string* error);

// Backends: called by Decode once the signature says which.
bool DecodeJpeg(const uint8_t* bytes, size_t size, Decoded* out);
bool DecodePng(const uint8_t* bytes, size_t size, Decoded* out);

}  // namespace picture
