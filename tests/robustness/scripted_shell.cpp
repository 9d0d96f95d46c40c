// The wrapped calls behind scripted_shell.h. The linker sends the game's calls of
// Key_Down, Present, GetTickCount, SleepMs, HoldTick and MsSinceHold, and the shell's
// calls of Game_Run, here (--wrap); the real ones stay reachable as __real_*.
#include "tests/robustness/scripted_shell.h"

#include "media/media.h"

namespace {

scripted::Script script;
scripted::Hooks hooks;
scripted::Keys keys;
long frame = -1;  // the frame running now

bool virtualClock;
uint32_t virtualTick;  // wraps at 2^32 as the real tick does
uint32_t virtualHeld;  // the virtual tick when the frame's tick was last held

}  // namespace

namespace scripted {

void SetScript(Script s) { script = s; }
void SetHooks(const Hooks& h) { hooks = h; }
long FramesRun() { return frame + 1; }

void UseVirtualClock(uint32_t startTick) {
  virtualClock = true;
  virtualTick = startTick;
}

}  // namespace scripted

// The mangled names of Game_Run(Window*), Key_Down(int), Present(Device*),
// GetTickCount(), SleepMs(uint32_t), HoldTick(uint32_t) and MsSinceHold().
extern "C" {
void __real__Z8Game_RunP6Window(Window* window);
long __real__Z7PresentP6Device(Device* dev);
uint32_t __real__Z12GetTickCountv();
void __real__Z7SleepMsj(uint32_t ms);
void __real__Z8HoldTickj(uint32_t tick);
uint32_t __real__Z11MsSinceHoldv();

void __wrap__Z8Game_RunP6Window(Window* window) {
  ++frame;
  keys.reset();
  if (script) script(frame, keys);
  if (hooks.frameStart) hooks.frameStart(frame);
  __real__Z8Game_RunP6Window(window);
  if (hooks.frameEnd) hooks.frameEnd(frame);
}

int __wrap__Z8Key_Downi(int key) { return key >= 0 && key < 256 && keys[key] ? 0x80 : 0; }

long __wrap__Z7PresentP6Device(Device* dev) {
  const long result = __real__Z7PresentP6Device(dev);
  if (hooks.presented) hooks.presented(frame);
  return result;
}

uint32_t __wrap__Z12GetTickCountv() {
  return virtualClock ? virtualTick : __real__Z12GetTickCountv();
}

void __wrap__Z7SleepMsj(uint32_t ms) {
  if (virtualClock) {
    virtualTick += ms;
  } else {
    __real__Z7SleepMsj(ms);
  }
}

// The frame wait sleeps until the time since the hold reaches the floor: on the virtual
// clock that time is the virtual tick's, which only the sleeps move.
void __wrap__Z8HoldTickj(uint32_t tick) {
  virtualHeld = virtualTick;
  __real__Z8HoldTickj(tick);
}

uint32_t __wrap__Z11MsSinceHoldv() {
  return virtualClock ? virtualTick - virtualHeld : __real__Z11MsSinceHoldv();
}
}
