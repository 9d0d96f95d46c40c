// Recording, comparing and pruning the draws of a frame.
#include "media/display/frame_record.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint64_t kDigestSeed = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMixMultiplier = 0xBF58476D1CE4E5B9ull;
constexpr uint64_t kFinalMultiplier = 0x94D049BB133111EBull;

// One word into the digest: a multiply-xorshift mix, so that a change of any bit of
// any word, or of their order, changes the whole digest.
uint64_t Fold(uint64_t digest, uint64_t word) {
  // For a fixed digest each step can be undone (an xor, odd multipliers, xorshifts), so two
  // different words folded into the same digest never give the same result.
  uint64_t x = (digest ^ word) * kMixMultiplier;
  x ^= x >> 31;
  x *= kFinalMultiplier;
  return x ^ (x >> 29);
}

uint64_t Pack(int32_t high, int32_t low) {
  // Both halves pass through uint32_t first, or a negative `low` would sign-extend over `high`:
  // Pack(1, -1) is 0x00000001FFFFFFFF.
  return (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low);
}

// Everything a draw compares by, field by field (never the padding between them).
uint64_t FoldDraw(uint64_t digest, const DrawCommand& command, const char* text,
                  uint32_t textLength) {
  // The operation sits from bit 40 up, the blend flag at bit 32 and the colour below: a blended
  // Sprite (3) in 0xFFFFFFFF folds as 0x00000301FFFFFFFF.
  digest = Fold(digest, (static_cast<uint64_t>(command.op) << 40) |
                            (static_cast<uint64_t>(command.alphaBlend) << 32) | command.color);
  digest = Fold(digest, command.serial);
  digest = Fold(digest, Pack(command.rect.left, command.rect.top));
  digest = Fold(digest, Pack(command.rect.right, command.rect.bottom));
  digest = Fold(digest, Pack(command.x, command.y));
  // The length goes in before the bytes because the last word is padded with zeros: without it,
  // "ab" and "ab" followed by a zero byte would fold alike.
  digest = Fold(digest, textLength);
  for (uint32_t at = 0; at < textLength; at += sizeof(uint64_t)) {
    // Zeroed each time round, so a short tail carries no stray bytes: ten characters fold as
    // eight, then two and six zeros.
    uint64_t word = 0;
    const uint32_t take = textLength - at < sizeof word ? textLength - at : sizeof word;
    std::memcpy(&word, text + at, take);
    digest = Fold(digest, word);
  }
  return digest;
}

}  // namespace

void ResetRecord(FrameRecord& record) {
  record.count = 0;
  record.textUsed = 0;
  record.digest = kDigestSeed;
  // Only this reset lifts the mark ForgetObject leaves. The old draws stay in the arrays, out of
  // reach behind `count` and `textUsed`.
  record.complete = true;
}

bool AppendDraw(FrameRecord& record, const DrawCommand& command, const char* text,
                uint32_t textLength) {
  // Both limits are tested before anything is written, so a refused draw leaves the record and its
  // digest as they were.
  if (record.count >= kMaxDrawCommands) return false;
  // Subtracting keeps the test from overflowing, since `textUsed` never passes the limit: with
  // 4090 bytes used, 6 more fit and 7 do not.
  if (textLength > kMaxTextBytes - record.textUsed) return false;
  DrawCommand& slot = record.commands[record.count++];
  slot = command;
  // Whatever text offset and length the caller left in the command are replaced here.
  slot.textOffset = record.textUsed;
  slot.textLength = textLength;
  if (textLength > 0) std::memcpy(record.text + record.textUsed, text, textLength);
  record.textUsed += textLength;
  record.digest = FoldDraw(record.digest, command, text, textLength);
  return true;
}

bool SameFrame(const FrameRecord& a, const FrameRecord& b) {
  // An incomplete record does not even match itself.
  return a.complete && b.complete && a.count == b.count && a.digest == b.digest;
}

namespace {

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameDraw(const FrameRecord& ra, const DrawCommand& a, const FrameRecord& rb,
              const DrawCommand& b) {
  // The text offsets may differ, as an earlier line that grew shifts the later ones. The lengths
  // are compared first, so memcmp stays inside both texts.
  return a.op == b.op && a.alphaBlend == b.alphaBlend && a.color == b.color &&
         a.serial == b.serial && SameRect(a.rect, b.rect) && a.x == b.x && a.y == b.y &&
         a.textLength == b.textLength &&
         std::memcmp(ra.text + a.textOffset, rb.text + b.textOffset, a.textLength) == 0;
}

// Where a sprite or a line of text can land on the frame; false for any other draw.
bool Covered(const DrawCommand& command, RECT* bounds) {
  if (command.op == DrawOp::Text) {
    *bounds = command.rect;
    return true;
  }
  if (command.op != DrawOp::Sprite) return false;
  // Taken in 64 bits, since the difference of two 32-bit edges can overflow. A source from 10 to
  // 42 drawn at x 100 covers 100 to 132.
  const int64_t width = static_cast<int64_t>(command.rect.right) - command.rect.left;
  const int64_t height = static_cast<int64_t>(command.rect.bottom) - command.rect.top;
  if (width < 0 || height < 0 || width > INT32_MAX || height > INT32_MAX) return false;
  *bounds = RECT{command.x, command.y,
                 static_cast<int32_t>(std::min<int64_t>(command.x + width, INT32_MAX)),
                 static_cast<int32_t>(std::min<int64_t>(command.y + height, INT32_MAX))};
  return true;
}

void Grow(RECT& area, const RECT& more) {
  if (more.right <= more.left || more.bottom <= more.top) return;
  // An empty area is replaced, not merged, or the starting {0, 0, 0, 0} would stretch every result
  // to the frame's corner.
  if (area.right <= area.left || area.bottom <= area.top) {
    area = more;
    return;
  }
  area.left = std::min(area.left, more.left);
  area.top = std::min(area.top, more.top);
  area.right = std::max(area.right, more.right);
  area.bottom = std::max(area.bottom, more.bottom);
}

}  // namespace

bool ChangedArea(const FrameRecord& now, const FrameRecord& shown, const RECT& frame, int largest,
                 RECT* area) {
  // Draws are paired by their position in the list, so the counts must agree.
  if (!now.complete || !shown.complete || now.count != shown.count) return false;
  RECT changed{0, 0, 0, 0};
  for (int i = 0; i < now.count; ++i) {
    const DrawCommand& a = now.commands[i];
    const DrawCommand& b = shown.commands[i];
    if (SameDraw(now, a, shown, b)) continue;
    RECT was{};
    RECT is{};
    if (!Covered(a, &is) || !Covered(b, &was)) return false;
    // The old place counts as well as the new: a sprite that moved must also be wiped from where
    // it was.
    Grow(changed, was);
    Grow(changed, is);
  }
  changed.left = std::max(changed.left, frame.left);
  changed.top = std::max(changed.top, frame.top);
  changed.right = std::min(changed.right, frame.right);
  changed.bottom = std::min(changed.bottom, frame.bottom);
  // Frames that do not differ, or differ only outside `frame`, end here as false too, so false
  // alone does not mean a large change.
  if (changed.right <= changed.left || changed.bottom <= changed.top) return false;
  const int64_t changedArea =
      static_cast<int64_t>(changed.right - changed.left) * (changed.bottom - changed.top);
  const int64_t frameArea =
      static_cast<int64_t>(frame.right - frame.left) * (frame.bottom - frame.top);
  // Cross-multiplied to avoid rounding: in a 640 by 480 frame with `largest` 50, an area of 153600
  // pixels still passes.
  if (changedArea * 100 > frameArea * largest) return false;
  *area = changed;
  return true;
}

void ForgetObject(FrameRecord& record, const void* object) {
  for (int i = 0; i < record.count; ++i) {
    DrawCommand& command = record.commands[i];
    if (command.object == object) {
      command.op = DrawOp::None;
      command.object = nullptr;
      // The digest still holds the lost draw, so this flag is what stops SameFrame and ChangedArea
      // from trusting it.
      record.complete = false;
    }
  }
}
