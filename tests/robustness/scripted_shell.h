// The real program (shell, game and SDL backend) run with a script in place of the
// keyboard: the link wraps Key_Down, Game_Run, Present and the clock (see
// scripted_shell.cmake), so a test or a benchmark can press keys by frame number and see
// where each frame's work starts, is presented and ends. Everything else is the game as
// shipped.
#pragma once

#include <bitset>
#include <cstdint>

namespace scripted {

using Keys = std::bitset<256>;  // by DirectInput scan code

// Fills the keys held during frame `frame` (0 is the first frame of the run).
using Script = void (*)(long frame, Keys& keys);

// Called around each frame; any may be null.
struct Hooks {
  void (*frameStart)(long frame);
  void (*presented)(long frame);  // right after the frame's Present returned
  void (*frameEnd)(long frame);
};

void SetScript(Script script);
void SetHooks(const Hooks& hooks);
long FramesRun();

// From now on the tick reads `startTick` and moves only when the program sleeps, by
// exactly what it asked for, and no sleep waits: frames play as fast as their work
// allows while the game sees each last its floor. Without it the clock is the real one.
void UseVirtualClock(uint32_t startTick);

}  // namespace scripted
