// Pictures decoded from a file's bytes by the library that reads them. The size is
// taken from that library's own header parse before any pixel is decoded, so what
// is checked is what gets decoded: no guard of ours reads the file another way.
//
// The same decoders on every platform: libjpeg-turbo (picture_decode_jpeg.cpp) and
// libpng (picture_decode_png.cpp), with the same limits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picture {

// The game draws 1024x768 screens and small sheets: twice a screen's width and
// height a side, 16 MB of pixels at most, is room to spare.
constexpr uint32_t kLargestSide = 2048;            // px
constexpr uint64_t kLargestArea = 2048ull * 2048;  // px
// A progressive JPEG from any encoder has about 10 scans; each scan is a pass over
// the whole picture, so they are counted before any is decoded.
constexpr int kMostScans = 32;
constexpr long kMostDecoderMemory = 64L * 1024 * 1024;  // bytes the JPEG decoder may hold
constexpr size_t kMostAncillaryBytes = 256 * 1024;      // PNG chunks besides the image's own

struct Decoded {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, row by row: R, G, B, A
  std::string error;          // why the bytes were refused; empty once decoded
  size_t used = 0;            // the file's bytes up to its end marker; any after are junk
};

// A PNG or JPEG, decoded whole; false with `out->error` set when the bytes are no
// such picture, declare a size over the limits, end before their rows do, hold image
// data past their rows, hold more than kMostScans scans, use a coding that is not
// decoded (arithmetic, lossless, hierarchical) or colours that are not drawn. `out` is reset first;
// its pixel buffer keeps its memory for the next picture.
bool Decode(const uint8_t* bytes, size_t size, Decoded* out);

// The size limits both decoders apply straight after their header reads; false with
// `error` set when the size is refused.
bool SizeAllowed(uint32_t width, uint32_t height, std::string* error);

// The two decoders: called by Decode once the signature says which.
bool DecodeJpeg(const uint8_t* bytes, size_t size, Decoded* out);
bool DecodePng(const uint8_t* bytes, size_t size, Decoded* out);

}  // namespace picture
