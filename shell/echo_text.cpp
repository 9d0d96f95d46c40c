/*
 * Walks the raw bytes from front to back, each step taking either one whole printable UTF-8
 * sequence unchanged or a single byte rewritten as an escape. A decoded length of 0 is what sends
 * a byte to the escaper, so a broken sequence costs one byte and decoding resumes at the next.
 */
#include "shell/echo_text.h"

#include <cstdint>

namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";  // "…"
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr uint32_t kFirstPrintableAbove = 0xA0;  // past the C1 controls
constexpr uint32_t kLastCodePoint = 0x10FFFF;
constexpr uint32_t kFirstSurrogate = 0xD800;
constexpr uint32_t kLastSurrogate = 0xDFFF;

// The length of the well-formed, printable UTF-8 sequence at `at` (0 when there is none).
size_t PrintableSequence(const std::string& s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead >= kFirstPrintable && lead < kDelete) return 1;
  size_t length = 0;
  // The smallest code each length may carry: C0 80 decodes to 0, below 0x80, and is refused as
  // overlong.
  uint32_t code = 0, least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1Fu, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0Fu, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07u, least = 0x10000;
  } else {
    return 0;
  }
  if (at + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3Fu);
  }
  const bool wellFormed =
      code >= least && code <= kLastCodePoint && (code < kFirstSurrogate || code > kLastSurrogate);
  // C2 9B decodes to 0x9B, well formed but a C1 control, so both its bytes end up escaped.
  return wellFormed && code >= kFirstPrintableAbove ? length : 0;
}

std::string Escape(unsigned char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    case '\\':
      return "\\\\";
    default: {
      static const char kDigits[] = "0123456789abcdef";
      return std::string("\\x") + kDigits[c >> 4] + kDigits[c & 0xF];
    }
  }
}

}  // namespace

std::string Echoed(const std::string& raw) {
  std::string out;
  size_t characters = 0;
  for (size_t at = 0; at < raw.size();) {
    const size_t sequence = raw[at] == '\\' ? 0 : PrintableSequence(raw, at);
    const std::string piece =
        sequence ? raw.substr(at, sequence) : Escape(static_cast<unsigned char>(raw[at]));
    const size_t width = sequence ? 1 : piece.size();
    // One place is kept for the ellipsis: after 79 characters an 80th goes out only if it ends the
    // text. An escape is never split, as its whole width is tested.
    if (characters + width > kEchoedCharacters - 1) {
      // The piece does not fit before the ellipsis; unless it is the last and fits whole.
      const bool lastFits =
          at + (sequence ? sequence : 1) == raw.size() && characters + width <= kEchoedCharacters;
      if (!lastFits) return out + kEllipsis;
    }
    out += piece;
    characters += width;
    at += sequence ? sequence : 1;
  }
  return out;
}
