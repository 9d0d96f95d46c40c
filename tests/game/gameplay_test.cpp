// Whole gameplay frames: the level keys, the level clock with its log line, the
// death tests, victory after the last level, and the order in which a frame's
// changes of state win. Frames are driven by hand: keys, tick and seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/flow/frame.h"
#include "game/flow/level.h"
#include "game/flow/steps.h"
#include "game/world/geometry.h"
#include "tests/game/play_world.h"

namespace {

class GameplayTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    gameMusicPending = false;
  }

  // A pinecone that lands on Zib's centre line in the next frame: 224 damage.
  static void PineconeAboutToLandOnZib() {
    player.x = 400.0f;
    Pinecone& cone = pinecones[0];
    cone.x = 424.0f;
    cone.y = 730.0f;
    cone.moveY = 10.0f;
    cone.active = true;
  }
};

TEST_F(GameplayTest, LevelClockEndsTheLevelWithItsLogLine) {
  struct Case {
    int32_t level;
    uint32_t start, duration, before, due;
    const char* line;
  };
  const Case cases[] = {
      {1, 1000, 30000, 30999, 31000, "tick 31000 leveltime 1000 wintime 30000\n"},
      {2, 5000, 35000, 39999, 40000, "tick 40000 leveltime 5000 wintime 35000\n"},
      {4, 4294967290u, 35000, 34993, 34994, "tick 34994 leveltime 4294967290 wintime 35000\n"},
  };
  for (const Case& c : cases) {
    SetUp();
    level = c.level;
    levelStartTick = c.start;
    levelDuration = c.duration;
    LogCapture log;
    fake::SetTick(c.before);
    PlayFrame();
    EXPECT_EQ(gameState, STATE_PLAYING) << c.line;
    EXPECT_EQ(log.Text(), "");
    fake::SetTick(c.due);
    PlayFrame();
    EXPECT_EQ(gameState, STATE_LEVEL_TALLY) << c.line;  // the next level after the tally
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(log.Text(), c.line);
  }
}

TEST_F(GameplayTest, TheLastLevelsClockWinsTheGameAfterItsTally) {
  level = 5;
  levelStartTick = 1000;
  levelDuration = 35000;
  fake::SetTick(36000);
  LogCapture log;
  PlayFrame();
  EXPECT_EQ(gameState, STATE_LEVEL_TALLY);
  EXPECT_EQ(log.Text(), "tick 36000 leveltime 1000 wintime 35000\n");
  ReleaseAllKeys();
  PlayFrame();
  SetKey(DIK_RETURN, true);
  PlayFrame();
  EXPECT_EQ(gameState, STATE_VICTORY);
  EXPECT_EQ(level, 5) << "the HUD shows the last level played";
}

TEST_F(GameplayTest, ADeathInTheLastFrameOfTheLastLevelStillWins) {
  struct Case {
    int32_t health, lake, want;
  };
  const Case cases[] = {
      {0, 10, STATE_PLAYER_DEATH}, {1000, 0, STATE_LAKE_DEATH}, {1, 1, STATE_LEVEL_TALLY}};
  for (const Case& c : cases) {
    SetUp();
    level = 5;
    levelDuration = 35000;
    fake::SetTick(35000);
    player.health = c.health;
    lakeHealth = c.lake;
    LogCapture log;
    PlayFrame();
    EXPECT_EQ(gameState, c.want) << c.health << " " << c.lake;
    EXPECT_EQ(level, 5);
  }
}

TEST_F(GameplayTest, ClockAndZibsDeathInOneFrameEndInHisDeath) {
  level = 3;
  levelDuration = 35000;
  player.health = 100;
  PineconeAboutToLandOnZib();
  fake::SetTick(35000);
  LogCapture log;
  PlayFrame();
  EXPECT_EQ(player.health, -124);
  EXPECT_EQ(gameState, STATE_PLAYER_DEATH);
  EXPECT_EQ(level, 3) << "the level lost, to be tried again";
  EXPECT_EQ(log.Text(), "tick 35000 leveltime 0 wintime 35000\n");
  EXPECT_EQ(Restarts(zibDeathSound), 1);
}

TEST_F(GameplayTest, ZibsDeathComesBeforeTheLakes) {
  player.health = 0;
  lakeHealth = -3;
  levelDuration = 35000;
  PlayFrame();
  EXPECT_EQ(gameState, STATE_PLAYER_DEATH);
  EXPECT_EQ(Restarts(zibDeathSound), 1);
  EXPECT_EQ(CallsOn(zibLakeDeathSound), 0);

  SetUp();
  lakeHealth = 0;
  levelDuration = 35000;
  PlayFrame();
  EXPECT_EQ(gameState, STATE_LAKE_DEATH);
  EXPECT_EQ(Restarts(zibLakeDeathSound), 1);
  EXPECT_EQ(CallsOn(zibDeathSound), 0);
}

TEST_F(GameplayTest, LevelKeysStayWithinTheLevelsAndFireOncePerPress) {
  struct Case {
    int key;
    int32_t from, want;
  };
  const Case cases[] = {
      {DIK_EQUALS, 5, 5}, {DIK_EQUALS, 2, 3}, {DIK_MINUS, 1, 1}, {DIK_MINUS, 4, 3}};
  for (const Case& c : cases) {
    SetUp();
    levelDuration = 35000;
    level = c.from;
    SetKey(c.key, true);
    PlayFrame();
    EXPECT_EQ(level, c.want) << c.from;
    EXPECT_EQ(gameState, STATE_LEVEL_RESET);
    gameState = STATE_PLAYING;  // play on, the key still held
    PlayFrame();
    EXPECT_EQ(level, c.want) << "held: no second step from " << c.from;
    EXPECT_EQ(gameState, STATE_PLAYING);
  }
}

// The key raises the level in the frame, the clock's raise waits for its tally.
TEST_F(GameplayTest, LevelKeyAndClockInOneFrameBothRaiseTheLevel) {
  struct Case {
    int32_t from;
    int32_t want;
    int32_t after;  // the state Enter on the tally leads to
  };
  // From level 4 the two together go past the last level: the game is won.
  for (const Case& c : {Case{3, 5, STATE_LEVEL_RESET}, Case{4, 5, STATE_VICTORY}}) {
    SetUp();
    levelDuration = 35000;
    fake::SetTick(35000);
    SetKey(DIK_EQUALS, true);
    level = c.from;
    LogCapture log;
    PlayFrame();
    EXPECT_EQ(level, c.from + 1);
    EXPECT_EQ(gameState, STATE_LEVEL_TALLY);
    ReleaseAllKeys();
    PlayFrame();
    SetKey(DIK_RETURN, true);
    PlayFrame();
    EXPECT_EQ(level, c.want);
    EXPECT_EQ(gameState, c.after);
  }
}

TEST_F(GameplayTest, HeldBPlaysTheHitSoundEveryFrameAndMusicStartsOnce) {
  levelDuration = 35000;
  gameMusicPending = true;
  SetKey(DIK_B, true);
  for (int frame = 0; frame < 3; frame++) PlayFrame();
  const auto& calls = fake::SoundCalls();
  int hitPlays = 0;
  for (const auto& call : calls) {
    if (call.clip == hitSound) {
      EXPECT_EQ(call.op, fake::SoundCall::Play) << "played on, never reset";
      hitPlays++;
    }
  }
  EXPECT_EQ(hitPlays, 3);
  EXPECT_FALSE(gameMusicPending);
  ASSERT_EQ(CallsOn(gameMusic), 2);
  EXPECT_TRUE(fake::IsPlaying(gameMusic));
  for (const auto& call : calls) {
    if (call.clip == gameMusic && call.op == fake::SoundCall::Play) {
      EXPECT_EQ(call.flags, DSBPLAY_LOOPING);
    }
  }
}

// The first throw of a level is a full launch, even right after a throw that ended
// the last level; quick follow-ups are soft.
TEST_F(GameplayTest, LaunchSoundsAcrossALevel) {
  gameState = Level_Reset();
  gameState = Level_Start();
  cessna.enabled = false;  // keep the sky clear of trash for this test
  SetKey(DIK_F, true);
  PlayFrame();
  EXPECT_EQ(Restarts(throwSound), 1) << "the first throw of the game";

  gameState = Level_Reset();  // a level key or the clock right after that throw
  gameState = Level_Start();
  cessna.enabled = false;
  fake::ClearSoundCalls();
  PlayFrame();  // still held from the last level: no throw
  EXPECT_EQ(fake::SoundCalls().size(), 0u);
  SetKey(DIK_F, false);
  PlayFrame();
  SetKey(DIK_F, true);
  PlayFrame();
  EXPECT_EQ(Restarts(throwSound), 1) << "3 frames since the last throw, but a new level";
  EXPECT_EQ(Restarts(throwSoftSound), 0);

  PlayFrame();
  SetKey(DIK_RCONTROL, true);  // 2 frames later, F still held
  PlayFrame();
  EXPECT_EQ(Restarts(throwSoftSound), 1);

  ReleaseAllKeys();
  for (int frame = 0; frame < 9; frame++) PlayFrame();
  SetKey(DIK_F, true);  // 10 frames after the last throw
  PlayFrame();
  EXPECT_EQ(Restarts(throwSound), 2);
  EXPECT_EQ(Restarts(throwSoftSound), 1);
}

// One frame in which the order of the steps shows: Zib walks past the right edge while
// throwing, a pinecone and a soda can meet at the ground, and all four aircraft are due
// to drop. Each pin below fails when its steps run in another order.
TEST_F(GameplayTest, AFrameRunsItsStepsInTheirFixedOrder) {
  fake::SetTick(20000);
  levelDuration = 35000;
  levelStartTick = 20000;

  // Zib at the right edge, walking on into it and throwing in the same frame.
  const float edgeX = static_cast<float>(kScreenWidth - player.width);
  player.x = edgeX;
  SetKey(DIK_RIGHT, true);
  SetKey(DIK_F, true);

  // A can whose bottom passes the ground line this frame, and a pinecone whose top
  // passes it too while it overlaps the can.
  TrashItem& can = chopper.drops[5];
  can.x = 500.0f;
  can.y = static_cast<float>(kGroundLine + 1 - can.height) - can.moveY + 1.0f;
  can.active = true;
  Pinecone& cone = pinecones[7];
  cone.x = 510.0f;
  cone.y = static_cast<float>(kGroundLine) - 2.0f;
  cone.moveY = 3.0f;
  cone.active = true;

  // Every aircraft in, flying and due: each draws its next interval from rand().
  for (Aircraft* a : {&saucer, &cargoPlane, &chopper, &cessna}) {
    a->enabled = a->visible = true;
    a->x = 400.0f;
  }
  std::srand(31);
  const int draws[] = {std::rand(), std::rand(), std::rand(), std::rand()};
  std::srand(31);

  PlayFrame();
  ASSERT_EQ(gameState, STATE_PLAYING);

  // The throw comes before the clamp: it starts from where Zib walked to.
  const Pinecone& thrown = pinecones[0];
  ASSERT_TRUE(thrown.active);
  EXPECT_FLOAT_EQ(thrown.x, edgeX + player.speed + player.width / 2 - thrown.width / 2);
  EXPECT_FLOAT_EQ(player.x, edgeX) << "then the clamp";
  EXPECT_FLOAT_EQ(thrown.y, player.y - 15.0f + 0.2f) << "and it flies in the frame of the throw";

  // Hits before landings: the pinecone takes the can and neither reaches the ground.
  EXPECT_FALSE(can.active);
  EXPECT_FALSE(cone.active);
  EXPECT_TRUE(smallExplosions[0].active);
  EXPECT_FALSE(bigExplosions[0].active);
  EXPECT_EQ(lakeHealth, 10);
  EXPECT_EQ(player.health, 1000);

  // The aircraft draw their intervals in their fixed order.
  const Aircraft* drawOrder[] = {&saucer, &cargoPlane, &chopper, &cessna};
  const uint32_t spreads[] = {1000, 3000, 1000, 1750};
  for (int i = 0; i < 4; i++) {
    SCOPED_TRACE(i);
    EXPECT_EQ(drawOrder[i]->dropIndex, 1);
    EXPECT_EQ(drawOrder[i]->dropInterval, static_cast<uint32_t>(draws[i]) % spreads[i] + 1000);
    EXPECT_FLOAT_EQ(drawOrder[i]->drops[0].y, drawOrder[i]->height + drawOrder[i]->drops[0].moveY)
        << "dropped, then fell in the same frame";
  }
}

// A short replay of level 1: reset, start, then frames 15 ms apart with Zib walking,
// throwing and standing under his own pinecone.
TEST_F(GameplayTest, ReplayZibStandsUnderHisOwnPinecone) {
  fake::SetTick(50000);
  level = 1;
  gameState = Level_Reset();
  gameState = Level_Start();
  ASSERT_EQ(gameState, STATE_PLAYING);
  ASSERT_TRUE(cessna.enabled);
  // The cessna's trash falls where rand() puts it, and each C library draws its own
  // sequence: kept out of this replay, which is about Zib and his own pinecone.
  cessna.dropInterval = std::numeric_limits<uint32_t>::max();
  player.health = 100;

  SetKey(DIK_RIGHT, true);
  fake::SetTick(fake::Tick() + kFrameFloorMs);  // every frame then ends a floor later
  for (int frame = 0; frame < 5; frame++) PlayFrame();
  EXPECT_FLOAT_EQ(player.x, 150.0f);
  ReleaseAllKeys();
  SetKey(DIK_F, true);
  int frames = 0;
  while (gameState == STATE_PLAYING && frames < 300) {
    PlayFrame();
    frames++;
  }
  EXPECT_EQ(frames, 157) << "the pinecone lands in its 157th frame";
  EXPECT_EQ(player.health, -124);
  EXPECT_EQ(gameState, STATE_PLAYER_DEATH);
  EXPECT_EQ(player.frame, kStandingFrame);
  EXPECT_TRUE(bigExplosions[0].active);
  EXPECT_FLOAT_EQ(bigExplosions[0].x, 74.0f);
  EXPECT_EQ(level, 1);
}

}  // namespace
