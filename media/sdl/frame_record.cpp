// Recording, comparing and pruning the draws of a frame.
#include "media/sdl/frame_record.h"

#include <cstring>

namespace {

constexpr uint64_t kDigestSeed = 0x9E3779B97F4A7C15ull;
constexpr uint64_t kMixMultiplier = 0xBF58476D1CE4E5B9ull;
constexpr uint64_t kFinalMultiplier = 0x94D049BB133111EBull;

// One word into the digest: a multiply-xorshift mix, so that a change of any bit of
// any word, or of their order, changes the whole digest.
uint64_t Fold(uint64_t digest, uint64_t word) {
  uint64_t x = (digest ^ word) * kMixMultiplier;
  x ^= x >> 31;
  x *= kFinalMultiplier;
  return x ^ (x >> 29);
}

// Each half goes through uint32_t first, so a negative low value cannot sign-extend over the high
// one: Pack(1, -1) gives 0x00000001FFFFFFFF.
uint64_t Pack(int32_t high, int32_t low) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) | static_cast<uint32_t>(low);
}

// Everything a draw compares by, field by field (never the padding between them).
uint64_t FoldDraw(uint64_t digest, const DrawCommand& command, const char* text,
                  uint32_t textLength) {
  digest = Fold(digest, (static_cast<uint64_t>(command.op) << 40) |
                            (static_cast<uint64_t>(command.alphaBlend) << 32) | command.color);
  // The serial stands for the object here; its address is not folded, since a new object may reuse
  // a freed one's.
  digest = Fold(digest, command.serial);
  digest = Fold(digest, Pack(command.rect.left, command.rect.top));
  digest = Fold(digest, Pack(command.rect.right, command.rect.bottom));
  digest = Fold(digest, Pack(command.x, command.y));
  // The length goes in because the last word is padded with zeros: without it, "a" and "a"
  // followed by a zero byte would fold alike.
  digest = Fold(digest, textLength);
  for (uint32_t at = 0; at < textLength; at += sizeof(uint64_t)) {
    uint64_t word = 0;
    // 11 bytes of text fold as a word of 8, then one of 3 and five zeros.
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
  record.complete = true;
}

// Both limits are checked before anything is written, so a refused draw leaves the record as it
// was.
bool AppendDraw(FrameRecord& record, const DrawCommand& command, const char* text,
                uint32_t textLength) {
  if (record.count >= kMaxDrawCommands) return false;
  // Subtracting from the limit cannot wrap, as textUsed never passes it; adding textLength to
  // textUsed could.
  if (textLength > kMaxTextBytes - record.textUsed) return false;
  DrawCommand& slot = record.commands[record.count++];
  slot = command;
  slot.textOffset = record.textUsed;
  slot.textLength = textLength;
  if (textLength > 0) std::memcpy(record.text + record.textUsed, text, textLength);
  record.textUsed += textLength;
  record.digest = FoldDraw(record.digest, command, text, textLength);
  return true;
}

// A record that has lost an object matches nothing, not even itself.
bool SameFrame(const FrameRecord& a, const FrameRecord& b) {
  return a.complete && b.complete && a.count == b.count && a.digest == b.digest;
}

void ForgetObject(FrameRecord& record, const void* object) {
  for (int i = 0; i < record.count; ++i) {
    DrawCommand& command = record.commands[i];
    if (command.object == object) {
      // The slot stays, so the count and the other draws' text offsets still hold.
      command.op = DrawOp::None;
      command.object = nullptr;
      // The digest still includes the forgotten draw, so it must no longer be compared.
      record.complete = false;
    }
  }
}
