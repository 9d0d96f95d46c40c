// The tick in a browser: the game's own clock, which moves on by the frame wait alone.
// The page's frames come when the browser draws, 30 to 144 a second, and the shell
// runs as many 15 ms frames as the time owed (shell/frame_loop_web.cpp): each frame's
// wait moves the tick on to the frame's end, so a frame is 15 ms of the tick at any
// rate of the browser's, as it is on the desktop. Until the first frame wait the tick
// is the page's own time since the start, as the desktop's is.
#include <emscripten.h>

#include "media/media.h"
#include "media/platform.h"

namespace {

const double kTickOrigin = emscripten_get_now();
bool stepping;  // the first frame wait has come: only frame waits move the tick now
uint32_t tick;

uint32_t PageTick() { return static_cast<uint32_t>(emscripten_get_now() - kTickOrigin); }

}  // namespace

uint32_t platform::ClockTick() { return stepping ? tick : PageTick(); }

// Never sleeps: a browser page must give its thread back to the page instead, and
// the shell has already waited for the frame's time to come.
void SleepMs(uint32_t ms) {
  if (!stepping) {
    stepping = true;
    tick = PageTick();
  }
  tick += ms;
}
