// The aircraft: flying, entering from a random side after their respawn count,
// dropping when due (and, for the planes, fully in), turning at the edges, leaving,
// and their share of the level reset.
#include "game/world/aircraft.h"

#include <gtest/gtest.h>

#include "tests/game/play_world.h"

namespace {

// Drives the global aircraft records through the gameplay steps and checks the positions, cells,
// drops and sound restarts that result. A test writes a record's fields directly, runs whole
// frames or a single step, then reads the record and the recorded sound calls back. Time is the
// fake tick, which stands still unless a test sets it, so movement counts in frames while cells
// and drops count in milliseconds. Where chance decides, the test seeds std::srand first, so the
// side or the draw is known.
class AircraftTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    // Many tests stamp their aircraft with this same 10000, so no time has passed when their first
    // frame runs.
    fake::SetTick(10000);
  }

  // The aircraft's part of one gameplay frame, in the frame's order.
  static void Frame() {
    // Flying comes before turning, so an aircraft that reaches its edge turns in that same frame.
    // Entering comes after flying, so a plane stands at its entry position for one frame before it
    // moves.
    Aircraft_Fly();
    Aircraft_Enter();
    Aircraft_Drop();
    Aircraft_Turn();
    Aircraft_Leave();
  }

  // Enabled means it takes part in the level, visible that it is on the screen; dropping needs
  // both.
  static void Enable(Aircraft& a) { a.enabled = a.visible = true; }
};

// Traced: 16 - 1 = 15 turns it and leaves the full speed of 2 even inside the zone, so the next
// flight reaches 17. The speed rule runs after flying, so its 1 px step first shows in the move to
// 18, and the 2 px step set at x 30 shows in the move to 32.
TEST_F(AircraftTest, ChopperTurnsAtX15AndCreepsOutOfTheSlowZone) {
  Enable(chopper);
  chopper.x = 16.0f;
  chopper.facingRight = false;
  chopper.moveX = -1.0f;
  chopper.lastDropTick = 10000;
  chopper.dropInterval = 100000;  // no drops in this test

  Frame();
  EXPECT_FLOAT_EQ(chopper.x, 15.0f);
  EXPECT_TRUE(chopper.facingRight);
  EXPECT_FLOAT_EQ(chopper.moveX, 2.0f);
  EXPECT_EQ(Restarts(chopperSound, DSBPLAY_LOOPING), 1);

  Frame();
  EXPECT_FLOAT_EQ(chopper.x, 17.0f) << "2 px in the frame after the turn";
  for (float want = 18.0f; want <= 30.0f; want += 1.0f) {
    Frame();
    EXPECT_FLOAT_EQ(chopper.x, want) << "1 px per frame inside the zone";
  }
  Frame();
  EXPECT_FLOAT_EQ(chopper.x, 32.0f) << "full speed from x 30";
  EXPECT_EQ(Restarts(chopperSound, DSBPLAY_LOOPING), 1);
}

TEST_F(AircraftTest, ChopperTurnsAtTheRightEdgeToo) {
  Enable(chopper);
  chopper.x = 896.0f;  // in the slow zone: 1 px per frame
  chopper.facingRight = true;
  chopper.dropInterval = 100000;
  chopper.lastDropTick = 10000;
  // The test sets no moveX, so the turning step runs alone first and sets the slow one. At 896 the
  // right end is 896 + 112 = 1008, one short of a turn.
  Aircraft_Turn();
  EXPECT_FLOAT_EQ(chopper.moveX, 1.0f);
  Frame();  // 897 + 112 = 1009: turns
  EXPECT_FLOAT_EQ(chopper.x, 897.0f);
  EXPECT_FALSE(chopper.facingRight);
  EXPECT_FLOAT_EQ(chopper.moveX, -2.0f);
  EXPECT_EQ(Restarts(chopperSound, DSBPLAY_LOOPING), 1);
}

// The speed follows from x and the facing even for a disabled chopper. At x 10 it is past the
// turning point of 15, yet it neither turns nor moves.
TEST_F(AircraftTest, ChopperSpeedRuleRunsWhenItDoesNotFly) {
  chopper.enabled = false;
  chopper.x = 10.0f;
  chopper.facingRight = false;
  Aircraft_Turn();
  EXPECT_FLOAT_EQ(chopper.moveX, -1.0f);
  EXPECT_FLOAT_EQ(chopper.x, 10.0f);
  EXPECT_EQ(CallsOn(chopperSound), 0) << "no turn while it is out of the level";
}

TEST_F(AircraftTest, SaucerTurnsAt906AndShowsItsTurningCellFor80Ms) {
  Enable(saucer);
  saucer.x = 902.0f;
  saucer.moveX = 4.0f;
  saucer.frame = 2;
  // A stamp 5000 ms old: unless the turn stamps the cell anew, the turning cell would be overdue
  // in the very next frame.
  saucer.lastFrameTick = 5000;
  saucer.dropInterval = 100000;
  saucer.lastDropTick = 10000;

  Frame();
  EXPECT_FLOAT_EQ(saucer.x, 906.0f);
  EXPECT_FLOAT_EQ(saucer.moveX, -4.0f);
  EXPECT_EQ(saucer.frame, 1);
  EXPECT_EQ(saucer.lastFrameTick, 10000u);
  EXPECT_EQ(Restarts(saucerSound, DSBPLAY_LOOPING), 1);

  fake::SetTick(10079);
  Frame();
  EXPECT_FLOAT_EQ(saucer.x, 902.0f);
  EXPECT_EQ(saucer.frame, 1) << "79 ms: still turning";
  fake::SetTick(10080);
  Frame();
  EXPECT_EQ(saucer.frame, 0) << "then the moving-left cell";
  EXPECT_EQ(Restarts(saucerSound, DSBPLAY_LOOPING), 1);
}

TEST_F(AircraftTest, PlanesAlternateTwoCellsOnTheirOwnDelays) {
  Enable(cessna);      // 50 ms
  Enable(cargoPlane);  // 80 ms
  cessna.lastFrameTick = cargoPlane.lastFrameTick = 10000;
  cessna.lastDropTick = cargoPlane.lastDropTick = 10000;
  cessna.dropInterval = cargoPlane.dropInterval = 100000;
  // The cessna changes at 10050, 10100 and 10160, being 50, 50 and 60 ms after its last change;
  // 10080 is only 30 ms on. The cargo plane changes at 10080 and 10160, and 10100 is 20 ms too
  // soon.
  const uint32_t ticks[] = {10049, 10050, 10080, 10100, 10160};
  const int32_t cessnaCells[] = {0, 1, 1, 0, 1};
  const int32_t cargoCells[] = {0, 0, 1, 1, 0};
  for (int i = 0; i < 5; i++) {
    fake::SetTick(ticks[i]);
    Aircraft_Fly();
    EXPECT_EQ(cessna.frame, cessnaCells[i]) << ticks[i];
    EXPECT_EQ(cargoPlane.frame, cargoCells[i]) << ticks[i];
  }
}

TEST_F(AircraftTest, OnlyTheCargoPlaneFliesOnWhileOffScreen) {
  cessna.enabled = cargoPlane.enabled = true;
  cessna.visible = cargoPlane.visible = false;
  cessna.respawnCounter = cargoPlane.respawnCounter = 1;
  cessna.x = cargoPlane.x = 1030.0f;
  cessna.moveX = cargoPlane.moveX = 3.0f;
  // Flying alone is run, so no entry can overwrite x.
  Aircraft_Fly();
  EXPECT_FLOAT_EQ(cessna.x, 1030.0f);
  EXPECT_FLOAT_EQ(cargoPlane.x, 1033.0f);
}

TEST_F(AircraftTest, CessnaEnteringFromTheLeftDropsNothingUntilFullyIn) {
  cessna.enabled = true;
  cessna.visible = false;
  // One short of the cessna's count of 60, so it enters in the next frame.
  cessna.respawnCounter = 59;
  cessna.dropInterval = 0;  // as in the first game: due at once
  std::srand(SeedForSide(0));

  Frame();
  EXPECT_TRUE(cessna.visible);
  EXPECT_FLOAT_EQ(cessna.x, -120.0f);
  EXPECT_FLOAT_EQ(cessna.moveX, 2.0f);
  EXPECT_TRUE(cessna.facingRight);
  EXPECT_EQ(cessna.respawnCounter, 0);
  EXPECT_EQ(Restarts(cessnaSound, DSBPLAY_LOOPING), 1);

  // The interval of 0 makes a drop due in each of these frames, so its position alone holds it
  // back. These 59 frames of 2 px take it from -120 to -2.
  for (int frame = 2; frame <= 60; frame++) {
    Frame();
    ASSERT_EQ(cessna.dropIndex, 0) << "x " << cessna.x;
  }
  EXPECT_FLOAT_EQ(cessna.x, -2.0f);
  Frame();
  EXPECT_FLOAT_EQ(cessna.x, 0.0f);
  EXPECT_EQ(cessna.dropIndex, 1) << "drops once its tail is in";
  EXPECT_FLOAT_EQ(cessna.drops[0].x, -48.0f);
  EXPECT_TRUE(cessna.drops[0].active);
}

TEST_F(AircraftTest, PlaneFromTheRightIsFullyInWhenItsTailCrosses1024) {
  cargoPlane.enabled = true;
  cargoPlane.visible = false;
  cargoPlane.respawnCounter = 149;
  std::srand(SeedForSide(1));
  Frame();
  EXPECT_FLOAT_EQ(cargoPlane.x, 1024.0f);
  EXPECT_FLOAT_EQ(cargoPlane.moveX, -3.0f);
  EXPECT_FALSE(cargoPlane.facingRight);
  EXPECT_EQ(Restarts(cargoPlaneSound, DSBPLAY_LOOPING), 1);
  EXPECT_EQ(CallsOn(cessnaSound), 0) << "two clips of one file";
  while (cargoPlane.x > 865.0f) Frame();
  // From 1024, 53 steps of 3 px lead to 865, where the tail is at 865 + 160 = 1025. One more step
  // brings it to 1022, which is also where the drop appears.
  EXPECT_EQ(cargoPlane.dropIndex, 0) << "at 865 the tail is 1 px out";
  Frame();
  EXPECT_FLOAT_EQ(cargoPlane.x, 862.0f);
  EXPECT_EQ(cargoPlane.dropIndex, 1);
  EXPECT_FLOAT_EQ(cargoPlane.drops[0].x, 1022.0f) << "just behind its tail";
}

TEST_F(AircraftTest, PlaneComesBack59FramesAfterTheFrameItLeft) {
  struct Case {
    Aircraft* plane;
    int afterFrames;
  };
  // The leaving frame already sets the counter to 1. For the cessna 58 more frames bring it to 59
  // and the 59th lets it in; the cargo plane does the same with 149.
  for (const Case& c : {Case{&cessna, 59}, Case{&cargoPlane, 149}}) {
    PlayWorld::SetUp();
    Aircraft& a = *c.plane;
    Enable(a);
    a.facingRight = true;
    a.moveX = 2.0f;
    a.x = 1023.0f;
    a.dropInterval = 100000;
    Frame();
    ASSERT_FALSE(a.visible) << "left in this frame";
    EXPECT_EQ(a.respawnCounter, 1);
    int frames = 0;
    // The limit makes a plane that never returns fail the test instead of hanging it.
    while (!a.visible && frames < 1000) {
      Frame();
      frames++;
    }
    EXPECT_EQ(frames, c.afterFrames);
  }
}

TEST_F(AircraftTest, EachAircraftDrawsItsNextIntervalFromItsOwnRange) {
  struct Case {
    Aircraft* aircraft;
    int spread;  // interval = 1000 + 0 .. spread - 1
  };
  const Case cases[] = {{&saucer, 1000}, {&cargoPlane, 3000}, {&chopper, 1000}, {&cessna, 1750}};
  for (const Case& c : cases) {
    PlayWorld::SetUp();
    fake::SetTick(10000);
    Enable(*c.aircraft);
    c.aircraft->x = 400.0f;
    std::srand(77);
    const int draw = std::rand();
    // Seeding again replays the number just drawn, so the interval must come from the first draw
    // in the step. With the cessna's spread of 1750, a draw of 5300 would give 50 + 1000 = 1050
    // ms.
    std::srand(77);
    Aircraft_Drop();
    EXPECT_EQ(c.aircraft->dropIndex, 1);
    EXPECT_EQ(c.aircraft->lastDropTick, 10000u);
    EXPECT_EQ(c.aircraft->dropInterval, static_cast<uint32_t>(draw % c.spread + 1000));
  }
}

TEST_F(AircraftTest, DropIsDueAfterItsIntervalAlsoAcrossTheTickWrap) {
  Enable(chopper);
  chopper.dropInterval = 1000;
  // Six ticks before the 32-bit count wraps to 0, so at 993 the unsigned difference is 999 and at
  // 994 it is 1000, which is due.
  chopper.lastDropTick = 4294967290u;
  fake::SetTick(993);
  Aircraft_Drop();
  EXPECT_EQ(chopper.dropIndex, 0) << "999 ms";
  fake::SetTick(994);
  Aircraft_Drop();
  EXPECT_EQ(chopper.dropIndex, 1);
  EXPECT_EQ(chopper.lastDropTick, 994u);
}

TEST_F(AircraftTest, PlanesWaitingOffScreenDoNotDrop) {
  cessna.enabled = true;
  cessna.visible = false;
  cessna.respawnCounter = 5;
  // Well inside the screen, so its position is not what stops the drop.
  cessna.x = 500.0f;
  Aircraft_Drop();
  EXPECT_EQ(cessna.dropIndex, 0);
  saucer.visible = true;  // shown but not in the level
  Aircraft_Drop();
  EXPECT_EQ(saucer.dropIndex, 0);
}

TEST_F(AircraftTest, LevelResetPlacesEachAtRandomWithItsFirstDirection) {
  fake::SetTick(77777);
  saucer.facingRight = true;  // the saucer shows its way by its cells, not by this
  cessna.facingRight = true;
  chopper.facingRight = cargoPlane.facingRight = false;
  cessna.frame = 1;
  cessna.lastFrameTick = 123;
  cessna.dropInterval = 2222;
  for (Aircraft* a : {&cessna, &chopper, &cargoPlane, &saucer}) a->dropIndex = 7;
  std::srand(5);
  // The order of the draws is part of what is checked: cessna, chopper, cargo plane, saucer.
  // Another order in the reset would give the aircraft each other's numbers.
  const int draws[] = {std::rand(), std::rand(), std::rand(), std::rand()};
  std::srand(5);
  Aircraft_LevelReset();

  struct Want {
    Aircraft* aircraft;
    int span;
    float moveX;
    bool facingRight;
  };
  // A span is the range of x: the chopper's 912 is 1024 less its 112 px, so it lands wholly on the
  // screen, and a draw of 913 puts it at 1.
  const Want wants[] = {{&cessna, 904, -2.0f, false},
                        {&chopper, 912, 2.0f, true},
                        {&cargoPlane, 864, 3.0f, true},
                        {&saucer, 904, -4.0f, true}};
  for (int i = 0; i < 4; i++) {
    const Want& w = wants[i];
    EXPECT_FLOAT_EQ(w.aircraft->x, static_cast<float>(draws[i] % w.span)) << i;
    EXPECT_FLOAT_EQ(w.aircraft->moveX, w.moveX) << i;
    EXPECT_EQ(w.aircraft->facingRight, w.facingRight) << i;
    EXPECT_EQ(w.aircraft->dropIndex, 0) << i;
    EXPECT_EQ(w.aircraft->lastDropTick, 77777u) << i;
  }
  // The reset keeps the cell, its stamp and the drop interval. Only the drop stamp starts anew, so
  // this cessna is next due at 77777 + 2222 = 79999.
  EXPECT_EQ(cessna.frame, 1);
  EXPECT_EQ(cessna.lastFrameTick, 123u);
  EXPECT_EQ(cessna.dropInterval, 2222u);
}

// Placed inside a turning zone, an aircraft heads for the middle and stays on course:
// no turning back and forth at the edge, its sound only on a real turn.
TEST_F(AircraftTest, AircraftPlacedAtAnEdgeTurnsTowardTheMiddleOnce) {
  struct Case {
    Aircraft* aircraft;
    float x;
    float moveX;
    bool facingRight;
    SoundClip** sound;
    int turns;
  };
  // A turn needs an aircraft heading into the edge, not just standing in its zone. The chopper at
  // 0 already faces right and makes none, while at 900 it flies to 902, where 902 + 112 = 1014 is
  // past 1009, and turns.
  const Case cases[] = {
      {&saucer, 0.0f, -4.0f, false, &saucerSound, 1},    // moving into the left edge
      {&saucer, 904.0f, -4.0f, false, &saucerSound, 0},  // at the right edge, already leaving
      {&chopper, 0.0f, 2.0f, true, &chopperSound, 0},    // facing right at the left edge
      {&chopper, 13.0f, 2.0f, true, &chopperSound, 0},
      {&chopper, 900.0f, 2.0f, true, &chopperSound, 1},  // into the right edge
      {&chopper, 911.0f, 2.0f, true, &chopperSound, 1},
  };
  for (const Case& c : cases) {
    PlayWorld::SetUp();
    fake::SetTick(10000);
    Aircraft& a = *c.aircraft;
    Enable(a);
    a.x = c.x;
    a.moveX = c.moveX;
    a.facingRight = c.facingRight;
    a.dropInterval = 1000000;
    a.lastDropTick = 10000;
    float last = a.x;
    float lastStep = 0.0f;
    int reversals = 0;
    for (int frame = 0; frame < 40; frame++) {
      Frame();
      const float step = a.x - last;
      // Two steps of opposite sign have a negative product. The first step meets a lastStep of 0
      // and so never counts, and a frame without movement keeps the earlier direction for the next
      // comparison.
      if (step * lastStep < 0.0f) reversals++;
      if (step != 0.0f) lastStep = step;
      last = a.x;
    }
    EXPECT_EQ(Restarts(*c.sound, DSBPLAY_LOOPING), c.turns) << "x " << c.x;
    EXPECT_LE(reversals, 1) << "x " << c.x;
    EXPECT_GT(a.x, 20.0f) << "left the edge: x " << c.x;
    EXPECT_LT(a.x + a.width, 1004.0f) << "left the edge: x " << c.x;
  }
}

}  // namespace
