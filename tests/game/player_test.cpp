// Zib's walk (whole pixels per frame, a walk cycle timed in ms) and his throw
// (latched keys, a ring of 50 pinecones, the launch sounds).
#include "game/world/player.h"

#include <gtest/gtest.h>

#include "game/world/geometry.h"
#include "game/world/pieces.h"
#include "tests/game/play_world.h"

namespace {

// Drives Zib's walk and throw one step at a time, with keys and ticks set by hand, and checks the
// player record, the pinecone ring, the key latches and the sound calls. Keys reach the steps only
// after a poll, which SetKey does. A throw latches the keys that are down, and
// ReleaseLatchesOfKeysUp must run after a key goes up before that key can throw again. Calling a
// step directly leaves out the rest of the frame, so pinecones hang where they were thrown unless
// a test also runs Pinecones_Fly.
class PlayerTest : public PlayWorld {
 protected:
  void SetUp() override { PlayWorld::SetUp(); }

  // Runs one walk step at `tick` with `key` as the only key down; 0 means no key. Time moves only
  // as the caller sets it, so each call is one 10 px step however far apart the ticks are.
  static void WalkAt(uint32_t tick, int key) {
    ReleaseAllKeys();
    if (key) SetKey(key, true);
    fake::SetTick(tick);
    Player_Walk();
  }
};

TEST_F(PlayerTest, RightWinsOverLeft) {
  player.x = 500.0f;
  // Starts facing left, so the turn to the right is seen to come from the key.
  player.facingRight = false;
  SetKey(DIK_RIGHT, true);
  SetKey(DIK_LEFT, true);
  Player_Walk();
  EXPECT_FLOAT_EQ(player.x, 510.0f);
  EXPECT_TRUE(player.facingRight);

  SetKey(DIK_RIGHT, false);
  Player_Walk();
  EXPECT_FLOAT_EQ(player.x, 500.0f);
  EXPECT_FALSE(player.facingRight);
}

TEST_F(PlayerTest, WalkCycleStepsEvery80MsAndWaitsAfterAQuickRePress) {
  player.x = 500.0f;
  player.frame = 0;
  player.lastFrameTick = 1000;

  WalkAt(1079, DIK_RIGHT);
  EXPECT_EQ(player.frame, 0) << "79 ms: not yet";
  WalkAt(1080, DIK_RIGHT);
  EXPECT_EQ(player.frame, 1);
  EXPECT_EQ(player.lastFrameTick, 1080u);

  WalkAt(1100, 0);  // released: standing, the timing kept
  EXPECT_EQ(player.frame, kStandingFrame);
  EXPECT_EQ(player.lastFrameTick, 1080u);
  EXPECT_TRUE(player.facingRight) << "keeps the way he faced";

  // The cycle still counts from the step at 1080, so it is next due at 1160. Tapping the key
  // quickly moves Zib each time without hurrying his legs.
  WalkAt(1120, DIK_LEFT);  // pressed again 40 ms after the last step
  EXPECT_FLOAT_EQ(player.x, 510.0f) << "moves at once";
  EXPECT_EQ(player.frame, kStandingFrame) << "still the standing cell";
  WalkAt(1160, DIK_LEFT);
  EXPECT_EQ(player.frame, 0) << "out of standing, the first step shows cell 0";
  WalkAt(1240, DIK_LEFT);
  EXPECT_EQ(player.frame, 1);
  WalkAt(1320, DIK_LEFT);
  EXPECT_EQ(player.frame, 2);
  WalkAt(1400, DIK_LEFT);
  EXPECT_EQ(player.frame, 0) << "wraps after cell 2";
  EXPECT_FLOAT_EQ(player.x, 470.0f);
}

TEST_F(PlayerTest, ZeroLastFrameTickTakesTheTick) {
  player.frame = 1;
  player.lastFrameTick = 0;
  WalkAt(50, DIK_RIGHT);
  EXPECT_EQ(player.frame, 1) << "50 ms since tick 0: not due";
  EXPECT_EQ(player.lastFrameTick, 50u);
  // 79 ms after the stamp of 50. Counted from 0 it would be 129 ms and the cell would already have
  // changed.
  WalkAt(129, DIK_RIGHT);
  EXPECT_EQ(player.frame, 1);
  WalkAt(130, DIK_RIGHT);
  EXPECT_EQ(player.frame, 2);
}

TEST_F(PlayerTest, ThrowAtTheEdgesUsesTheUnclampedPosition) {
  struct Case {
    int key;
    float startX, wantConeX, wantPlayerX;
  };
  // The step of 10 px comes first and the pinecone starts 24 px right of Zib: 952 + 10 + 24 = 986,
  // and 0 - 10 + 24 = 14. Clamping before the throw would give 976 and 24 instead.
  const Case cases[] = {{DIK_RIGHT, 952.0f, 986.0f, 952.0f}, {DIK_LEFT, 0.0f, 14.0f, 0.0f}};
  for (const Case& c : cases) {
    PlayWorld::SetUp();
    player.x = c.startX;
    SetKey(c.key, true);
    SetKey(DIK_F, true);
    RunPlaySteps({Player_Walk, Player_Throw, ClampPlayerToScreen});
    const Pinecone& cone = pinecones[0];
    EXPECT_FLOAT_EQ(cone.x, c.wantConeX);
    EXPECT_FLOAT_EQ(cone.y, 625.0f);
    EXPECT_FLOAT_EQ(cone.moveY, -15.0f);
    EXPECT_FLOAT_EQ(cone.moveX, 0.0f);
    EXPECT_TRUE(cone.active);
    EXPECT_TRUE(cone.rising);
    EXPECT_EQ(pineconeIndex, 1);
    EXPECT_FLOAT_EQ(player.x, c.wantPlayerX) << "back on screen after the clamp";
  }
}

TEST_F(PlayerTest, EachPressThrowsOnceAndTheTwoKeysShareTheThrow) {
  SetKey(DIK_F, true);
  SetKey(DIK_RCONTROL, true);
  Player_Throw();
  EXPECT_EQ(pineconeIndex, 1) << "both in one frame: one throw";
  // Both latches must be set by the one throw; otherwise the second key would throw in the next
  // frame.
  EXPECT_TRUE(keyLatchF && keyLatchRControl);

  for (int frame = 0; frame < 5; frame++) {
    ReleaseLatchesOfKeysUp();
    Player_Throw();
  }
  EXPECT_EQ(pineconeIndex, 1) << "held: no more throws";

  SetKey(DIK_RCONTROL, false);
  // Only RControl's latch is cleared here, since F is still down. That is what lets the next
  // RControl press count as new.
  ReleaseLatchesOfKeysUp();
  Player_Throw();
  EXPECT_EQ(pineconeIndex, 1) << "F still held";
  SetKey(DIK_RCONTROL, true);
  ReleaseLatchesOfKeysUp();
  Player_Throw();
  EXPECT_EQ(pineconeIndex, 2) << "a fresh RControl press while F is held throws again";
}

TEST_F(PlayerTest, The51stPineconeTakesTheOldestSlot) {
  // Every round lets go of F and releases its latch, as a key held down would throw only once. The
  // 50 throws fill each slot and bring the index back to 0.
  for (int i = 0; i < 50; i++) {
    player.x = static_cast<float>(i);
    SetKey(DIK_F, true);
    ReleaseLatchesOfKeysUp();
    Player_Throw();
    SetKey(DIK_F, false);
    ReleaseLatchesOfKeysUp();
  }
  EXPECT_EQ(pineconeIndex, 0);
  // The new throw must overwrite the position and not merely find the slot as the first throw left
  // it.
  pinecones[0].y = 300.0f;  // still in the air
  player.x = 700.0f;
  SetKey(DIK_F, true);
  Player_Throw();
  EXPECT_FLOAT_EQ(pinecones[0].x, 724.0f);
  EXPECT_FLOAT_EQ(pinecones[0].y, 625.0f);
  EXPECT_FLOAT_EQ(pinecones[1].x, 25.0f) << "the next slot is untouched";
  EXPECT_EQ(pineconeIndex, 1);
}

// The speed starts at -15 and gains 0.2 a frame before each move, so the height after n frames is
// 625 - 15n + 0.1n(n + 1). That is 70 at frame 75, about 734 at 156 and about 751 at 157, the
// first past the ground line at 737.
TEST_F(PlayerTest, APineconeTopsOutInFrame75AndLandsInFrame157) {
  player.x = 300.0f;
  SetKey(DIK_F, true);
  float highest = 1e9f;
  int highestFrame = 0;
  int landedFrame = 0;
  for (int frame = 1; frame <= 200 && !landedFrame; frame++) {
    Player_Throw();  // only the first frame throws: F stays held
    Pinecones_Fly();
    Pinecones_Land();
    if (pinecones[0].active && pinecones[0].y < highest) {
      highest = pinecones[0].y;
      highestFrame = frame;
    }
    if (!pinecones[0].active) landedFrame = frame;
  }
  EXPECT_EQ(highestFrame, 75);
  EXPECT_NEAR(highest, 70.0f, 0.01f);
  EXPECT_EQ(landedFrame, 157);
  EXPECT_FALSE(pinecones[0].rising);
  // Zib's centre is 300 + 36 and the pinecone's 300 + 24 + 12, both 336, so the landing does the
  // full damage.
  EXPECT_EQ(player.health, 1000 - 224) << "straight up and down onto a Zib who stood still";
}

// The soft launch: a throw fewer than 10 gameplay frames after the last one.
TEST_F(PlayerTest, QuickFollowUpThrowsGetTheSoftLaunchSound) {
  struct Case {
    uint32_t framesSinceThrow;
    bool soft;
  };
  // The limit is strict: 9 is soft, 10 is not. The last value would be negative as a signed number
  // and wrongly count as a quick throw.
  const Case cases[] = {{1, true}, {9, true}, {10, false}, {11, false}, {4000000000u, false}};
  for (const Case& c : cases) {
    // A new world for each case clears the latch on F and the recorded sounds, both of which would
    // spoil the next case.
    PlayWorld::SetUp();
    framesSinceThrow = c.framesSinceThrow;
    SetKey(DIK_F, true);
    Player_Throw();
    EXPECT_EQ(Restarts(throwSoftSound), c.soft ? 1 : 0) << c.framesSinceThrow;
    EXPECT_EQ(Restarts(throwSound), c.soft ? 0 : 1) << c.framesSinceThrow;
    EXPECT_EQ(framesSinceThrow, 0u);
  }
}

TEST_F(PlayerTest, NoThrowNoSound) {
  Player_Throw();
  EXPECT_TRUE(fake::SoundCalls().empty());
  EXPECT_FALSE(pinecones[0].active);
  EXPECT_FALSE(keyLatchF || keyLatchRControl);
}

}  // namespace
