// A recorded game: the rules it was played under, its seed, where it started, and
// each frame's tick and the keys and pointer its steps read. Small text files: a
// frame is its tick's step from the last and, only when they changed, its keys and
// pointer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/replay_start.h"
#include "media/media.h"

// The frames of a replay, held as compactly as their text: each frame's tick step
// and, where they changed, its keys (code and value pairs) and its pointer, packed in
// variable-length bytes. A frame takes a byte or two where its snapshot takes some
// hundreds, and never more than its line of text, so a replay read takes memory in
// proportion to the bytes read, whatever count it claims.
class ReplayFrames {
 public:
  size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  size_t Bytes() const { return bytes_.size(); }

  // The next frame, as its steps read it; only what changed since the last is kept.
  void Append(const FrameInput& frame);

  // Reading the frames in order, each rebuilt whole in `frame`.
  struct Cursor {
    size_t next = 0;  // frames read so far
    size_t at = 0;    // where the next one starts in the bytes
    FrameInput frame{};
    uint32_t step = 0;  // the tick's step from the frame before (the first: from 0)
    bool keysChanged = false;
    bool mouseChanged = false;
    bool touchesChanged = false;
  };
  // False after the last frame.
  bool Next(Cursor* cursor) const;

 private:
  std::vector<uint8_t> bytes_;
  size_t count_ = 0;
  FrameInput last_{};
};

// Whether two frames' fingers are alike, slot by slot.
bool SameTouches(const FrameInput& a, const FrameInput& b);

struct Replay {
  uint32_t rules = 0;
  uint32_t seed = 0;
  GameStart start{};
  ReplayFrames frames;
};

constexpr size_t kMaxReplayBytes = 16u << 20;  // a whole game is some tens of KB

std::string FormatReplay(const Replay& replay);
// The length of the frame's line in the replay's text, newline included: what a
// recording adds to its file with each frame.
size_t FrameLineBytes(const ReplayFrames::Cursor& frame);
// False, with one line's reason in `why`, for a file of another format or other
// rules, or a damaged one; `*out` is then left alone.
bool ParseReplay(const std::string& text, uint32_t rules, Replay* out, std::string* why);
