// The crafted pictures' table: each case is a picture made to break a decoder, with
// the phrase of the decoder's reason for refusing it, or the colour it shows once
// decoded. The loaders' tests and the decoder's own (which also run on Windows) share it.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace crafted {

struct GuardCase {
  const char* name;
  std::function<std::string()> make;
  const char* refusal;  // a phrase of the decoder's reason; null: the picture decodes
  uint32_t shows = 0;   // the colour (0xAARRGGBB) a decoded picture shows in its middle
};

const std::vector<GuardCase>& GuardCases();

// A case by its name in test listings.
inline void PrintTo(const GuardCase& guard, std::ostream* out) { *out << guard.name; }

// How far JPEG's rounding may take a flat colour, per channel.
constexpr int kColourSlack = 6;

}  // namespace crafted
