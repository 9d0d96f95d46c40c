// The level table, and the level clock read as time left. The clock counts play only
// (its start moves on by any pause), compared as unsigned differences so the wrap of
// the tick does not matter.
#include "game/world/levels.h"

#include "game/world/screen_values.h"
#include "game/world/timing.h"
#include "game/world/world.h"

namespace {

const LevelRow kLevels[] = {
    {kSpringBackground, kLevel1IntroScreen, &gameMusic},
    {kWinterBackground, kLevel2IntroScreen, &gameMusic},
    {kFallBackground, kLevel3IntroScreen, &fallMusic},
    {kMistyBackground, kLevel4IntroScreen, &fallMusic},
    {kNightBackground, kLevel5IntroScreen, &nightMusic},  // the boss's
};
static_assert(sizeof kLevels / sizeof kLevels[0] == kLastLevel - kFirstLevel + 1);

}  // namespace

const LevelRow* LevelRowOf(int32_t which) {
  if (which < kFirstLevel || which > kLastLevel) return nullptr;
  return &kLevels[which - kFirstLevel];
}

uint32_t LevelTimeLeft() {
  const uint32_t played = PlayTick() - levelStartTick;
  return played >= levelDuration ? 0 : levelDuration - played;
}
