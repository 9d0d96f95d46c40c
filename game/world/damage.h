// How much a blast hurts by how far its centre is from Zib's.
#pragma once

#include <cstdint>

// 2 per pixel inside the radius, falling to 0 at the radius and beyond.
int32_t ProximityDamage(int32_t a, int32_t b, int32_t radius);
