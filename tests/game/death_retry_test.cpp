// After a death: the HUD of the death frame shows no health below 0, and R on either
// death screen plays the lost level again from its own intro, with full health and a
// full lake, its own music and its clock from its first frame.
#include <string>

#include "tests/game/running_game.h"

namespace {

using Op = fake::SoundCall::Op;

class DeathRetryTest : public RunningGame {
 protected:
  // The full-screen picture of the last frame.
  static std::string Picture() {
    std::string picture;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Stretch) picture = draw.name;
    }
    return picture;
  }

  // In play at `which`, Zib or the lake dies in the next frame; with `clockRunsOut`
  // the level's time is up in that same frame.
  void DieAt(int32_t which, int32_t deathState, bool clockRunsOut) {
    ToPlay(which);
    Frame();
    const uint32_t jump = clockRunsOut ? levelDuration : 0;
    (deathState == STATE_PLAYER_DEATH ? player.health : lakeHealth) = 0;
    Frame({}, jump);
    ASSERT_EQ(gameState, deathState);
  }
};

// Zib standing under his own pinecone with one point of health: the frame in which it
// lands is the death frame, and its HUD reads 0 while the record holds the real loss.
TEST_F(DeathRetryTest, TheDeathFrameShowsNoHealthBelowZero) {
  StartGame();
  ToPlay(kFirstLevel);
  Frame();
  player.health = 1;
  player.x = 400.0f;
  Pinecone& cone = pinecones[0];  // over his middle, about to reach the ground
  cone.x = player.x + (player.width - cone.width) / 2;
  cone.y = 730.0f;
  cone.moveY = 10.0f;
  cone.rising = false;
  cone.active = true;
  lakeHealth = -2;  // as many pieces landing at once can leave it
  ClearRecords();
  Frame();
  ASSERT_EQ(gameState, STATE_PLAYER_DEATH);
  EXPECT_LT(player.health, 0);
  EXPECT_EQ(HudLine("Health: "), "Health: 0");
  EXPECT_EQ(HudLine("Lake Health: "), "Lake Health: 0");
}

TEST_F(DeathRetryTest, RPlaysTheLostLevelAgain) {
  struct Case {
    int32_t level;
    int32_t death;
    bool clockRunsOut;  // in the death frame: the level number went up all the same
  };
  const Case cases[] = {
      {kFirstLevel, STATE_PLAYER_DEATH, false},
      {kFirstLevel, STATE_LAKE_DEATH, false},
      {kBossLevel, STATE_PLAYER_DEATH, false},
      {kBossLevel, STATE_LAKE_DEATH, false},
      {3, STATE_PLAYER_DEATH, true},
      {3, STATE_LAKE_DEATH, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", state " << c.death
                                    << (c.clockRunsOut ? ", clock out" : ""));
    TearDown();
    SetUp();
    StartGame();
    DieAt(c.level, c.death, c.clockRunsOut);
    Frame();  // the death screen silences the game
    EXPECT_FALSE(fake::IsPlaying(gameMusic));
    ClearRecords();

    Frame({DIK_R});
    EXPECT_EQ(gameState, STATE_LEVEL_RESET);
    EXPECT_EQ(fake::DestroyRequests(), 0);
    Frame();
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(player.health, 1000);
    EXPECT_EQ(lakeHealth, 10);
    if (c.level == kBossLevel) {
      EXPECT_EQ(gameState, STATE_BOSS_INTRO);
      Frame();
      EXPECT_EQ(Picture(), "surface:bossintro.jpg");
      EXPECT_TRUE(fake::IsPlaying(bossIntroDialogue));
      Press(DIK_RETURN);
    }
    ASSERT_EQ(gameState, STATE_LEVEL_INTRO);
    Frame();
    EXPECT_EQ(Picture(), "surface:level" + std::to_string(c.level) + "intro.jpg");
    Frame({}, 50000);  // reading the card costs nothing
    Press(DIK_RETURN);
    ASSERT_EQ(gameState, STATE_PLAYING);

    ClearRecords();
    const uint32_t firstFrame = fake::Tick();
    Frame();
    EXPECT_EQ(levelStartTick, firstFrame);
    EXPECT_EQ(HudLine("Time: "), "Time: " + std::to_string(levelDuration / 1000));
    EXPECT_TRUE(player.visible);
    EXPECT_TRUE(cessna.enabled);
    EXPECT_EQ(saucer.enabled, c.level == kBossLevel);
    // The game music starts afresh, looping, as at the start of the level in a game.
    bool musicRestarted = false;
    const auto& calls = fake::SoundCalls();
    for (size_t i = 0; i + 1 < calls.size(); ++i) {
      musicRestarted =
          musicRestarted || (calls[i].op == Op::Reset && calls[i].clip == *levelMusic &&
                             calls[i + 1].op == Op::Play && calls[i + 1].flags == DSBPLAY_LOOPING);
    }
    EXPECT_TRUE(musicRestarted);
    EXPECT_TRUE(fake::IsPlaying(*levelMusic));
  }
}

// Return still goes to the title, and R there does nothing.
TEST_F(DeathRetryTest, ReturnStillGoesToTheTitle) {
  StartGame();
  DieAt(2, STATE_LAKE_DEATH, false);
  Press(DIK_RETURN);
  EXPECT_EQ(gameState, STATE_TITLE);
  Press(DIK_R);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(screen, 1);
}

}  // namespace
