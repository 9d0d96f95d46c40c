// Start-up, message loop and teardown. Each start-up step that fails writes its line
// and ends the run with kExitStartupFailed; a quit ends it with kExitQuit. The teardown
// runs between two frames, once.
#include "shell/shell.h"

#include <iostream>

#include "game/game.h"
#include "media/terminal.h"
#include "shell/bindings.h"
#include "shell/folder_lock.h"
#include "shell/log_file.h"
#include "shell/quit_signals.h"
#include "shell/settings.h"
#include "shell/std_streams.h"

Window* mainWindow;

namespace {

constexpr const char* kTitle = "Pinefall";
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

bool tornDown;  // a second quit request in the same run finds nothing left to do

void Teardown() {
  if (tornDown) return;
  tornDown = true;
  if (device) {
    Release(device);
    device = nullptr;
    std::cerr << "Direct3D Device Released\n";
  }
  if (direct3d) {
    Release(direct3d);
    direct3d = nullptr;
    std::cerr << "Direct3D Object Released\n";
  }
  if (spriteHandler) {
    Release(spriteHandler);
    spriteHandler = nullptr;
    std::cerr << "Sprite Handler Released\n";
  }
  Kill_Keyboard();
  Kill_Mouse();
  if (directInput) {
    Release(directInput);
    directInput = nullptr;
    std::cerr << "DirectInput Object Released\n";
  }
  Game_End(mainWindow);
  PostQuitMessage(0);
}

// Runs the start-up steps in order; false after the first that fails has logged.
bool StartServices() {
  if (!Init_Direct3D(mainWindow, kWindowWidth, kWindowHeight)) {
    std::cerr << "Error Initializing Direct3D\n";
    return false;
  }
  if (!Init_DirectSound(mainWindow)) {
    // No sound device is no reason not to play: every clip is silent.
    std::cerr << "Error Initializing DirectSound\n";
    std::cerr << "Playing without sound\n";
  }
  // The remembered mute holds from the first note.
  if (CurrentSettings().muted) SetSoundMuted(true);
  if (!Init_DirectInput(mainWindow)) {
    std::cerr << "Error Initializing DirectInput\n";
    return false;
  }
  if (!Init_Mouse(mainWindow)) {
    std::cerr << "Error Initializing Mouse\n";
    return false;
  }
  if (!Init_Keyboard(mainWindow)) {
    std::cerr << "Error Initializing Keyboard\n";
    return false;
  }
  if (!Game_Init(mainWindow)) {
    std::cerr << "Error running Game_Init\n";
    return false;
  }
  return true;
}

}  // namespace

void ApplyShellControls() {
  Press press;
  while (TakePress(&press)) ApplyShellControl(press);
}

void WindowProc(Message message) {
  if (message == Message::Destroy) Teardown();
}

int Pinefall_Main() {
  tornDown = false;
  SetUpStandardStreams();  // first of all: before any file or connection is opened
  QuitSignals quitSignals;
  FolderLock folder;
  if (!folder.Held()) {
    SayOnTerminal(
        "Pinefall is already running in this folder; this one stops (its Log.txt is the "
        "other game's).\n");
    return kExitStartupFailed;
  }
  Game_Preload();  // the files are read and decoded while the window is made
  mainWindow = CreateMainWindow(kTitle, kWindowWidth, kWindowHeight, CurrentSettings().fullscreen);
  if (!mainWindow) {
    // Before the log: any Log.txt here is an earlier run's.
    SayOnTerminal("Pinefall: no log was written this run.\n");
    return kExitStartupFailed;
  }

  LogFile log;
  if (log.Opened()) std::cerr << "Log file created successfully!\n\n";
  if (!StartServices()) {
    // A quit signal stops the loads: the start-up ended because the player asked.
    if (TakeQuitSignal()) return kExitQuit;
    return kExitStartupFailed;
  }
  StartupFinished();
  InstallBindings();

  for (;;) {
    const Message message = TakeQuitSignal() ? Message::Destroy : PeekMessage();
    if (message == Message::Quit) break;
    if (message == Message::None) {
      ApplyShellControls();
      Game_Run(mainWindow);
    } else {
      WindowProc(message);
    }
  }
  return kExitQuit;
}
