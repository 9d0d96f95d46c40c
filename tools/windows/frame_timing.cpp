// How long the game's frames last on this machine: the real shell, game and SDL
// backend (scripted_shell.h) take a new game into play and walk and throw for a
// while, and each gameplay frame's length is taken on the game's own millisecond
// tick and on the steady clock. Built for Windows and run under Wine from the game's
// folder, where it writes Log.txt as the game does. It only reports: the figures
// depend on the machine, so nothing here passes or fails on them.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "game/world/world.h"
#include "shell/shell.h"
#include "tests/robustness/scripted_shell.h"

namespace {

constexpr double kPlaySeconds = 10.0;    // of gameplay frames measured
constexpr long kGiveUpFrame = 6000;      // about 90 s: quit even if play never began
constexpr uint32_t kShortestTicks = 15;  // the frame floor
constexpr uint32_t kLongestTicks = 17;   // what a whole-millisecond clock allows over it

using Clock = std::chrono::steady_clock;

struct Frame {
  uint32_t ticks;
  double realMs;
};

std::vector<Frame> frames;
double playedMs;
bool playing;
Clock::time_point frameStart;

void Play(long frame, scripted::Keys& keys) {
  if (playedMs >= kPlaySeconds * 1e3 || frame >= kGiveUpFrame) {
    keys.set(DIK_ESCAPE);
    return;
  }
  const bool pressFrame = frame % 2 == 0;  // every other frame, so each press is fresh
  if (gameState != STATE_PLAYING) {
    if (pressFrame) keys.set(DIK_RETURN);  // from the title into play, past the intros
    return;
  }
  keys.set(frame % 80 < 40 ? DIK_RIGHT : DIK_LEFT);
  if (frame % 8 == 0) keys.set(DIK_F);
}

void FrameStart(long) {
  playing = gameState == STATE_PLAYING;
  frameStart = Clock::now();
}

void FrameEnd(long) {
  if (!playing) return;
  const double real = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
  frames.push_back({GetTickCount() - frameStartTick, real});
  playedMs += real;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<size_t>(p * static_cast<double>(values.size())))];
}

}  // namespace

int main() {
  scripted::SetScript(Play);
  scripted::SetHooks({FrameStart, nullptr, FrameEnd});
  const int status = Pinefall_Main();
  if (frames.empty()) {
    std::printf("no gameplay frame was played (exit status %d)\n", status);
    return 1;
  }
  std::map<uint32_t, long> byTicks;
  std::vector<double> real;
  long inRange = 0;
  for (const Frame& f : frames) {
    ++byTicks[f.ticks];
    real.push_back(f.realMs);
    if (f.ticks >= kShortestTicks && f.ticks <= kLongestTicks) ++inRange;
  }
  const double count = static_cast<double>(frames.size());
  std::printf("gameplay frames measured: %zu\n", frames.size());
  std::printf("frames of %u to %u ticks: %.1f %%\n", kShortestTicks, kLongestTicks,
              100.0 * static_cast<double>(inRange) / count);
  std::printf("ticks per frame:");
  for (const auto& [ticks, n] : byTicks) {
    std::printf(" %u: %ld", ticks, n);
  }
  std::printf("\n");
  double sum = 0;
  for (double r : real) sum += r;
  std::printf(
      "real time per frame: mean %.2f ms, 5th percentile %.2f ms, median %.2f ms, "
      "95th percentile %.2f ms\n",
      sum / count, Percentile(real, 0.05), Percentile(real, 0.5), Percentile(real, 0.95));
  std::printf("exit status %d\n", status);
  return status;
}
