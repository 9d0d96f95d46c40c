// The gameplay step at its busiest, on the test machine: level 5, every aircraft
// flying, every pool full, a walk key held and a throw each frame. Each measured step
// starts from the same busy world, so none of them gets lighter as pieces leave play.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "game/flow/steps.h"
#include "game/game.h"
#include "media/fake/fake_media.h"
#include "tools/bench/busy_world.h"
#include "tools/bench/figures.h"

namespace {

constexpr uint32_t kBusyTick = 100000;
constexpr double kGoalMicroseconds = 20.0;
constexpr int kClearRecordsEvery = 4096;  // the test machine keeps every sound call

WorldSnapshot busy;

int CountActive() {
  int count = 0;
  for (const Pinecone& cone : pinecones) count += cone.active;
  for (const Aircraft* a : {&saucer, &cargoPlane, &chopper, &cessna}) {
    for (const TrashItem& item : a->drops) count += item.active;
  }
  return count;
}

bool StartGame() {
  std::ostringstream log;
  std::streambuf* saved = std::cerr.rdbuf(log.rdbuf());
  fake::Reset();
  Window* window = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
  const bool ready = window && Init_Direct3D(window, kScreenWidth, kScreenHeight) &&
                     Init_DirectSound(window) && Init_DirectInput(window) && Init_Mouse(window) &&
                     Init_Keyboard(window) && Game_Init(window);
  std::cerr.rdbuf(saved);
  if (!ready) return false;
  std::srand(1);
  fake::SetTick(kBusyTick);
  fake::SetKey(DIK_RIGHT, true);
  fake::SetKey(DIK_F, true);
  Poll_Keyboard();
  MakeBusyWorld(kBusyTick);
  busy.Take();
  return true;
}

// The restore alone, to be taken off the step below. Both are read as process CPU
// time, which other work on the machine does not inflate.
void BM_RestoreBusyWorld(benchmark::State& state) {
  for (auto _ : state) {
    busy.Put();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RestoreBusyWorld)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_GameplayStepBusy(benchmark::State& state) {
  int sinceClear = 0;
  for (auto _ : state) {
    busy.Put();
    Gameplay_Step();
    benchmark::ClobberMemory();
    if (++sinceClear == kClearRecordsEvery) {
      fake::ClearSoundCalls();
      sinceClear = 0;
    }
  }
}
BENCHMARK(BM_GameplayStepBusy)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  if (!StartGame()) {
    std::fprintf(stderr, "the game did not start on the test machine\n");
    return 1;
  }
  // The layout must really keep every pool full through a frame.
  busy.Put();
  gameState = Gameplay_Step();
  const int active = CountActive();
  if (active != kPineconeCount + 4 * kDropCount || gameState != STATE_PLAYING) {
    std::fprintf(stderr, "busy world lost pieces in one frame: %d active, state %d\n", active,
                 gameState);
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const double step = reporter.cpuNanoseconds["BM_GameplayStepBusy/repeats:5"];
  const double restore = reporter.cpuNanoseconds["BM_RestoreBusyWorld/repeats:5"];
  PrintFigure("gameplay step, every pool full (test machine, CPU)", (step - restore) / 1000.0, "us",
              kGoalMicroseconds);
  return 0;
}
