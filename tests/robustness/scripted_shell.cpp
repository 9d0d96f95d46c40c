// The wrapped calls behind scripted_shell.h. The linker sends the game's calls of
// Key_Down and Present, and the shell's calls of Game_Run, here (--wrap); the real
// ones stay reachable as __real_*.
#include "tests/robustness/scripted_shell.h"

#include "media/media.h"

namespace {

scripted::Script script;
scripted::Hooks hooks;
scripted::Keys keys;
long frame = -1;  // the frame running now

}  // namespace

namespace scripted {

void SetScript(Script s) { script = s; }
void SetHooks(const Hooks& h) { hooks = h; }
long FramesRun() { return frame + 1; }

}  // namespace scripted

// The mangled names of Game_Run(Window*), Key_Down(int) and Present(Device*).
extern "C" {
void __real__Z8Game_RunP6Window(Window* window);
long __real__Z7PresentP6Device(Device* dev);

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
}
