// The trash: its four kinds, where each leaves its aircraft, and the drop that puts an
// aircraft's next piece into play. Each aircraft's row names its own kind.
#pragma once

#include <cstdint>

#include "game/world/world.h"

constexpr float kTrashDrift = 0.2f;  // trash drifts at this share of its aircraft's speed

// Trash kinds, the number FireTrash takes for each aircraft's own trash.
constexpr int32_t kBananaPeel = 1;  // saucer
constexpr int32_t kDeadFish = 2;    // cargo plane
constexpr int32_t kSodaCan = 3;     // chopper
constexpr int32_t kSneaker = 4;     // cessna

// Puts the aircraft's next drop into play at the aircraft, drifting with it. Called
// by Aircraft_Drop with the aircraft's own trash kind.
void FireTrash(Aircraft& aircraft, int32_t kind);
