// The finale on the gentler difficulties: the saucer hit by pinecones, brought down
// with the level won at once and its bonus in the tally, and left alone on Classic; and
// the marks on the ground where Zib's pinecones will land.
#include "game/world/saucer_fight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/level.h"
#include "game/render/render.h"
#include "game/world/difficulty.h"
#include "game/world/geometry.h"
#include "game/world/score.h"
#include "tests/game/play_world.h"

namespace {

// Puts pinecones in the saucer's way or in the air, runs single play steps or whole frames, and
// reads the result back from the world's globals and the recorded draws. BossLevel has to come
// before ConeUnderSaucer, which places a cone by the saucer's position. Health is read only after
// BossLevel, whose level reset sets it for the chosen difficulty. Tests that go through several
// difficulties call SetUp again for each one, so that no case starts from the world the last one
// left.
constexpr uint32_t kStart = 20000;

class SaucerFightTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    fake::SetTick(kStart);
  }
  // Runs after a failed ASSERT too, so the difficulty a test chose does not stay behind it.
  void TearDown() override { difficulty = kClassic; }

  // Level 5 of `which` under way: the saucer alone in the sky, its drops held off.
  void BossLevel(Difficulty which) {
    // The difficulty must stand before SaucerFight_LevelReset, since the saucer's health follows
    // from it: 0 on Classic, more than 1 on the other two.
    difficulty = which;
    level = kBossLevel;
    gameState = STATE_PLAYING;
    SaucerFight_LevelReset();
    saucer.enabled = saucer.visible = true;
    saucer.x = 400.0f;
    saucer.moveX = 0.0f;
    saucer.lastDropTick = kStart;
    // With the last drop set to now, the next one is 2^30 ms away, so no trash gets in the way of
    // a test's cones.
    saucer.dropInterval = 1u << 30;
    levelStartTick = kStart;
    levelClockPending = false;
    levelDuration = 35000;
    Score_NewGame();
  }

  // A pinecone rising into the saucer's underside, across its middle.
  static Pinecone& ConeUnderSaucer(int slot) {
    Pinecone& cone = pinecones[slot];
    cone.x = saucer.x + static_cast<float>(saucer.width - cone.width) / 2.0f;
    // The cone's top edge starts 10 pixels inside the saucer's bottom edge and it moves up 5 a
    // frame, so the two overlap whether or not the cone flies before the hit is checked.
    cone.y = saucer.y + static_cast<float>(saucer.height) - 10.0f;
    cone.moveY = -5.0f;
    cone.active = true;
    return cone;
  }

  static int ActiveBigExplosions() {
    int count = 0;
    for (const Explosion& boom : bigExplosions) count += boom.active;
    return count;
  }
};

TEST_F(SaucerFightTest, APineconeHurtsTheSaucerOnlyWhereItCanBeFought) {
  struct Case {
    Difficulty which;
    bool fought;
  };
  for (const Case c : {Case{kRelaxed, true}, Case{kNormal, true}, Case{kClassic, false}}) {
    SetUp();
    BossLevel(c.which);
    const std::string name = BalanceOf(c.which).name;
    const int32_t full = saucerHealth;
    Pinecone& cone = ConeUnderSaucer(3);
    // Only the hit step runs: nothing flies or lands, so a cone gone inactive can only have been
    // spent on the saucer.
    RunPlaySteps({Pinecones_HitSaucer});
    if (c.fought) {
      // With a health of 1 this hit would already bring the saucer down, and the checks for a
      // saucer still visible would fail.
      ASSERT_GT(full, 1) << name;
      EXPECT_EQ(saucerHealth, full - 1) << name;
      EXPECT_FALSE(cone.active) << name << ": spent on the saucer";
      EXPECT_TRUE(saucerHitShown) << name;
      EXPECT_EQ(saucerHitTick, kStart) << name;
      EXPECT_EQ(Restarts(hitSound), 1) << name;
      EXPECT_TRUE(saucer.visible) << name;
    } else {
      EXPECT_EQ(full, 0) << name;
      EXPECT_TRUE(cone.active) << name << ": passes the saucer by";
      EXPECT_FALSE(saucerHitShown) << name;
      EXPECT_EQ(Restarts(hitSound), 0) << name;
    }
    EXPECT_FALSE(saucerDowned) << name;
  }
}

TEST_F(SaucerFightTest, ItsHealthsWorthOfHitsBringsItDownAndWinsTheLevelWithTheBonus) {
  BossLevel(kNormal);
  const int32_t full = saucerHealth;
  ASSERT_GT(full, 1);
  uint32_t lastPace = SaucerDropPace();
  EXPECT_EQ(lastPace, 100u) << "at full health it drops as the table says";
  // Stops one hit short of the end. With a health of 3, hits 1 and 2 leave 2 and 1, and the cone
  // in slot 0 below is the last. Each hit uses the slot of its own number, so the health must not
  // exceed the pinecone pool.
  for (int32_t hit = 1; hit < full; ++hit) {
    ConeUnderSaucer(hit);
    PlayFrame();
    ASSERT_EQ(gameState, STATE_PLAYING) << "hit " << hit << " of " << full;
    EXPECT_EQ(saucerHealth, full - hit);
    EXPECT_GT(SaucerDropPace(), lastPace) << "it drops faster as its health falls";
    lastPace = SaucerDropPace();
  }
  const int32_t scoreBefore = gameScore;
  ConeUnderSaucer(0);
  ClearLog();
  PlayFrame();
  EXPECT_EQ(gameState, STATE_LEVEL_TALLY) << "won at once, with time still to play";
  EXPECT_TRUE(saucerDowned);
  EXPECT_EQ(saucerHealth, 0);
  EXPECT_FALSE(saucer.visible);
  EXPECT_FALSE(saucer.enabled);
  EXPECT_GE(ActiveBigExplosions(), 3) << "more than any ground blast";
  EXPECT_EQ(levelTally.saucerBonus, kSaucerBonus);
  // The level's bonus may hold more than the saucer's share, so this is a lower bound; the next
  // check ties the score's whole rise in this frame to that bonus.
  EXPECT_GE(levelTally.bonus, kSaucerBonus);
  EXPECT_EQ(gameScore - scoreBefore, levelTally.bonus);
  EXPECT_EQ(Log().find("wintime"), std::string::npos) << "no clock line: the time was not up";

  // The tally gives the saucer's bonus a line of its own, above the level's whole bonus.
  fake::ClearDraws();
  Render_Frame();
  // These point into the recorded draws, so nothing may be drawn or cleared until the last check
  // on them.
  const fake::DrawCall* saucerLine = nullptr;
  const fake::DrawCall* bonusLine = nullptr;
  for (const fake::DrawCall& call : fake::Draws()) {
    if (call.kind != fake::DrawCall::Text) continue;
    if (call.name.find("Saucer") == 0) saucerLine = &call;
    if (call.name.find("Bonus: ") == 0) bonusLine = &call;
  }
  ASSERT_NE(saucerLine, nullptr);
  ASSERT_NE(bonusLine, nullptr);
  EXPECT_NE(saucerLine->name.find(std::to_string(kSaucerBonus)), std::string::npos)
      << saucerLine->name;
  EXPECT_LT(saucerLine->rect.top, bonusLine->rect.top);
}

// The mark drawn while a pinecone flies stands where its flight, played out frame by
// frame, brings it down: the centre of its ground blast.
TEST_F(SaucerFightTest, TheLandingMarkStandsWhereThePineconeComesDown) {
  struct Case {
    Difficulty which;
    bool marked;
  };
  for (const Case c : {Case{kRelaxed, true}, Case{kNormal, true}, Case{kClassic, false}}) {
    SetUp();
    difficulty = c.which;
    const std::string name = BalanceOf(c.which).name;
    Pinecone& cone = pinecones[0];
    cone.x = 333.0f;
    cone.y = 625.0f;
    cone.moveY = kPinecone.throwMoveY;
    cone.moveX = 0.0f;
    cone.active = true;
    // Flying without the landing step brings the cone partway along its path, so the mark is
    // worked out from mid-flight and not from the throw.
    for (int frame = 0; frame < 20; ++frame) RunPlaySteps({Pinecones_Fly});

    fake::ClearDraws();
    Render_Frame();
    std::vector<RECT> marks;
    for (const fake::DrawCall& call : fake::Draws()) {
      // Marks are told from other fills by place alone: y grows downward, so a top edge greater
      // than kGroundLine lies below that line.
      if (call.kind == fake::DrawCall::Fill && call.rect.top > kGroundLine) {
        marks.push_back(call.rect);
      }
    }

    // The limit of 1000 frames keeps a cone that never lands from hanging the test; the ASSERT
    // after the loop then reports it.
    int frames = 0;
    while (cone.active && frames++ < 1000) RunPlaySteps({Pinecones_Fly, Pinecones_Land});
    ASSERT_FALSE(cone.active) << name;
    // The ring index names the next slot to fill, so the newest blast is one behind it. Adding
    // kExplosionCount first keeps the sum from going negative: index 0 gives the last slot,
    // kExplosionCount - 1.
    const Explosion& blast =
        bigExplosions[(bigExplosionIndex + kExplosionCount - 1) % kExplosionCount];
    const float landed = blast.x + static_cast<float>(blast.width) / 2.0f;
    if (!c.marked) {
      EXPECT_TRUE(marks.empty()) << name;
      continue;
    }
    ASSERT_EQ(marks.size(), 1u) << name;
    // The mark is a rectangle of whole pixels while the blast's centre is a float, hence the
    // tolerance of one pixel.
    EXPECT_NEAR((marks[0].left + marks[0].right) / 2.0f, landed, 1.0f) << name;
  }
}

}  // namespace
