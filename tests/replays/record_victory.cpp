// Records the victory replay kept at tests/replays/victory.replay: the playtest bot's
// `skilled` player (tools/playtest) wins the whole game on Normal on the test machine,
// recorded as the shell records every game. Each try is a new player seed; the first
// try that wins every level on its clock is kept.
// Usage: record_victory <output file> [tries]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/frame.h"
#include "game/game.h"
#include "game/world/difficulty.h"
#include "game/world/saucer_fight.h"
#include "game/world/score.h"
#include "media/fake/fake_media.h"
#include "shell/replay_session.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/world_reset.h"
#include "tools/playtest/runs.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMaxFrames = 200000;  // a whole game is some 13000

// Screens between levels: Enter every other frame, so each press is a new one.
std::vector<int> GoOn(int frame) {
  return frame % 2 ? std::vector<int>{DIK_RETURN} : std::vector<int>{};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: record_victory <output file> [tries]\n");
    return 2;
  }
  const fs::path output = argv[1];
  const int tries = argc > 2 ? std::atoi(argv[2]) : 20;
  const Flight flight = MeasureFlight();  // one throw watched, before the recording
  const fs::path folder = MakeScratchFolder((fs::temp_directory_path() / "pinefall-bot-").string());
  setenv("XDG_STATE_HOME", folder.c_str(), 1);
  std::ostringstream quiet;
  std::cerr.rdbuf(quiet.rdbuf());  // the game's log lines are not wanted here

  // Every try starts from a program just started, as `pinefall --replay` does: nothing
  // a lost try left in the world (drop intervals, Zib's walk) carries over.
  Window* window = nullptr;
  auto startProgram = [&]() {
    ResetWorldToProgramStart();
    window = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
    const bool started = window && Init_Direct3D(window, kScreenWidth, kScreenHeight) &&
                         Init_DirectSound(window) && Init_DirectInput(window) &&
                         Init_Mouse(window) && Init_Keyboard(window) && Game_Init(window);
    fake::SetTick(1000);
    difficulty = kNormal;  // the default a new player gets
    return started;
  };
  for (int attempt = 1; attempt <= tries; ++attempt) {
    if (!startProgram()) {
      std::fprintf(stderr, "the test machine did not start\n");
      return 1;
    }
    Bot bot(Model::Skilled, static_cast<uint32_t>(attempt), flight);
    int frame = 0;
    int32_t lost = 0;
    bool playing = false;
    for (; frame < kMaxFrames; ++frame) {
      std::vector<int> keys;
      if (gameState == STATE_PLAYING) {
        if (!playing) bot.Forget();  // a new level: nothing seen yet
        const Keys held = bot.Decide();
        if (held.left) keys.push_back(DIK_LEFT);
        if (held.right) keys.push_back(DIK_RIGHT);
        if (held.fire) keys.push_back(DIK_F);
      } else if (gameState == STATE_VICTORY) {
        break;
      } else if (gameState == STATE_PLAYER_DEATH || gameState == STATE_LAKE_DEATH) {
        lost = level;
        break;
      } else {
        keys = GoOn(frame);
      }
      playing = gameState == STATE_PLAYING;
      fake::ReleaseAllKeys();
      for (int key : keys) fake::SetKey(key, true);
      BeforeFrame();
      Game_Run(window);
      AfterFrame();
    }
    std::fprintf(stdout, "try %d: %s at level %d, score %d, %d frames%s\n", attempt,
                 lost ? "lost" : "won", level, gameScore, frame,
                 saucerDowned ? ", the saucer brought down" : "");
    // On to the title: the game's recording is saved as it leaves play.
    for (int i = 0; i < 4 && gameState != STATE_TITLE; ++i) {
      fake::ReleaseAllKeys();
      if (i % 2 == 0) fake::SetKey(DIK_ESCAPE, true);
      BeforeFrame();
      Game_Run(window);
      AfterFrame();
    }
    // Kept only when every level, the last too, was won on its clock, so the replay's
    // log holds each level's clock line (a saucer brought down ends level 5 early).
    if (lost || saucerDowned) continue;
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(folder / "pinefall" / "replays")) {
      replays.push_back(entry.path());
    }
    std::sort(replays.begin(), replays.end());
    fs::copy_file(replays.back(), output, fs::copy_options::overwrite_existing);
    std::fprintf(stdout, "kept %s\n", output.c_str());
    fs::remove_all(folder);
    return 0;
  }
  fs::remove_all(folder);
  return 1;
}
