// Replays on the test machine: a scripted game recorded as the shell records it, then
// played back on a fresh machine whose clock reads something else, gives the same log
// and the same world; the recording crosses the tick's wrap. Files of another version,
// other rules or damaged are refused with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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
  // A key the intro ignores, pressed and let go: frames recorded, though on a card.
  for (int i = 0; i < 50; ++i)
    if (i % 2)
      ShellFrame({DIK_LEFT});
    else
      ShellFrame();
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
  // The label says a replay plays, how far, and how to stop it.
  const auto label = [] {
    std::string found;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Text && draw.name.rfind("Replay", 0) == 0) found = draw.name;
    }
    return found;
  };
  fake::ClearDraws();
  ShellFrame();
  EXPECT_NE(label().find("Any key: back to the title"), std::string::npos) << label();
  EXPECT_NE(label().find(" %"), std::string::npos) << label();
  ShellFrame({DIK_B});  // any key
  ShellFrame({DIK_B});
  EXPECT_FALSE(PlaybackRunning());
  EXPECT_EQ(gameState, STATE_TITLE);
  fake::ClearDraws();
  ShellFrame();
  EXPECT_EQ(label(), "");
}

// A replay whose game ended leaves its end screen standing, says any key goes back to the
// title, and that key goes there without choosing anything on the screen itself.
TEST_F(ReplayTest, AReplayedGameThatEndedWaitsOnItsEndScreenForAnyKey) {
  // The lake is emptied at the first frame of play, in the recording and the playback.
  const auto step = [this](std::initializer_list<int> keys) {
    if (gameState == STATE_PLAYING) lakeHealth = 0;
    ShellFrame(keys);
  };
  Boot(1000);
  for (int i = 0; i < 3; ++i) {  // a new game, past its intro and level 1's
    step({DIK_RETURN});
    step({});
  }
  for (int i = 0; i < 10 && gameState != STATE_LAKE_DEATH; ++i) step({});
  ASSERT_EQ(gameState, STATE_LAKE_DEATH);
  ASSERT_EQ(Replays().size(), 1u);

  Replay replay;
  ASSERT_TRUE(LoadReplay(Replays()[0].string(), &replay));
  StartPlayback(std::move(replay), false);
  for (int frames = 0; PlaybackRunning(); ++frames) {
    step({});
    ASSERT_LT(frames, 1000);
  }
  const auto label = [] {
    std::string found;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Text && draw.name.find("Any key") != std::string::npos) {
        found = draw.name;
      }
    }
    return found;
  };
  for (int i = 0; i < 3; ++i) {
    fake::ClearDraws();
    ShellFrame();
    ASSERT_EQ(gameState, STATE_LAKE_DEATH) << "the end screen stands";
    EXPECT_EQ(label(), "Any key: back to the title");
  }
  // Enter, the death menu's "Try again" were the screen to see it; the devices' press is
  // seen in the frame after the one that read it.
  ShellFrame({DIK_RETURN});
  EXPECT_EQ(gameState, STATE_LAKE_DEATH);
  ShellFrame({DIK_RETURN});
  EXPECT_EQ(gameState, STATE_TITLE);
  fake::ClearDraws();
  ShellFrame({DIK_RETURN});  // still held: no new game from the title either
  EXPECT_EQ(gameState, STATE_TITLE);
  ShellFrame();
  EXPECT_EQ(label(), "");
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

// The number of frames a replay file says it holds.
size_t FramesIn(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("frames ", 0) == 0) return std::stoul(line.substr(7));
  }
  return 0;
}

TEST_F(ReplayTest, APauseOrACardRecordsNothingAndPlaysBackTheSame) {
  Boot(1000);
  ShellFrame({DIK_RETURN});  // a new game: its intro is a card
  ClearLog();
  for (int i = 0; i < 600; ++i) ShellFrame();
  ShellFrame({DIK_RETURN});  // past the game's intro
  ShellFrame();
  for (int i = 0; i < 600; ++i) ShellFrame();  // the level's card
  ShellFrame({DIK_RETURN});
  ShellFrame();
  ASSERT_EQ(gameState, STATE_PLAYING);
  for (int frame = 0; frame < 60; ++frame) ShellFrame({DIK_RIGHT, DIK_F});
  ShellFrame({DIK_P});
  ASSERT_TRUE(gamePaused);
  for (int i = 0; i < 1200; ++i) ShellFrame();  // some twenty seconds paused
  ShellFrame({DIK_P});
  ASSERT_FALSE(gamePaused);
  for (int frame = 0; frame < 60; ++frame) ShellFrame({frame % 20 < 10 ? DIK_LEFT : DIK_F});
  const std::string recordedWorld = WorldSummary() + "clock " + std::to_string(levelStartTick);
  ShellFrame({DIK_ESCAPE});  // a pause
  ShellFrame();
  ShellFrame({DIK_ESCAPE});  // given up
  const std::string recordedLog = Log();
  ASSERT_EQ(gameState, STATE_TITLE);
  ASSERT_EQ(Replays().size(), 1u);
  // Some 2,600 frames ran; the cards and the pause added only the frames where a key
  // went down or up.
  EXPECT_LT(FramesIn(Replays()[0]), 150u);

  StartedMachine::TearDown();
  StartedMachine::SetUp();
  Boot(5000);
  Replay replay;
  ASSERT_TRUE(LoadReplay(Replays()[0].string(), &replay));
  ClearLog();
  StartPlayback(std::move(replay), true);
  std::string playedWorld;  // as the second pause, the one given up from, began
  int pauses = 0;
  for (int frames = 0; PlaybackRunning(); ++frames) {
    const std::string before = WorldSummary() + "clock " + std::to_string(levelStartTick);
    const bool wasPlaying = gameState == STATE_PLAYING && !gamePaused;
    ShellFrame();
    if (wasPlaying && gamePaused && ++pauses == 2) playedWorld = before;
    ASSERT_LT(frames, 1000);
  }
  EXPECT_EQ(playedWorld, recordedWorld);
  EXPECT_EQ(Log(), recordedLog);
}

TEST_F(ReplayTest, ARecordingStopsAtItsCapWithOneLineAndTheGameGoesOn) {
  Boot(1000);
  ShellFrame({DIK_RETURN});  // a new game: its intro card ignores these keys
  std::vector<int> many;
  for (int code = 0x10; code < 0x70; ++code) {
    if (code != DIK_RETURN && code != DIK_ESCAPE) many.push_back(code);
  }
  testing::internal::CaptureStderr();
  for (int i = 0; i < 20000; ++i) {
    fake::ReleaseAllKeys();
    if (i % 2) {
      for (int key : many) fake::SetKey(key, true);
    }
    BeforeFrame();
    Game_Run(window_);
    AfterFrame();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("stopped at"), std::string::npos) << said;
  EXPECT_EQ(gameState, STATE_GAME_INTRO) << "the game goes on";
  ShellFrame({DIK_ESCAPE});
  ASSERT_EQ(Replays().size(), 1u);
  EXPECT_LT(fs::file_size(Replays()[0]), 16u << 20) << "a replay the game can read again";
  Replay replay;
  EXPECT_TRUE(LoadReplay(Replays()[0].string(), &replay));
  EXPECT_LT(replay.frames.size(), 20000u);
}

TEST_F(ReplayTest, TheGameJustPlayedIsKeptWhateverTheOthersNamesSay) {
  Boot(1000);
  const fs::path replays = folder_ / "pinefall" / "replays";
  fs::create_directories(replays);
  // Ten replays named far in the future (a clock once ahead), written at times both
  // before and after now.
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 10; ++i) {
    const fs::path file = replays / ("game-20991231-2359" + std::to_string(10 + i) + "-001.replay");
    std::ofstream(file) << "pinefall replay 1\n";
    fs::last_write_time(file, now + std::chrono::hours(i % 2 ? 24 * 365 : -24 * 365));
  }
  ShellFrame({DIK_RETURN});  // a new game
  ShellFrame();
  ShellFrame({DIK_ESCAPE});  // given up at its intro
  std::vector<fs::path> files = Replays();
  EXPECT_EQ(files.size(), 10u);
  const bool newKept = std::any_of(files.begin(), files.end(), [](const fs::path& file) {
    return file.filename().string().rfind("game-2099", 0) != 0;
  });
  EXPECT_TRUE(newKept) << "the game just played was removed";
  // Of the others, those written last are kept: of those written longest ago, the
  // first by name went.
  EXPECT_FALSE(fs::exists(replays / "game-20991231-235910-001.replay"));
  EXPECT_TRUE(fs::exists(replays / "game-20991231-235912-001.replay"));
}

TEST_F(ReplayTest, AnotherVersionOtherRulesOrADamagedFileIsRefusedWithOneLine) {
  Boot(1000);
  ShellFrame({DIK_RETURN});
  // Frames enough to cut the file among them: a card records only frames whose keys
  // changed.
  for (int i = 0; i < 200; ++i)
    if (i % 2)
      ShellFrame({DIK_LEFT});
    else
      ShellFrame();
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
