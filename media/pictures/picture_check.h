// Reading a picture file and decoding it as the check every picture passes at
// start-up. Decoding goes into one buffer per thread, used again and again: a fresh
// 3 MB block costs a page fault every 4 KB, which once was most of start-up's time.
// Safe on any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/pictures/picture_decode.h"

namespace picture {

// A picture file and what decoding it found.
struct CheckedPicture {
  bool decoded = false;
  std::string error;           // why it was refused, when it was
  std::vector<uint8_t> bytes;  // the whole file; empty when it could not be read
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // its pixels, R, G, B, A; kept for small pictures only
};

// Reads and decodes the file at `path` (the platform's form). The pixels are kept when
// the picture is a sheet's size; a full-screen picture is drawn from its bytes later,
// so holding its pixels here would only raise the peak memory.
CheckedPicture CheckPicture(const std::string& path);

// Decodes into this thread's buffer, valid until its next decode; null (the reason in
// `error`) when the bytes are none, not a PNG or JPEG, or refused by the decoder.
Decoded* DecodeInScratch(const std::vector<uint8_t>& bytes, std::string* error);

}  // namespace picture
