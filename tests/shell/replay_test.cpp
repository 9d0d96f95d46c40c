// Replays on the test machine: a scripted game recorded as the shell records it, then
// played back on a fresh machine whose clock reads something else, gives the same log
// and the same world; the recording crosses the tick's wrap. Files of another version,
// other rules or damaged are refused with one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/frame.h"
#include "game/flow/level.h"
#include "game/game.h"
#include "game/world/aircraft.h"
#include "game/world/score.h"
#include "shell/replay_session.h"
#include "tests/game/frame_machine.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// What a game leaves behind that matters: who stands where, what is in play, the
// healths, the level and the score.
std::string WorldSummary() {
  std::ostringstream out;
  out << "state " << gameState << " level " << level << " lake " << lakeHealth << " health "
      << player.health << " x " << player.x << " score " << gameScore << " tally "
      << levelTally.trashDropped << "/" << levelTally.trashKnocked << "/" << levelTally.conesThrown
      << "\n";
  for (const AircraftKind& kind : kAircraftKinds) {
    const Aircraft& a = *kind.record;
    out << "aircraft " << a.x << " " << a.visible << " " << a.enabled << " " << a.dropIndex << "\n";
    for (const TrashItem& item : a.drops) {
      if (item.active) out << " trash " << item.x << "," << item.y << "\n";
    }
  }
  for (const Pinecone& cone : pinecones) {
    if (cone.active) out << "cone " << cone.x << "," << cone.y << "\n";
  }
  return out.str();
}

class ReplayTest : public StartedMachine {
 protected:
  void SetUp() override {
    StartedMachine::SetUp();
    folder_ = MakeScratchFolder((fs::temp_directory_path() / "pinefall-replays-").string());
    ASSERT_FALSE(folder_.empty());
#ifdef _WIN32
    _putenv_s("XDG_STATE_HOME", folder_.string().c_str());
#else
    setenv("XDG_STATE_HOME", folder_.c_str(), 1);
#endif
  }
  void TearDown() override {
    StartedMachine::TearDown();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // A frame as the shell runs it, with `keys` held.
  void ShellFrame(std::initializer_list<int> keys = {}) {
    fake::ReleaseAllKeys();
    for (int key : keys) fake::SetKey(key, true);
    BeforeFrame();
    Game_Run(window_);
    AfterFrame();
  }

  void Boot(uint32_t tick) {
    fake::SetTick(tick);
    ASSERT_EQ(Game_Init(window_), 1);
    ShellFrame();  // the first title frame
  }

  std::vector<fs::path> Replays() const {
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder_ / "pinefall" / "replays", error)) {
      files.push_back(entry.path());
    }
    return files;
  }

  fs::path folder_;
};

TEST_F(ReplayTest, APlayedBackGameGivesTheSameLogAndWorldAcrossTheTicksWrap) {
  // Level 1 starts some seconds before the tick wraps, and is played through it.
  Boot(0xFFFFFFFFu - 3000u);
  ShellFrame({DIK_RETURN});  // new game: the recording starts with the next frame
  ShellFrame();
  ClearLog();
  ShellFrame({DIK_RETURN});  // past the game's intro
  ShellFrame();
  ShellFrame({DIK_RETURN});  // past level 1's intro
  ShellFrame();
  ASSERT_EQ(gameState, STATE_PLAYING);
  const uint32_t started = fake::Tick();
  // Zib walks to and fro and throws as he goes, until the level ends: won, or lost to
  // his own pinecones or to the lake. A won level is left from its tally.
  for (int frame = 0; gameState == STATE_PLAYING; ++frame) {
    const int walk = frame / 40 % 2 == 0 ? DIK_RIGHT : DIK_LEFT;
    if (frame % 30 == 0) {
      ShellFrame({walk, DIK_F});
    } else {
      ShellFrame({walk});
    }
    ASSERT_LT(frame, 5000);
  }
  ASSERT_LT(fake::Tick(), started) << "the level did not cross the tick's wrap";
  const std::string recordedWorld = WorldSummary();
  EXPECT_GT(levelTally.conesThrown, 0);
  if (gameState == STATE_LEVEL_TALLY) ShellFrame({DIK_ESCAPE});
  const std::string recordedLog = Log();

  const std::vector<fs::path> files = Replays();
  ASSERT_EQ(files.size(), 1u);

  // A fresh machine, its clock somewhere else entirely.
  const fs::path file = files[0];
  StartedMachine::TearDown();
  StartedMachine::SetUp();
  Boot(5000);
  Replay replay;
  ASSERT_TRUE(LoadReplay(file.string(), &replay));
  ClearLog();
  fake::ClearSleeps();
  StartPlayback(std::move(replay), true);
  size_t sleepsWhilePlaying = 0;
  std::string playedWorld;
  int frames = 0;
  bool played = false;
  for (; PlaybackRunning(); ++frames) {
    ShellFrame();
    if (played && gameState != STATE_PLAYING && playedWorld.empty()) playedWorld = WorldSummary();
    played = played || gameState == STATE_PLAYING;
    if (PlaybackRunning()) sleepsWhilePlaying = fake::Sleeps().size();
    ASSERT_LT(frames, 10000);
  }
  EXPECT_EQ(Log(), recordedLog);
  EXPECT_EQ(playedWorld, recordedWorld);
  EXPECT_EQ(sleepsWhilePlaying, 0u) << "a fast replay waits for no frame";
  EXPECT_EQ(Replays().size(), 1u) << "a replay played back is not recorded again";
}

// Fingers replay as keys do: a game walked and thrown by touch alone plays back to
// the same world.
TEST_F(ReplayTest, AGamePlayedByTouchPlaysBackTheSame) {
  Boot(1000);
  ShellFrame({DIK_RETURN});  // new game
  ShellFrame();
  ShellFrame({DIK_RETURN});
  ShellFrame();
  ShellFrame({DIK_RETURN});
  ShellFrame();
  ASSERT_EQ(gameState, STATE_PLAYING);
  constexpr int kLowY = kScreenHeight * 3 / 4;
  for (int frame = 0; frame < 300; ++frame) {
    fake::SetTouch(0, frame / 60 % 2 == 0 ? kScreenWidth * 3 / 4 : kScreenWidth / 4, kLowY, true);
    fake::SetTouch(1, kScreenWidth / 2, kScreenHeight / 4, frame % 25 == 0);
    ShellFrame();
  }
  fake::SetTouch(0, 0, 0, false);
  fake::SetTouch(1, 0, 0, false);
  ShellFrame({DIK_ESCAPE});  // pause: the world stands here
  ASSERT_TRUE(gamePaused);
  const std::string recordedWorld = WorldSummary();
  EXPECT_GT(levelTally.conesThrown, 5);
  ShellFrame();
  ShellFrame({DIK_ESCAPE});  // to the title: the replay is kept
  ASSERT_EQ(Replays().size(), 1u);

  const fs::path file = Replays()[0];
  StartedMachine::TearDown();
  StartedMachine::SetUp();
  Boot(9000);
  Replay replay;
  ASSERT_TRUE(LoadReplay(file.string(), &replay));
  StartPlayback(std::move(replay), true);
  std::string playedWorld;
  for (int frames = 0; PlaybackRunning(); ++frames) {
    ShellFrame();
    if (gamePaused && playedWorld.empty()) playedWorld = WorldSummary();
    ASSERT_LT(frames, 10000);
  }
  EXPECT_EQ(playedWorld, recordedWorld);
}

TEST_F(ReplayTest, AKeyPressedDuringPlaybackStopsItAtTheTitle) {
  Boot(1000);
  ShellFrame({DIK_RETURN});
  for (int i = 0; i < 50; ++i) ShellFrame();
  ShellFrame({DIK_RETURN});  // past the game's intro
  ShellFrame();
  ShellFrame({DIK_ESCAPE});  // leaves from the level's intro: the game is saved
  ASSERT_EQ(Replays().size(), 1u);

  Replay replay;
  ASSERT_TRUE(LoadReplay(Replays()[0].string(), &replay));
  StartPlayback(std::move(replay), false);
  ShellFrame();
  ShellFrame();
  ASSERT_TRUE(PlaybackRunning());
  ASSERT_EQ(gameState, STATE_GAME_INTRO);
  ShellFrame({DIK_B});  // any key
  ShellFrame({DIK_B});
  EXPECT_FALSE(PlaybackRunning());
  EXPECT_EQ(gameState, STATE_TITLE);
}

TEST_F(ReplayTest, OnlyTheLastTenGamesAreKept) {
  Boot(1000);
  for (int game = 0; game < 12; ++game) {
    ShellFrame({DIK_RETURN});  // a new game
    ShellFrame();
    ShellFrame({DIK_ESCAPE});  // given up at its intro
    ShellFrame();
    ASSERT_EQ(gameState, STATE_TITLE);
  }
  EXPECT_EQ(Replays().size(), 10u);
}

TEST_F(ReplayTest, AnotherVersionOtherRulesOrADamagedFileIsRefusedWithOneLine) {
  Boot(1000);
  ShellFrame({DIK_RETURN});
  for (int i = 0; i < 200; ++i) ShellFrame();  // frames enough to cut the file among them
  ShellFrame({DIK_ESCAPE});
  ASSERT_EQ(Replays().size(), 1u);
  std::string good;
  {
    std::ifstream in(Replays()[0], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    good = text.str();
  }
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    std::string text;
    const char* said;
  };
  const Case cases[] = {
      {replaced("pinefall replay 1\n", "pinefall replay 2\n"), "another version"},
      {good.substr(0, good.find("rules ")) + "rules 0" +
           good.substr(good.find('\n', good.find("rules "))),
       "other rules"},
      {good.substr(0, good.rfind('\n', good.size() / 2) + 1), "cut short"},
      {replaced("\nend\n", "\n"), "end"},
      {replaced("start classic 5", "start classic 99"), "damaged"},
      {replaced("start classic", "start hard"), "damaged"},
      {"hello\n", "not a Pinefall replay"},
  };
  const fs::path file = folder_ / "bad.replay";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
    Replay replay;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadReplay(file.string(), &replay));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_TRUE(replay.frames.empty());
  }
}

}  // namespace
