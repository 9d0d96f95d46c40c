// The desktop's loop: a frame whenever no message waits, each holding itself to the
// frame's floor.
#include "shell/frame_loop.h"

#include "game/game.h"
#include "shell/quit_signals.h"
#include "shell/shell.h"

namespace {

// The waiting messages, each but the quit handed to WindowProc; false once the quit
// message has come.
bool TakeMessages() {
  for (;;) {
    const Message message = TakeQuitSignal() ? Message::Destroy : PeekMessage();
    if (message == Message::Quit) return false;
    if (message == Message::None) return true;
    WindowProc(message);
  }
}

}  // namespace

void RunFrames() {
  while (TakeMessages()) {
    BeforeGameFrame();
    Game_Run(mainWindow);
    AfterGameFrame();
  }
}
