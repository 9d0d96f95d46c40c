// The two one-frame states around a level: the reset that empties the world and
// arms the clock, and the start that arms the level's aircraft.
#include "game/flow/level.h"

#include <gtest/gtest.h>

#include "game/flow/steps.h"
#include "game/world/player.h"
#include "tests/game/play_world.h"

namespace {

// Each test spoils the shared world globals, calls Level_Reset or Level_Start directly, and then
// reads the globals and the recorded sound calls. Both functions return the next state instead of
// storing it, so the tests assign the result to gameState themselves. The tick is pinned after the
// base setup, which gives the drop timers a known value to be compared with.
class LevelTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    fake::SetTick(123456);
  }
};

TEST_F(LevelTest, ResetEmptiesTheWorldAndArmsTheClock) {
  // The values set here mostly differ from those expected after the reset, so a field it skipped
  // would fail. The facing is the exception: it is set to false because the reset must leave it
  // alone.
  introDialoguePending = false;
  level = 3;
  for (Aircraft* a : {&cessna, &chopper, &cargoPlane, &saucer}) {
    a->enabled = a->visible = true;
    a->dropIndex = 6;
    a->drops[6].active = true;
  }
  cessna.respawnCounter = 12;
  cargoPlane.respawnCounter = 40;
  player.visible = true;
  player.x = 800.0f;
  player.health = 17;
  player.facingRight = false;
  lakeHealth = 2;
  pinecones[49].active = true;
  pineconeIndex = 33;
  bigExplosions[19].active = true;
  smallExplosions[0].active = true;
  // This keeps music calls out of the record, so the exact count of four below covers the
  // aircraft's stops alone.
  levelMusic = LevelRowOf(level)->music;  // the level's loop is the one already playing

  gameState = Level_Reset();

  EXPECT_TRUE(introDialoguePending);
  const auto& calls = fake::SoundCalls();
  ASSERT_EQ(calls.size(), 4u);
  // Calls are compared by index, so the stops must also come in this order.
  const SoundClip* stopped[] = {cessnaSound, chopperSound, cargoPlaneSound, saucerSound};
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(calls[i].op, fake::SoundCall::Stop);
    EXPECT_EQ(calls[i].clip, stopped[i]) << i;
  }
  for (Aircraft* a : {&cessna, &chopper, &cargoPlane, &saucer}) {
    EXPECT_FALSE(a->enabled || a->visible);
    EXPECT_EQ(a->dropIndex, 0);
    // The drop timer restarts from the current tick, the one pinned in SetUp, and not from zero.
    EXPECT_EQ(a->lastDropTick, 123456u);
    EXPECT_FALSE(a->drops[6].active);
  }
  EXPECT_EQ(cessna.respawnCounter, 0);
  EXPECT_EQ(cargoPlane.respawnCounter, 0);
  EXPECT_FALSE(player.visible);
  EXPECT_FLOAT_EQ(player.x, 100.0f);
  EXPECT_FALSE(player.facingRight) << "Zib keeps the way he last faced";
  EXPECT_EQ(player.health, 1000);
  EXPECT_EQ(lakeHealth, 10);
  EXPECT_FALSE(pinecones[49].active);
  EXPECT_EQ(pineconeIndex, 0);
  EXPECT_FALSE(bigExplosions[19].active);
  EXPECT_FALSE(smallExplosions[0].active);
  EXPECT_TRUE(levelClockPending) << "the clock starts with the first frame of play";
  EXPECT_EQ(gameState, STATE_LEVEL_INTRO);
  EXPECT_GE(framesSinceThrow, kSoftLaunchFrames) << "the level's first throw is a full one";
}

TEST_F(LevelTest, ResetOfTheBossLevelLeadsToTheBossIntro) {
  level = 5;
  gameState = Level_Reset();
  EXPECT_EQ(gameState, STATE_BOSS_INTRO);
}

TEST_F(LevelTest, StartArmsTheAircraftOfTheLevel) {
  struct Row {
    int32_t level;
    bool cessna, chopper, cargoPlane, saucer;
    uint32_t duration;
    int32_t screen;
  };
  const Row rows[] = {
      {1, true, false, false, false, 30000, 2}, {2, true, true, false, false, 35000, 12},
      {3, true, true, true, false, 35000, 4},   {4, true, true, true, false, 35000, 3},
      {5, true, true, true, true, 35000, 5},
  };
  for (const Row& row : rows) {
    // The world is set up again for each row because the set of flying aircraft only grows down
    // the table: a cessna still enabled from level 1 would hide a level 2 that failed to arm it.
    PlayWorld::SetUp();
    level = row.level;
    gameState = STATE_LEVEL_START;
    gameState = Level_Start();
    EXPECT_TRUE(player.visible);
    const std::pair<const Aircraft*, bool> flying[] = {{&cessna, row.cessna},
                                                       {&chopper, row.chopper},
                                                       {&cargoPlane, row.cargoPlane},
                                                       {&saucer, row.saucer}};
    for (const auto& [aircraft, flies] : flying) {
      EXPECT_EQ(aircraft->enabled, flies) << "level " << row.level;
      EXPECT_EQ(aircraft->visible, flies) << "level " << row.level;
    }
    EXPECT_EQ(levelDuration, row.duration) << row.level;
    EXPECT_EQ(screen, row.screen) << row.level;
    EXPECT_EQ(gameState, STATE_PLAYING);
  }
}

TEST_F(LevelTest, StartPastTheTableArmsNothingAndKeepsTheLastSettings) {
  // Level 6 is one past the last row. The duration and screen below are those of level 5, as a
  // finished boss level would leave them, and must come through untouched.
  level = 6;
  levelDuration = 35000;
  screen = 5;
  gameState = Level_Start();
  EXPECT_FALSE(cessna.enabled || chopper.enabled || cargoPlane.enabled || saucer.enabled);
  EXPECT_EQ(levelDuration, 35000u);
  EXPECT_EQ(screen, 5);
  EXPECT_EQ(gameState, STATE_PLAYING);
}

}  // namespace
