// Damage by distance, in 64 bits so no pair of ints can overflow it.
#include "game/world/damage.h"

#include <cstdlib>

int32_t ProximityDamage(int32_t a, int32_t b, int32_t radius) {
  const int64_t distance = std::llabs(static_cast<int64_t>(a) - b);
  return distance < radius ? static_cast<int32_t>(2 * (radius - distance)) : 0;
}
