// The level clock counts play only: time on a level's intro screens does not count, a
// pause moves the clock's start on by exactly the paused time (also across the wrap of
// the tick), and so does a gap of over a second between two frames of play (a stopped
// process, a sleeping machine); the HUD's count of seconds stands still while paused.
#include <string>

#include "tests/game/running_game.h"

namespace {

std::string ClockLine(uint32_t tick, uint32_t start, uint32_t duration) {
  return "tick " + std::to_string(tick) + " leveltime " + std::to_string(start) + " wintime " +
         std::to_string(duration) + "\n";
}

class LevelClockTest : public RunningGame {
 protected:
  // Plays on from the frame after `start` to the frame that ends the level, which must
  // be the first to begin `duration` ms of play after it. Frames are jumped over in
  // between; the clock's line names the (moved) start.
  void ExpectLevelEndsAfter(uint32_t start, uint32_t duration) {
    const uint32_t lastPlayingFrame = start + duration - 1;
    PlayFor(lastPlayingFrame - fake::Tick());
    EXPECT_EQ(gameState, STATE_PLAYING) << "a millisecond short of the level's time";
    EXPECT_EQ(LogText().find("leveltime"), std::string::npos);
    const uint32_t endingFrame = fake::Tick();
    Frame();
    EXPECT_NE(gameState, STATE_PLAYING);
    EXPECT_EQ(LogText(), ClockLine(endingFrame, start, duration));
  }
};

TEST_F(LevelClockTest, AnIntroLeftStandingLongerThanTheLevelTakesNothingFromIt) {
  for (int32_t which : {kFirstLevel, 2, kBossLevel}) {
    SCOPED_TRACE(testing::Message() << "level " << which);
    TearDown();
    SetUp();
    StartGame();
    ToLevelIntro(which);
    for (int frame = 0; frame < 4; ++frame) Frame({}, 20000);  // 80 s reading the card
    Press(DIK_RETURN);
    ASSERT_EQ(gameState, STATE_PLAYING);
    const uint32_t duration = levelDuration;  // as the level's own row gives it

    ClearRecords();
    const uint32_t firstFrame = fake::Tick();
    Frame();
    EXPECT_EQ(gameState, STATE_PLAYING);
    EXPECT_EQ(levelStartTick, firstFrame);
    EXPECT_EQ(HudLine("Time: "), "Time: " + std::to_string(duration / 1000));
    ExpectLevelEndsAfter(firstFrame, duration);
    EXPECT_EQ(gameState, STATE_LEVEL_TALLY);
  }
}

// The clock starts 5 s before the tick wraps, and the pause spans the wrap.
TEST_F(LevelClockTest, APauseAcrossTheWrapDelaysTheLevelsEndByExactlyThePausedTime) {
  StartGame(4294967295u - 7000u);
  ToPlay(kFirstLevel);
  const uint32_t start = fake::Tick();
  Frame();  // the first frame of play
  const uint32_t duration = levelDuration;
  for (int frame = 0; frame < 100; ++frame) Frame();  // 1.5 s of play

  const uint32_t pausedAt = fake::Tick();
  Frame({DIK_P});
  ASSERT_TRUE(gamePaused);
  ClearRecords();
  Frame({}, 12345);  // across the wrap
  const std::string timeShown = HudLine("Time: ");
  EXPECT_EQ(timeShown, "Time: " + std::to_string((duration - (pausedAt - start) + 999) / 1000));
  Frame({}, duration);  // longer than the whole level
  EXPECT_EQ(HudLine("Time: "), timeShown) << "the count stands still while paused";
  EXPECT_EQ(gameState, STATE_PLAYING);

  const uint32_t resumedAt = fake::Tick();
  Frame({DIK_P});
  ASSERT_FALSE(gamePaused);
  EXPECT_LT(resumedAt, pausedAt) << "the tick has wrapped";
  const uint32_t paused = resumedAt - pausedAt;
  EXPECT_EQ(levelStartTick, start + paused);
  Frame();
  EXPECT_EQ(HudLine("Time: "), timeShown) << "it counts on from where it stood";

  ClearRecords();
  ExpectLevelEndsAfter(start + paused, duration);
  EXPECT_EQ(gameState, STATE_LEVEL_TALLY);
}

// The frame after the gap leaves as much of the level as the frame before it did; the
// level then ends after its whole time of play, and its line names the moved start.
TEST_F(LevelClockTest, AGapOfOverASecondBetweenFramesCountsAsAPause) {
  struct Case {
    const char* name;
    uint32_t startTick;  // of the game
    uint32_t gapMs;      // from the start of one frame of play to the next
    bool countsAsPause;
  };
  const Case cases[] = {
      {"stopped for 35 s", 1000, 35000, true},
      {"a second and a millisecond", 1000, 1001, true},
      {"a second: a slow frame, still play", 1000, 1000, false},
      {"stopped across the wrap", 4294967295u - 9000u, 35000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartGame(c.startTick);
    ToPlay(kFirstLevel);
    const uint32_t start = fake::Tick();
    Frame();  // the first frame of play starts the clock
    const uint32_t duration = levelDuration;
    PlayFor(5000);  // across the wrap in its case
    ClearRecords();

    // The last frame before the gap, and the level's time left as it ended.
    Frame();
    const uint32_t leftBefore = LevelTimeLeft();
    const uint32_t lastFrameStart = frameStartTick;
    Frame({}, lastFrameStart + c.gapMs - fake::Tick());
    ASSERT_EQ(frameStartTick - lastFrameStart, c.gapMs);
    EXPECT_EQ(gameState, STATE_PLAYING);
    EXPECT_FALSE(gamePaused) << "play goes straight on";
    EXPECT_EQ(LevelTimeLeft(), c.countsAsPause ? leftBefore : leftBefore - c.gapMs);
    EXPECT_EQ(LogText(), "");

    ExpectLevelEndsAfter(c.countsAsPause ? start + c.gapMs : start, duration);
    EXPECT_EQ(gameState, STATE_LEVEL_TALLY);
  }
}

TEST_F(LevelClockTest, TheCountShowsOnlyInPlayAndRoundsUp) {
  StartGame();
  ToLevelIntro(kFirstLevel);
  ClearRecords();
  Frame();
  EXPECT_EQ(HudLine("Time: "), "") << "not on an intro";
  Press(DIK_RETURN);  // the release frame arms the level and already reads as play
  EXPECT_EQ(HudLine("Time: "), "") << "not before the clock runs";
  const uint32_t start = fake::Tick();
  const uint32_t duration = levelDuration;
  struct Case {
    uint32_t playedMs;
    uint32_t secondsShown;
  };
  const Case cases[] = {
      // In order, each at least a frame after the last: the clock only moves on.
      {0, duration / 1000},
      {985, duration / 1000},
      {1000, duration / 1000 - 1},
      {duration - 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playedMs);
    ASSERT_LE(fake::Tick() - start, c.playedMs);
    PlayFor(start + c.playedMs - fake::Tick());
    EXPECT_EQ(HudLine("Time: "), "Time: " + std::to_string(c.secondsShown));
  }
  const auto& texts = fake::Draws();
  const auto time = std::find_if(texts.begin(), texts.end(), [](const fake::DrawCall& d) {
    return d.kind == fake::DrawCall::Text && d.name.rfind("Time: ", 0) == 0;
  });
  ASSERT_NE(time, texts.end());
  EXPECT_GT(time->rect.left, kScreenWidth / 2) << "top right";
  EXPECT_LT(time->rect.top, healthRect.top);
  EXPECT_EQ(time->color, 0xFF000000u) << "the HUD's black";
}

}  // namespace
