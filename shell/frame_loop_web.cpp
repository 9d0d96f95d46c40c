// A browser page's loop: the browser calls a frame of the page each time it draws
// (requestAnimationFrame, 30 to 144 times a second), and the page runs as many of the
// game's 15 ms frames as the time since asks for, then draws once. So a level's
// 30 seconds take 30 seconds and Zib walks as far each second at any rate of the
// browser's, and nothing is drawn that the browser would not show.
#include <emscripten.h>

#include <algorithm>
#include <iostream>

#include "game/game.h"
#include "media/media.h"
#include "shell/frame_loop.h"
#include "shell/shell.h"

namespace {

// A page brought back after a while in the background does not race to catch up:
// at most this much is owed, and the rest of the time away is not played.
constexpr double kMostOwedMs = 250;

double lastFrameAt;
double owedMs;

// The waiting messages, each but the quit handed to WindowProc; false once the quit
// message has come.
bool TakeMessages() {
  for (;;) {
    const Message message = PeekMessage();
    if (message == Message::Quit) return false;
    if (message == Message::None) return true;
    WindowProc(message);
  }
}

void Quit() {
  emscripten_cancel_main_loop();
  std::cerr.flush();
  // The page shows its closing panel (shell/web/page.js).
  EM_ASM({
    if (Module.onGameQuit) Module.onGameQuit();
  });
}

void BrowserFrame() {
  const double now = emscripten_get_now();
  owedMs = std::min(owedMs + (now - lastFrameAt), kMostOwedMs);
  lastFrameAt = now;
  int run = 0;
  while (owedMs >= kFrameFloorMs) {
    owedMs -= kFrameFloorMs;
    if (!TakeMessages()) {
      Quit();
      return;
    }
    BeforeGameFrame();
    Game_StepUndrawn(mainWindow);
    AfterGameFrame();
    ++run;
  }
  if (run > 0) {
    Game_Draw();
    // The page counts what it is shown and the game's tick (its tests read them), and
    // learns of the first frame, on which it offers to start.
    EM_ASM(
        {
          Module.framesDrawn = (Module.framesDrawn || 0) + 1;
          Module.framesRun = (Module.framesRun || 0) + $0;
          Module.gameTick = $1;
          if (Module.framesDrawn == 1 && Module.onFirstFrame) Module.onFirstFrame();
        },
        run, static_cast<double>(GetTickCount()));
  }
  // The log is read from the page's files while the game runs.
  std::cerr.flush();
}

}  // namespace

void RunFrames() {
  lastFrameAt = emscripten_get_now();
  owedMs = kFrameFloorMs;  // the first of the browser's frames runs a frame at once
  std::cerr.flush();
  // 0: at the browser's own drawing rate. The stack is kept as it is: what start-up
  // made on it (the log file) stays in use.
  emscripten_set_main_loop(BrowserFrame, 0, 1);
}
