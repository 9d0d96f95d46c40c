// Zib: walking along the ground with the arrow keys and throwing pinecones straight
// up. Both steps run once per gameplay frame (Gameplay_Step); the clamp to the screen
// comes later in the same frame, so a throw sees the unclamped position.
#pragma once

#include <cstdint>

// A throw that comes fewer than this many gameplay frames after the last one is a
// quick follow-up and gets the soft launch sound.
constexpr uint32_t kSoftLaunchFrames = 10;

void Player_Walk();
void Player_Throw();
