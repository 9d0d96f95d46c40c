// How long the game's frames last on this machine: the real shell, game and SDL
// backend (scripted_shell.h) stay on the title for a while, then take a new game
// into play and walk and throw. Each frame's length is taken on the game's own
// millisecond tick and on the steady clock, with the part spent until its Present
// returned (the work; the rest is the wait for the frame floor, where the timer's
// resolution shows). Built for Windows and run under Wine from the game's folder,
// where it writes Log.txt as the game does. It only reports: the figures depend on
// the machine, so nothing here passes or fails on them.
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

constexpr double kTitleSeconds = 5.0;    // of title frames measured first
constexpr double kPlaySeconds = 10.0;    // of gameplay frames measured
constexpr long kGiveUpFrame = 6000;      // about 90 s: quit even if play never began
constexpr uint32_t kShortestTicks = 15;  // the frame floor
constexpr uint32_t kLongestTicks = 17;   // what a whole-millisecond clock allows over it

using Clock = std::chrono::steady_clock;

struct Frame {
  uint32_t ticks;
  double realMs;
  double workMs;
};

struct Measured {
  const char* what;
  std::vector<Frame> frames;
  double ms;
};
Measured title{"title", {}, 0};
Measured play{"gameplay", {}, 0};
Measured* measuring;  // the frame running now counts here, or nowhere
Clock::time_point frameStart, presented;

void Play(long frame, scripted::Keys& keys) {
  const bool pressFrame = frame % 2 == 0;  // every other frame, so each press is fresh
  if (play.ms >= kPlaySeconds * 1e3 || frame >= kGiveUpFrame) {
    // Escape pauses a game, leaves the pause for the title and quits from there: one
    // fresh press for each.
    if (pressFrame) keys.set(DIK_ESCAPE);
    return;
  }
  if (title.ms < kTitleSeconds * 1e3) return;
  if (gameState != STATE_PLAYING) {
    if (pressFrame) keys.set(DIK_RETURN);  // from the title into play, past the intros
    return;
  }
  keys.set(frame % 80 < 40 ? DIK_RIGHT : DIK_LEFT);
  if (frame % 8 == 0) keys.set(DIK_F);
}

void FrameStart(long frame) {
  measuring = nullptr;
  // The run's first frame is the title's first drawing, dearer than the rest: left out.
  if (gameState == STATE_TITLE && frame > 0 && title.ms < kTitleSeconds * 1e3) measuring = &title;
  if (gameState == STATE_PLAYING) measuring = &play;
  frameStart = Clock::now();
}

void Presented(long) { presented = Clock::now(); }

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void FrameEnd(long) {
  if (!measuring) return;
  const Clock::time_point now = Clock::now();
  const double real = Ms(now - frameStart);
  measuring->frames.push_back({GetTickCount() - frameStartTick, real, Ms(presented - frameStart)});
  measuring->ms += real;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1,
                         static_cast<size_t>(p * static_cast<double>(values.size())))];
}

void Report(const Measured& m) {
  if (m.frames.empty()) {
    std::printf("%s: no frame measured\n", m.what);
    return;
  }
  std::map<uint32_t, long> byTicks;
  std::vector<double> real, work;
  long inRange = 0;
  for (const Frame& f : m.frames) {
    ++byTicks[f.ticks];
    real.push_back(f.realMs);
    work.push_back(f.workMs);
    if (f.ticks >= kShortestTicks && f.ticks <= kLongestTicks) ++inRange;
  }
  const double count = static_cast<double>(m.frames.size());
  std::printf("%s: %zu frames, %.1f %% of them %u to %u ticks\n", m.what, m.frames.size(),
              100.0 * static_cast<double>(inRange) / count, kShortestTicks, kLongestTicks);
  std::printf("  ticks per frame:");
  for (const auto& [ticks, n] : byTicks) std::printf(" %u: %ld", ticks, n);
  std::printf(
      "\n  real time per frame: 5th percentile %.2f ms, median %.2f ms, 95th %.2f ms, "
      "mean %.2f ms\n",
      Percentile(real, 0.05), Percentile(real, 0.5), Percentile(real, 0.95), m.ms / count);
  std::printf("  of which work up to Present: median %.2f ms, 95th percentile %.2f ms\n",
              Percentile(work, 0.5), Percentile(work, 0.95));
}

}  // namespace

int main() {
  scripted::SetScript(Play);
  scripted::SetHooks({FrameStart, Presented, FrameEnd});
  const int status = Pinefall_Main();
  Report(title);
  Report(play);
  std::printf("exit status %d\n", status);
  return title.frames.empty() || play.frames.empty() ? 1 : status;
}
