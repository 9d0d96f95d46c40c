// Pinecones against trash and ground, trash against the sides and the ground, the
// explosions, and the lake.
#include "game/world/pieces.h"

#include <gtest/gtest.h>

#include "game/world/trash.h"
#include "tests/game/play_world.h"

namespace {

// Places pinecones, trash and explosions by hand in a freshly started world, runs single steps of
// play on them and reads the outcome from the game's own globals. The helpers write straight into
// pool slots, so no throw or drop is needed and the ring indices stay where they are. Hitting,
// landing and animating are separate steps; where their order matters, RunPlaySteps takes it from
// the frame's table, while a direct call runs just that one step. A test that calls
// PlayWorld::SetUp again gets a new world and must set the tick itself if it checks a stamp.
class PiecesTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    // With a tick other than 0, an explosion's stamp can be told from one that was never written.
    fake::SetTick(20000);
  }

  static Pinecone& Cone(int slot, float x, float y) {
    Pinecone& cone = pinecones[slot];
    cone.x = x;
    cone.y = y;
    cone.moveY = 3.0f;
    cone.active = true;
    return cone;
  }

  // Only position and state are set. The speeds stay as Game_Init left them, so a cessna's item
  // falls 2 px a frame and a saucer's 3.
  static TrashItem& Item(Aircraft& owner, int slot, float x, float y) {
    TrashItem& item = owner.drops[slot];
    item.x = x;
    item.y = y;
    item.active = true;
    return item;
  }

  // Counts slots, not hits: a slot reused while still active counts once.
  static int ActiveSmallExplosions() {
    int count = 0;
    for (const Explosion& boom : smallExplosions) count += boom.active;
    return count;
  }
};

// One pinecone overlaps two items from different aircraft. It must go on testing items after its
// first hit, so both vanish and each gets its own explosion and sound.
TEST_F(PiecesTest, APineconeTakesEveryItemItTouches) {
  Pinecone& cone = Cone(4, 300.0f, 400.0f);
  TrashItem& peel = Item(saucer, 2, 290.0f, 380.0f);
  TrashItem& can = Item(chopper, 0, 310.0f, 420.0f);
  TrashItem& far = Item(cessna, 0, 600.0f, 400.0f);
  Pinecones_HitTrash();
  EXPECT_FALSE(cone.active);
  EXPECT_FALSE(peel.active);
  EXPECT_FALSE(can.active);
  EXPECT_TRUE(far.active);
  EXPECT_EQ(ActiveSmallExplosions(), 2);
  EXPECT_EQ(smallExplosionIndex, 2);
  EXPECT_EQ(Restarts(trashHitSound), 2);

  // Item 0 of every pool comes before item 1 of any: the can is hit first.
  const Explosion& first = smallExplosions[0];
  EXPECT_FLOAT_EQ(first.x, 300.0f + 12 - 36) << "centred on the pinecone";
  EXPECT_FLOAT_EQ(first.y, 420.0f + 24 - 36) << "centred on the can";
  EXPECT_EQ(first.frame, 0);
  EXPECT_EQ(first.lastFrameTick, 20000u);
  EXPECT_FLOAT_EQ(smallExplosions[1].y, 380.0f + 24 - 36) << "then the peel";
}

// Both pinecones overlap the fish, but slot 3 is tried first and switches it off, so slot 7 finds
// nothing left to hit.
TEST_F(PiecesTest, TheLowerSlotWinsAnItemTwoPineconesTouch) {
  Pinecone& low = Cone(3, 300.0f, 400.0f);
  Pinecone& high = Cone(7, 305.0f, 402.0f);
  TrashItem& fish = Item(cargoPlane, 5, 295.0f, 390.0f);
  Pinecones_HitTrash();
  EXPECT_FALSE(fish.active);
  EXPECT_FALSE(low.active);
  EXPECT_TRUE(high.active) << "flies on";
  EXPECT_EQ(ActiveSmallExplosions(), 1);
}

TEST_F(PiecesTest, AHitInTheFrameAnItemWouldLandSparesTheLake) {
  TrashItem& sneaker = Item(cessna, 0, 500.0f, 689.0f);  // bottom at 737
  Pinecone& cone = Cone(0, 510.0f, 700.0f);
  cone.moveY = 10.0f;
  // The cone reaches 710.2 and the sneaker's bottom 739, where it would land.
  RunPlaySteps({Pinecones_Fly, Trash_Fall, Pinecones_HitTrash, Pinecones_Land, Trash_Land});
  EXPECT_FALSE(sneaker.active);
  EXPECT_EQ(lakeHealth, 10);
  EXPECT_EQ(ActiveSmallExplosions(), 1);

  // A pinecone that hits does not also land in that frame.
  PlayWorld::SetUp();
  // The item only has to touch the pinecone, which at 745 is already past the ground line and
  // would explode and hurt Zib if it were still active.
  Item(chopper, 1, 500.0f, 730.0f);
  Cone(0, 510.0f, 745.0f);
  RunPlaySteps({Pinecones_HitTrash, Pinecones_Land});
  EXPECT_FALSE(bigExplosions[0].active);
  EXPECT_EQ(player.health, 1000);
  EXPECT_EQ(CallsOn(groundHitSound), 0);
}

TEST_F(PiecesTest, LandingPineconeExplodesAndHurtsZibByDistance) {
  struct Case {
    float distance;  // from Zib's centre line
    int32_t damage;
  };
  // Damage is 224 less 2 for each pixel between the centres, on either side: 100 px gives 224 -
  // 200 = 24, 111 px gives 2, and from 112 px on there is none and no hit sound.
  const Case cases[] = {{0.0f, 224}, {100.0f, 24}, {-100.0f, 24},
                        {111.0f, 2}, {112.0f, 0},  {300.0f, 0}};
  for (const Case& c : cases) {
    PlayWorld::SetUp();
    fake::SetTick(20000);
    player.x = 400.0f;  // centre 436
    // A pinecone is 24 px wide, so its left edge lies 12 px left of the wanted centre.
    Pinecone& cone = Cone(9, 436.0f + c.distance - 12.0f, 738.0f);
    // The last of the 20 slots, so this one landing also shows the index going back to 0.
    bigExplosionIndex = 19;
    Pinecones_Land();
    EXPECT_FALSE(cone.active);
    EXPECT_EQ(player.health, 1000 - c.damage) << c.distance;
    EXPECT_EQ(Restarts(zibHitSound), c.damage >= 1 ? 1 : 0) << c.distance;
    EXPECT_EQ(Restarts(groundHitSound), 1) << c.distance;
    const Explosion& boom = bigExplosions[19];
    EXPECT_TRUE(boom.active);
    EXPECT_FLOAT_EQ(boom.x, cone.x - 100.0f);
    EXPECT_FLOAT_EQ(boom.y, 649.0f);
    EXPECT_EQ(boom.lastFrameTick, 20000u);
    EXPECT_EQ(bigExplosionIndex, 0) << "the ring wraps";
  }
}

TEST_F(PiecesTest, APineconeLandsByItsTopEdge) {
  Pinecone& cone = Cone(0, 100.0f, 737.9f);
  Pinecones_Land();
  EXPECT_TRUE(cone.active) << "737.9 is pixel 737: not past the ground line";
  cone.y = 738.0f;
  Pinecones_Land();
  EXPECT_FALSE(cone.active);
}

TEST_F(PiecesTest, TrashStopsAtTheSidesAndCostsTheLakeOnTheGround) {
  // Dead fish from a cargo plane flying left drifts left, then falls straight at x 0.
  TrashItem& fish = Item(cargoPlane, 0, 3.0f, 72.0f);
  // From x 3 at 0.6 px a frame the fish is at 2.4, 1.8, 1.2, 0.6 and about 0 after five frames.
  // The sixth would take it past the side, so it is held at exactly 0 and its sideways speed is
  // cleared; the fall of 2 px goes on.
  fish.moveX = -3.0f * 0.2f;
  std::vector<float> xs;
  for (int frame = 0; frame < 8; frame++) {
    RunPlaySteps({Trash_Fall, Trash_Land});
    xs.push_back(fish.x);
  }
  EXPECT_NEAR(xs[0], 2.4f, 1e-5f);
  EXPECT_NEAR(xs[4], 0.0f, 1e-5f);
  EXPECT_FLOAT_EQ(xs[5], 0.0f);
  EXPECT_FLOAT_EQ(xs[7], 0.0f);
  EXPECT_FLOAT_EQ(fish.moveX, 0.0f);
  EXPECT_FLOAT_EQ(fish.y, 72.0f + 8 * 2.0f);

  // Trash_Fall does not run here, so the move from 962 to 960 is the side limit alone: 1024 - 64.
  TrashItem& peel = Item(saucer, 0, 962.0f, 100.0f);  // 962 + 64 = 1026
  peel.moveX = 0.8f;
  Trash_Land();
  EXPECT_FLOAT_EQ(peel.x, 960.0f);
  EXPECT_FLOAT_EQ(peel.moveX, 0.0f);

  // The bottom edge past the ground line lands it.
  TrashItem& can = Item(chopper, 0, 200.0f, 689.9f);  // bottom 737.9
  Trash_Land();
  EXPECT_TRUE(can.active);
  can.y = 690.0f;
  Trash_Land();
  EXPECT_FALSE(can.active);
  EXPECT_EQ(lakeHealth, 9);
}

// Each kind keeps the fall the game gave it at start-up, however often it is dropped.
TEST_F(PiecesTest, EachKindOfTrashFallsAtItsOwnSteadySpeed) {
  struct Case {
    Aircraft* aircraft;
    int32_t kind;
    float fall;  // px per frame
  };
  const Case cases[] = {{&saucer, kBananaPeel, 3.0f},
                        {&cargoPlane, kDeadFish, 2.0f},
                        {&chopper, kSodaCan, 3.0f},
                        {&cessna, kSneaker, 2.0f}};
  for (const Case& c : cases) {
    c.aircraft->x = 400.0f;
    FireTrash(*c.aircraft, c.kind);
    const TrashItem& item = c.aircraft->drops[0];
    // Read after the drop, so the check does not depend on where the aircraft releases its item.
    const float start = item.y;
    for (int frame = 0; frame < 10; frame++) Trash_Fall();
    EXPECT_FLOAT_EQ(item.y, start + 10 * c.fall)
        << "drops of aircraft at height " << c.aircraft->height;
  }
}

// Each landing takes one point with no floor at 0, so code that looks for a dead lake has to
// expect negative values too.
TEST_F(PiecesTest, TwoItemsLandingTogetherCanTakeTheLakeBelowZero) {
  lakeHealth = 1;
  Item(cessna, 3, 100.0f, 700.0f);
  Item(saucer, 14, 600.0f, 700.0f);
  Trash_Land();
  EXPECT_EQ(lakeHealth, -1);
}

TEST_F(PiecesTest, ExplosionShowsTwoCellsOf50MsAcrossTheTickWrap) {
  Explosion& boom = bigExplosions[5];
  boom.active = true;
  boom.frame = 0;
  // This is 16 ms before the 32-bit tick wraps, so tick 29 is 16 + 29 = 45 ms later. The elapsed
  // time comes out right only with unsigned subtraction.
  boom.lastFrameTick = 4294967280u;
  Explosion& small = smallExplosions[0];
  small.active = true;
  small.lastFrameTick = 4294967280u;

  fake::SetTick(29);  // 45 ms later
  Explosions_Animate();
  EXPECT_EQ(boom.frame, 0);
  fake::SetTick(34);  // 50 ms
  Explosions_Animate();
  EXPECT_EQ(boom.frame, 1);
  EXPECT_EQ(boom.lastFrameTick, 34u);
  EXPECT_EQ(small.frame, 1);
  // The second cell is timed from its own stamp of 34: 49 ms at tick 83, and 50 ms at 84, when the
  // explosion ends.
  fake::SetTick(83);
  Explosions_Animate();
  EXPECT_TRUE(boom.active);
  fake::SetTick(84);
  Explosions_Animate();
  EXPECT_FALSE(boom.active);
  EXPECT_FALSE(small.active);
}

TEST_F(PiecesTest, MoreThan20HitsReuseTheOldestSmallExplosion) {
  for (int i = 0; i < 21; i++) {
    Cone(i, 20.0f + 40.0f * i, 300.0f);
    // Slots 0 to 5 come round again after 15 hits; they are free by then, because each round's hit
    // switches its item off.
    Item(chopper, i % 15, 20.0f + 40.0f * i, 300.0f);
    Pinecones_HitTrash();
  }
  EXPECT_EQ(smallExplosionIndex, 1);
  // Slot 0 now holds the 21st hit, made at x 820, in place of the first one at 20.
  EXPECT_FLOAT_EQ(smallExplosions[0].x, 20.0f + 40.0f * 20 + 12 - 36);
}

TEST_F(PiecesTest, IdlePineconesAndTrashMoveOnButTakeNoPart) {
  Pinecone& idle = pinecones[10];
  idle.x = 300.0f;
  idle.y = 800.0f;
  idle.moveY = 5.0f;
  Pinecones_Fly();
  // Flying adds 0.2 to the speed before moving, also for an inactive pinecone: 800 + 5.2.
  EXPECT_FLOAT_EQ(idle.y, 805.2f);
  Pinecones_Land();
  EXPECT_FALSE(bigExplosions[0].active) << "an idle pinecone never lands";
  TrashItem& idleItem = saucer.drops[3];
  idleItem.y = 800.0f;
  Trash_Fall();
  EXPECT_FLOAT_EQ(idleItem.y, 803.0f);
  Trash_Land();
  EXPECT_EQ(lakeHealth, 10);
}

}  // namespace
