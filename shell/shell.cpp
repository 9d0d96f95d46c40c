// Start-up, message loop and teardown. Each start-up step that fails writes its line
// and ends the run with kExitStartupFailed; a quit ends it with kExitQuit. The teardown
// runs between two frames, once.
#include "shell/shell.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "game/game.h"
#include "game/world/best_scores.h"
#include "game/world/options.h"
#include "media/terminal.h"
#include "shell/bindings.h"
#include "shell/difficulty_choice.h"
#include "shell/echo_text.h"
#include "shell/folder_lock.h"
#include "shell/frame_loop.h"
#include "shell/log_file.h"
#include "shell/options_choice.h"
#include "shell/quit_signals.h"
#include "shell/replay_session.h"
#include "shell/scores.h"
#include "shell/settings.h"
#include "shell/std_streams.h"
#include "shell/user_files.h"

Window* mainWindow;

namespace {

constexpr const char* kTitle = "Pinefall";

bool tornDown;  // a second quit request in the same run finds nothing left to do

std::string gameFolder;  // empty: the working folder
void (*startupFailureNotice)(const std::string& text);

// The notice's text: what the player was told, the failed step's own line, and where
// the log is.
std::string StartupFailureText(const std::string& said, const std::string& step,
                               const std::string& logWhere) {
  const std::string prefix = "Pinefall: ";
  std::string text = "Pinefall could not start.\n\n";
  size_t at = 0;
  while (at < said.size()) {
    size_t end = said.find('\n', at);
    if (end == std::string::npos) end = said.size();
    std::string line = said.substr(at, end - at);
    if (line.compare(0, prefix.size(), prefix) == 0) line.erase(0, prefix.size());
    if (!line.empty()) text += line + "\n";
    at = end + 1;
  }
  if (!step.empty()) text += step + "\n";
  text += logWhere.empty() ? "\nNo log was written this run." : "\nThe log is " + logWhere;
  return text;
}

// A start-up that ends here shows the notice once, then gives `status`.
int StartupFailed(int status, const LogFile* log) {
  if (startupFailureNotice) {
    const bool logged = log && log->Opened();
    startupFailureNotice(StartupFailureText(TerminalTranscript(), logged ? log->LastLine() : "",
                                            logged ? log->Where() : ""));
  }
  return status;
}

// The game's own folder, entered once the command line's files are read.
bool EnterGameFolder() {
  if (gameFolder.empty()) return true;
  std::error_code error;
  std::filesystem::current_path(std::filesystem::u8path(gameFolder), error);
  if (!error) return true;
  SayOnTerminal("Pinefall: cannot enter the game's folder " + gameFolder + " (" + error.message() +
                ")\n");
  return false;
}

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
  KeepSettingsFile();
  PostQuitMessage(0);
}

// Runs the start-up steps in order; false after the first that fails has logged.
bool StartServices() {
  if (!Init_Direct3D(mainWindow, kScreenWidth, kScreenHeight)) {
    std::cerr << "Error Initializing Direct3D\n";
    return false;
  }
  if (!Init_DirectSound(mainWindow)) {
    // No sound device is no reason not to play: every clip is silent.
    std::cerr << "Error Initializing DirectSound\n";
    std::cerr << "Playing without sound\n";
    // The log is a file: the player at a terminal hears nothing and should know why.
    SayOnTerminal("Pinefall: Playing without sound\n");
  }
  // The remembered mute holds from the first note.
  if (CurrentSettings().muted) {
    SetSoundMuted(true);
    soundOff = true;  // the small crossed speaker shows from the first frame
  }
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

// What the command line asks for.
struct Options {
  std::string replay;  // a file to play back; empty: play
  bool fast = false;   // the replay without frame waits
};

bool ParseOptions(int argc, char** argv, Options* options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--replay" && i + 1 < argc) {
      options->replay = argv[++i];
    } else if (arg == "--fast") {
      options->fast = true;
    } else {
      ReportToPlayer("unknown option " + Echoed(arg) +
                     "; usage: pinefall [--replay FILE [--fast]]");
      return false;
    }
  }
  if (options->fast && options->replay.empty()) {
    ReportToPlayer("--fast plays a replay fast; usage: pinefall [--replay FILE [--fast]]");
    return false;
  }
  return true;
}

constexpr int32_t kYearShift = 10000;  // yyyymmdd
constexpr int32_t kMonthShift = 100;
constexpr int32_t kTmYearBase = 1900;

int32_t Today() {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = std::localtime(&now);
  if (!local) return 0;
  return (local->tm_year + kTmYearBase) * kYearShift + (local->tm_mon + 1) * kMonthShift +
         local->tm_mday;
}

}  // namespace

void ApplyShellControls() {
  Press press;
  while (TakePress(&press)) ApplyShellControl(press);
}

void BeforeGameFrame() {
  ApplyShellControls();
  BeforeFrame();
}

void AfterGameFrame() {
  AfterFrame();
  SaveBestScoresIfChanged();
  RememberDifficultyWhenChanged();
  RememberOptionsWhenChanged();
}

void WindowProc(Message message) {
  if (message != Message::Destroy) return;
  SaveRecordingAtQuit();
  Teardown();
}

void SetGameFolder(const std::string& folder) { gameFolder = folder; }

void SetStartupFailureNotice(void (*show)(const std::string& text)) { startupFailureNotice = show; }

int Pinefall_Main(int argc, char** argv) {
  tornDown = false;
  SetUpStandardStreams();  // first of all: before any file or connection is opened
  IgnoreFileSizeSignal();
  ClearTerminalTranscript();
  Options options;
  if (!ParseOptions(argc, argv, &options)) return StartupFailed(kExitBadCommandLine, nullptr);
  // A replay is read whole before anything starts, so a bad one stops nothing half-way.
  Replay replay;
  if (!options.replay.empty() && !LoadReplay(options.replay, &replay)) {
    return StartupFailed(kExitBadCommandLine, nullptr);
  }
  if (!EnterGameFolder()) return StartupFailed(kExitStartupFailed, nullptr);
  QuitSignals quitSignals;
  FolderLock folder;
  if (!folder.Held()) {
    SayOnTerminal(
        "Pinefall is already running in this folder; this one stops (its Log.txt is the "
        "other game's).\n");
    return StartupFailed(kExitStartupFailed, nullptr);
  }
  Game_Preload();  // the files are read and decoded while the window is made
  mainWindow = CreateMainWindow(kTitle, kScreenWidth, kScreenHeight, CurrentSettings().fullscreen);
  if (!mainWindow) {
    // Before the log: any Log.txt here is an earlier run's.
    const int status = StartupFailed(kExitStartupFailed, nullptr);
    SayOnTerminal("Pinefall: no log was written this run.\n");
    return status;
  }

  LogFile log;
  if (log.Opened()) std::cerr << "Log file created successfully!\n\n";
  if (!StartServices()) {
    // A quit signal stops the loads: the start-up ended because the player asked.
    if (TakeQuitSignal()) return kExitQuit;
    return StartupFailed(kExitStartupFailed, &log);
  }
  StartupFinished();
  InstallBindings();
  ApplyRememberedDifficulty();
  ApplyRememberedOptions();  // the sound has started: a quiet music stays quiet
  todaysDate = Today();
  LoadBestScores();
  if (!options.replay.empty()) StartPlayback(std::move(replay), options.fast);

  RunFrames();
  return kExitQuit;
}
