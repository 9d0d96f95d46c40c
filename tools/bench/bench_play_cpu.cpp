// Processor time while playing: the real shell, game and SDL backend in a window
// (under Xvfb in the bench run), with scripted keys that take a new game to level 5
// and keep it in play for 20 s of gameplay frames, walking and throwing. The main
// thread's CPU time is read at the start of each frame, when its Present returns and
// at its end, splitting the frame's own work from the wait for the 15 ms floor.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/world/world.h"
#include "media/sdl/frame_access.h"
#include "shell/shell.h"
#include "tests/robustness/scripted_shell.h"
#include "tools/bench/figures.h"
#include "tools/bench/scratch_dir.h"

namespace {

constexpr double kPlaySeconds = 20.0;
constexpr double kGoalWaitCpuMs = 0.5;
constexpr double kShortestFrameMs = 15.0;
constexpr double kLongestFrameMs = 17.0;
constexpr double kFreshLevelEverySeconds = 8.0;  // before the lake can die
constexpr double kTitleSeconds = 6.0;            // on the still title screen before the game starts

using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double ProcessCpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

struct PlayFrame {
  double workCpu;
  double waitCpu;
  double wallMs;
  uint32_t ticks;  // the frame's length on the game's own millisecond clock
};

// CPU time of each thread of the process so far, by name, in ms.
std::vector<std::pair<std::string, double>> ThreadTimes() {
  std::vector<std::pair<std::string, double>> threads;
  const double tickMs = 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream stat(task.path() / "stat");
    std::string line;
    std::getline(stat, line);
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stod(field);
      if (i == 15) stime = std::stod(field);
    }
    threads.push_back({line.substr(open + 1, close - open - 1), (utime + stime) * tickMs});
  }
  return threads;
}
std::vector<std::pair<std::string, double>> threadsAtFirstPlay, threadsAtLastPlay;

// What the frame running now has measured so far.
double frameCpuStart, frameCpuPresented;
Clock::time_point frameWallStart;
bool framePlaying;
std::vector<PlayFrame> played;
double playedMs;  // wall time of the gameplay frames so far
double lastFreshLevelMs;
double betweenFramesCpu;  // the shell's loop outside Game_Run
double lastFrameEndCpu = -1;
double processCpuAtFirstPlay = -1;
double processCpuAtLastPlay;
Clock::time_point wallAtFirstPlay, wallAtLastPlay;

// The title screen, standing still, measured first.
Clock::time_point runStart;
bool titleDone;
double titleProcessCpu, titleMainCpu;
double titleProcessPercent = -1, titleMainPercent = -1;
uint64_t titleShownAtStart;
long titleFrames;
double titleRedrawsPerSecond;

void Play(long frame, scripted::Keys& keys) {
  if (frame == 0) {
    runStart = Clock::now();
    titleProcessCpu = ProcessCpuMs();
    titleMainCpu = ThreadCpuMs();
  }
  if (frame == 1) titleShownAtStart = FramesShown(device);  // the first frame always draws
  if (!titleDone) {
    const double elapsed =
        std::chrono::duration<double, std::milli>(Clock::now() - runStart).count();
    if (elapsed < kTitleSeconds * 1e3) return;
    titleDone = true;
    titleProcessPercent = 100.0 * (ProcessCpuMs() - titleProcessCpu) / elapsed;
    titleMainPercent = 100.0 * (ThreadCpuMs() - titleMainCpu) / elapsed;
    titleFrames = frame - 1;
    titleRedrawsPerSecond =
        static_cast<double>(FramesShown(device) - titleShownAtStart) / (elapsed / 1e3);
  }
  if (playedMs >= kPlaySeconds * 1e3) {
    // Fresh presses: the first pauses play, the next leaves for the title, the last quits.
    if (frame % 2 == 0) keys.set(DIK_ESCAPE);
    return;
  }
  const bool pressFrame = frame % 2 == 0;  // every other frame, so each press is fresh
  if (gameState != STATE_PLAYING) {
    if (pressFrame) keys.set(DIK_RETURN);
    return;
  }
  if (level < kBossLevel) {
    if (pressFrame) keys.set(DIK_EQUALS);
    return;
  }
  // A new start of level 5 now and then brings back the lake and Zib's health.
  if (playedMs - lastFreshLevelMs > kFreshLevelEverySeconds * 1e3) {
    lastFreshLevelMs = playedMs;
    keys.set(DIK_EQUALS);
    return;
  }
  keys.set(frame % 80 < 40 ? DIK_RIGHT : DIK_LEFT);
  if (frame % 8 == 0) keys.set(DIK_F);
}

void FrameStart(long) {
  frameCpuStart = ThreadCpuMs();
  if (lastFrameEndCpu >= 0) betweenFramesCpu += frameCpuStart - lastFrameEndCpu;
  frameWallStart = Clock::now();
  framePlaying = gameState == STATE_PLAYING && level == kBossLevel;
}

void Presented(long) { frameCpuPresented = ThreadCpuMs(); }

void FrameEnd(long) {
  const double cpu = ThreadCpuMs();
  lastFrameEndCpu = cpu;
  const Clock::time_point now = Clock::now();
  if (!framePlaying) return;
  const double wall = std::chrono::duration<double, std::milli>(now - frameWallStart).count();
  played.push_back({frameCpuPresented - frameCpuStart, cpu - frameCpuPresented, wall,
                    GetTickCount() - frameStartTick});
  playedMs += wall;
  if (processCpuAtFirstPlay < 0) {
    processCpuAtFirstPlay = ProcessCpuMs();
    threadsAtFirstPlay = ThreadTimes();
    wallAtFirstPlay = now;
  }
  processCpuAtLastPlay = ProcessCpuMs();
  wallAtLastPlay = now;
  if (playedMs >= kPlaySeconds * 1e3 && threadsAtLastPlay.empty())
    threadsAtLastPlay = ThreadTimes();
}

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / static_cast<double>(v.size());
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <staged game folder>\n", argv[0]);
    return 2;
  }
  const std::string dir = MakeScratchGameDir(argv[1]);
  if (dir.empty() || chdir(dir.c_str()) != 0) return 1;
  scripted::SetScript(Play);
  scripted::SetHooks({FrameStart, Presented, FrameEnd});
  Pinefall_Main();
  RemoveScratchGameDir(dir);
  if (played.empty()) {
    std::fprintf(stderr, "no gameplay frame was played\n");
    return 1;
  }

  std::vector<double> work, wait, wall;
  for (const PlayFrame& f : played) {
    work.push_back(f.workCpu);
    wait.push_back(f.waitCpu);
    wall.push_back(f.wallMs);
  }
  const auto inFloor = std::count_if(played.begin(), played.end(), [](const PlayFrame& f) {
    return f.ticks >= kShortestFrameMs && f.ticks <= kLongestFrameMs;
  });
  // On a clock of whole milliseconds, 15 ticks last between 14 and 15 ms.
  const auto inFloorWall = std::count_if(wall.begin(), wall.end(), [](double ms) {
    return ms >= kShortestFrameMs - 1.0 && ms <= kLongestFrameMs;
  });
  const double span =
      std::chrono::duration<double, std::milli>(wallAtLastPlay - wallAtFirstPlay).count();
  std::printf(
      "still title screen for %.0f s: %.2f%% of a core for the process, %.2f%% for "
      "the main thread; %ld frames, %.1f of them a second drawn again\n",
      kTitleSeconds, titleProcessPercent, titleMainPercent, titleFrames, titleRedrawsPerSecond);
  std::printf("%zu gameplay frames at level 5 in %.1f s of frames, %ld frames run in all\n",
              played.size(), playedMs / 1e3, scripted::FramesRun());
  std::printf(
      "frame length: mean %.2f ms, 5th percentile %.2f ms, 95th %.2f ms, "
      "longest %.2f ms; %.1f%% last %.0f-%.0f ticks of the game's clock, %.1f%% "
      "last %.0f-%.0f ms\n",
      Mean(wall), Percentile(wall, 0.05), Percentile(wall, 0.95),
      *std::max_element(wall.begin(), wall.end()),
      100.0 * static_cast<double>(inFloor) / static_cast<double>(wall.size()), kShortestFrameMs,
      kLongestFrameMs, 100.0 * static_cast<double>(inFloorWall) / static_cast<double>(wall.size()),
      kShortestFrameMs - 1.0, kLongestFrameMs);
  std::printf(
      "main thread CPU per gameplay frame: work %.3f ms (95th %.3f), wait %.3f ms "
      "(95th %.3f); the shell's loop between frames %.3f ms a frame\n",
      Mean(work), Percentile(work, 0.95), Mean(wait), Percentile(wait, 0.95),
      betweenFramesCpu / static_cast<double>(scripted::FramesRun()));
  std::printf("whole process (sound mixing included) during play: %.1f%% of a core\n",
              span > 0 ? 100.0 * (processCpuAtLastPlay - processCpuAtFirstPlay) / span : 0.0);
  for (const auto& [name, ms] : threadsAtLastPlay) {
    double before = 0;
    for (const auto& [n, m] : threadsAtFirstPlay) {
      if (n == name) before = m;
    }
    std::printf("  thread %-16s %.1f%% of a core during play\n", name.c_str(),
                span > 0 ? 100.0 * (ms - before) / span : 0.0);
  }
  PrintFigure("CPU spent in the frame wait, per gameplay frame", Mean(wait), "ms", kGoalWaitCpuMs);
  return 0;
}
