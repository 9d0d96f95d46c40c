// The millisecond tick and the frame wait's sleep, both on the standard library's
// steady clock, so that a sleep can end just as the tick it waits for begins.
#include <chrono>
#include <thread>

#include "media/media.h"
#include "media/platform.h"

namespace {

using Clock = std::chrono::steady_clock;

// The tick counts from the program's start.
const Clock::time_point kTickOrigin = Clock::now();

std::chrono::milliseconds WholeTicks(Clock::duration since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(since);
}

}  // namespace

uint32_t platform::ClockTick() {
  return static_cast<uint32_t>(WholeTicks(Clock::now() - kTickOrigin).count());
}

// A zero wait returns at once. Any other sleeps to the start of the tick `ms` on from
// the present one, not `ms` whole milliseconds from now: the frame wait wakes once, as
// its last tick begins, whatever part of a millisecond had gone when it went to sleep.
// A sleep on Linux never ends early; should one end early elsewhere, the frame wait
// sleeps again for what is left.
void SleepMs(uint32_t ms) {
  if (ms == 0) return;
  const Clock::duration since = Clock::now() - kTickOrigin;
  const Clock::duration left = WholeTicks(since) + std::chrono::milliseconds(ms) - since;
#ifdef _WIN32
  // Windows sleeps in whole periods of its timer, and cuts a sleep to whole
  // milliseconds: rounded up, it still ends in the tick it waits for. A period is 1 ms
  // while the timer resolution is 1 ms: SDL asks for that when it starts (its
  // timer-resolution hint, 1 by default).
  std::this_thread::sleep_for(std::chrono::ceil<std::chrono::milliseconds>(left));
#else
  std::this_thread::sleep_for(left);
#endif
}
