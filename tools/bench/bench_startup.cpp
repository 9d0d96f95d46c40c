// Start-up time: from the program's first step (the window) through the video, sound
// and input services and Game_Init with every asset loaded, to the first title frame
// presented. The real shell, game and SDL backend run in a fresh child process each
// time, in a scratch copy of the staged game; the first frame presses Escape.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/world/world.h"
#include "shell/shell.h"
#include "tests/robustness/scripted_shell.h"
#include "tools/bench/figures.h"
#include "tools/bench/scratch_dir.h"

namespace {

constexpr double kGoalMs = 300.0;
constexpr int kRuns = 7;

std::chrono::steady_clock::time_point started;
int resultPipe = -1;

void QuitAfterTheFirstFrame(long, scripted::Keys& keys) { keys.set(DIK_ESCAPE); }

void FirstPresent(long frame) {
  if (frame != 0) return;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  // Only a title frame counts as the game being up.
  const double report = gameState == STATE_TITLE ? ms : -1.0;
  if (write(resultPipe, &report, sizeof report) != sizeof report) _exit(3);
}

// One start-up in a child; its time in ms, or a negative number when it failed.
double TimeOneStart(const std::string& dir) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    resultPipe = fds[1];
    if (chdir(dir.c_str()) != 0) _exit(2);
    scripted::SetScript(QuitAfterTheFirstFrame);
    scripted::SetHooks({nullptr, FirstPresent, nullptr});
    started = std::chrono::steady_clock::now();
    Pinefall_Main();
    _exit(0);
  }
  close(fds[1]);
  double ms = -1;
  if (read(fds[0], &ms, sizeof ms) != sizeof ms) ms = -1;
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;

  // Every asset must have loaded for the figure to count.
  std::ifstream log(dir + "/Log.txt");
  std::stringstream text;
  text << log.rdbuf();
  if (text.str().find("ailed") != std::string::npos) {
    std::fprintf(stderr, "an asset failed to load:\n%s", text.str().c_str());
    return -1;
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <staged game folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = MakeScratchGameDir(argv[1]);
  if (dir.empty()) return 1;
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const double ms = TimeOneStart(dir);
    if (ms < 0) {
      std::fprintf(stderr, "start-up %d did not reach the title\n", i);
      RemoveScratchGameDir(dir);
      return 1;
    }
    times.push_back(ms);
  }
  RemoveScratchGameDir(dir);
  std::sort(times.begin(), times.end());
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::printf(
      "start-up to the first title frame, %d runs (video: %s): fastest %.1f ms, "
      "median %.1f ms, slowest %.1f ms\n",
      kRuns, driver ? driver : (std::getenv("DISPLAY") ? "X11" : "SDL's choice"), times.front(),
      times[times.size() / 2], times.back());
  PrintFigure("start-up to the first presented title frame (median)", times[times.size() / 2], "ms",
              kGoalMs);
  return 0;
}
