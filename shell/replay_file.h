// A recorded game: the rules it was played under, its seed, where it started, and
// each frame's tick and the keys and pointer its steps read. Small text files: a
// frame is its tick's step from the last and, only when they changed, its keys and
// pointer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/flow/replay_start.h"
#include "media/media.h"

struct Replay {
  uint32_t rules = 0;
  uint32_t seed = 0;
  GameStart start{};
  std::vector<FrameInput> frames;
};

constexpr size_t kMaxReplayBytes = 16u << 20;  // a whole game is some tens of KB

std::string FormatReplay(const Replay& replay);
// False, with one line's reason in `why`, for a file of another format or other
// rules, or a damaged one; `*out` is then left alone.
bool ParseReplay(const std::string& text, uint32_t rules, Replay* out, std::string* why);
