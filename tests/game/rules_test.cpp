// The shared sprite rules: the clamp, overlap in whole pixels, the ground line,
// damage by distance and the trash drop with its ring.
#include <gtest/gtest.h>

#include "game/world/damage.h"
#include "game/world/geometry.h"
#include "game/world/trash.h"
#include "tests/game/play_world.h"

namespace {

class RulesTest : public PlayWorld {
 protected:
  void SetUp() override { PlayWorld::SetUp(); }
};

TEST_F(RulesTest, ClampKeepsARecordOnScreen) {
  struct Case {
    float x, y;
    int32_t width, height;
    float wantX, wantY;
  };
  const Case cases[] = {
      {-3.5f, 625.0f, 72, 128, 0.0f, 625.0f},     // off the left edge
      {960.0f, 625.0f, 72, 128, 952.0f, 625.0f},  // off the right edge
      {952.0f, 625.0f, 72, 128, 952.0f, 625.0f},  // exactly at the right edge
      {500.0f, 625.0f, 72, 128, 500.0f, 625.0f},
      {0.0f, -2.0f, 72, 128, 0.0f, 0.0f},        // above the top
      {10.0f, 700.0f, 72, 128, 10.0f, 640.0f},   // below the bottom
      {10.0f, 5.0f, 1100, 800, -76.0f, -32.0f},  // larger than the screen: right and bottom win
  };
  for (const Case& c : cases) {
    Player p{};
    p.x = c.x;
    p.y = c.y;
    p.width = c.width;
    p.height = c.height;
    ClampToScreen(p);
    EXPECT_FLOAT_EQ(p.x, c.wantX) << "x " << c.x << " width " << c.width;
    EXPECT_FLOAT_EQ(p.y, c.wantY) << "y " << c.y << " height " << c.height;
  }
  // Any record with the four leading fields will do.
  Aircraft a{};
  a.x = 1000.0f;
  a.width = 120;
  a.height = 72;
  ClampToScreen(a);
  EXPECT_FLOAT_EQ(a.x, 904.0f);
}

TEST_F(RulesTest, CollisionIsOverlapOfWholePixels) {
  struct Case {
    float ax, aw, bx, bw;
    bool want;
  };
  const Case cases[] = {
      {0.0f, 24, 24.0f, 24, false},  // touching edges
      {0.0f, 24, 23.0f, 24, true},
      {23.9f, 24, 46.0f, 10, true},    // 23.9 + 24 covers pixels 23..46
      {23.9f, 24, 47.0f, 10, false},   // right edge 47 is exclusive
      {10.0f, 0, 0.0f, 50, false},     // no area: meets nothing
      {-0.5f, 1, -3.0f, 10, false},    // truncated toward zero: 0..0 is empty
      {-30.5f, 24, -10.0f, 24, true},  // left -30, right -6
  };
  for (const Case& c : cases) {
    Sprite a{};
    a.x = c.ax;
    a.width = static_cast<int32_t>(c.aw);
    a.height = 46;
    TrashItem b{};
    b.x = c.bx;
    b.width = static_cast<int32_t>(c.bw);
    b.height = 46;
    EXPECT_EQ(Collision(a, b), c.want) << c.ax << "+" << c.aw << " vs " << c.bx << "+" << c.bw;
    EXPECT_EQ(Collision(b, a), c.want) << "the order does not matter";
  }
  // Along y the same rule: one above the other, touching, does not collide.
  Sprite top{};
  top.y = 100.0f;
  top.width = 24;
  top.height = 46;
  Sprite below = top;
  below.y = 146.0f;
  EXPECT_FALSE(Collision(top, below));
  below.y = 145.9f;
  EXPECT_TRUE(Collision(top, below));
}

TEST_F(RulesTest, GroundLineAndDamageByDistance) {
  EXPECT_FALSE(HitsGround(737));
  EXPECT_TRUE(HitsGround(738));
  EXPECT_FALSE(HitsGround(-5));

  struct Case {
    int32_t a, b, want;
  };
  const Case cases[] = {{500, 500, 224}, {500, 611, 2},  {611, 500, 2},
                        {500, 612, 0},   {500, 600, 24}, {0, 5000, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProximityDamage(c.a, c.b, 112), c.want) << c.a << " " << c.b;
  }
}

TEST_F(RulesTest, FireTrashPlacesEachKindAtItsAircraft) {
  fake::SetTick(4321);
  saucer.x = 400.0f;
  saucer.moveX = -4.0f;
  FireTrash(saucer, kBananaPeel);
  const TrashItem& peel = saucer.drops[0];
  EXPECT_FLOAT_EQ(peel.x, 460.0f);
  EXPECT_FLOAT_EQ(peel.y, 112.0f);
  EXPECT_FLOAT_EQ(peel.moveX, -4.0f * 0.2f);
  EXPECT_FLOAT_EQ(peel.moveY, 3.0f) << "each kind keeps its own fall";
  EXPECT_TRUE(peel.active);
  EXPECT_EQ(saucer.dropIndex, 1);
  EXPECT_EQ(saucer.lastDropTick, 4321u);

  chopper.x = 101.5f;  // the half width is whole: 56
  FireTrash(chopper, kSodaCan);
  EXPECT_FLOAT_EQ(chopper.drops[0].x, 157.5f);
  EXPECT_FLOAT_EQ(chopper.drops[0].y, 80.0f);

  // The planes drop from the tail: left of a plane flying right, right of one flying left.
  cessna.x = 300.0f;
  cessna.facingRight = true;
  FireTrash(cessna, kSneaker);
  EXPECT_FLOAT_EQ(cessna.drops[0].x, 252.0f);
  cessna.facingRight = false;
  FireTrash(cessna, kSneaker);
  EXPECT_FLOAT_EQ(cessna.drops[1].x, 420.0f);
  EXPECT_FLOAT_EQ(cessna.drops[1].y, 72.0f);

  cargoPlane.x = 200.0f;
  cargoPlane.moveX = -3.0f;
  cargoPlane.facingRight = false;
  FireTrash(cargoPlane, kDeadFish);
  EXPECT_FLOAT_EQ(cargoPlane.drops[0].x, 360.0f);
  EXPECT_FLOAT_EQ(cargoPlane.drops[0].y, 72.0f);
  EXPECT_FLOAT_EQ(cargoPlane.drops[0].moveX, -3.0f * 0.2f);
}

TEST_F(RulesTest, FireTrashRingTakesASlotWhateverItHolds) {
  for (int i = 0; i < 15; i++) {
    cessna.x = 100.0f + i;
    FireTrash(cessna, kSneaker);
  }
  EXPECT_EQ(cessna.dropIndex, 0);
  for (int i = 0; i < 15; i++) {
    EXPECT_TRUE(cessna.drops[i].active);
    EXPECT_FLOAT_EQ(cessna.drops[i].x, 220.0f + i) << "slot " << i << " used once, in turn";
  }
  cessna.drops[0].y = 500.0f;  // still falling
  cessna.x = 600.0f;
  FireTrash(cessna, kSneaker);
  EXPECT_FLOAT_EQ(cessna.drops[0].x, 720.0f);
  EXPECT_FLOAT_EQ(cessna.drops[0].y, 72.0f) << "jumps back to the plane";
  EXPECT_EQ(cessna.dropIndex, 1);
}

TEST_F(RulesTest, UnknownTrashKindIsLoggedAndTheRestStillHappens) {
  for (int32_t kind : {0, 5}) {
    PlayWorld::SetUp();
    fake::SetTick(900);
    chopper.dropIndex = 14;
    chopper.moveX = 2.0f;
    LogCapture log;
    FireTrash(chopper, kind);
    EXPECT_EQ(log.Text(), "Incorrect trash firing call\n") << "kind " << kind;
    const TrashItem& item = chopper.drops[14];
    EXPECT_FLOAT_EQ(item.x, 700.0f) << "position left as it was";
    EXPECT_FLOAT_EQ(item.y, 0.0f);
    EXPECT_TRUE(item.active);
    EXPECT_FLOAT_EQ(item.moveX, 0.4f);
    EXPECT_EQ(chopper.dropIndex, 0);
    EXPECT_EQ(chopper.lastDropTick, 900u);
  }
}

}  // namespace
