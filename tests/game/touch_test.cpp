// Play by touch on the test machine: a finger held low on either side walks Zib that
// way, a finger coming down on the sky throws, and one on the corner button pauses
// and plays on. The zones are the game's own; the points are picked inside them.
#include "game/world/touch_zones.h"
#include "tests/game/running_game.h"

namespace {

struct Point {
  int32_t x;
  int32_t y;
};

Point Middle(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class TouchTest : public RunningGame {
 protected:
  void SetUp() override {
    RunningGame::SetUp();
    StartGame();
    ToPlay(1);
    Frame();  // the clock starts
  }
  void TearDown() override {
    for (int finger = 0; finger < kTouchPoints; ++finger) fake::SetTouch(finger, 0, 0, false);
    RunningGame::TearDown();
  }
  static void Touch(int finger, Point p, bool down) { fake::SetTouch(finger, p.x, p.y, down); }
  int ActiveCones() const {
    int n = 0;
    for (const Pinecone& cone : pinecones) n += cone.active;
    return n;
  }
};

TEST_F(TouchTest, AFingerHeldLowWalksZibTowardsItsSide) {
  struct Case {
    const char* name;
    RECT zone;
    float direction;
  };
  const Case cases[] = {{"lower left", kTouchWalkLeft, -1.0f},
                        {"lower right", kTouchWalkRight, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.x = kScreenWidth / 2;
    const float before = player.x;
    Touch(0, Middle(c.zone), true);
    for (int frame = 0; frame < 10; ++frame) Frame();
    EXPECT_EQ((player.x - before) * c.direction, 10.0f * static_cast<float>(player.speed));
    EXPECT_EQ(player.facingRight, c.direction > 0);
    Touch(0, Middle(c.zone), false);
    Frame();
    const float stopped = player.x;
    Frame();
    EXPECT_EQ(player.x, stopped) << "a lifted finger walks no more";
  }
}

TEST_F(TouchTest, ATapOnTheSkyThrowsOnceAndAHeldFingerNoMore) {
  const Point sky = {kScreenWidth / 3, kTouchSky.bottom / 2};
  Touch(1, sky, true);
  Touch(1, sky, false);  // lifted before the frame: the tap still counts
  Frame();
  EXPECT_EQ(ActiveCones(), 1);
  Touch(1, sky, true);
  for (int frame = 0; frame < 3; ++frame) Frame();
  EXPECT_EQ(ActiveCones(), 2) << "a finger resting on the sky throws once";
  // While one finger walks, another throws.
  Touch(1, sky, false);
  Touch(0, Middle(kTouchWalkRight), true);
  Frame();
  const float x = player.x;
  Touch(2, sky, true);
  Frame();
  EXPECT_EQ(ActiveCones(), 3);
  EXPECT_GT(player.x, x);
  // A finger sliding up from a walk into the sky throws nothing.
  Touch(2, sky, false);
  Touch(0, sky, true);
  Frame();
  EXPECT_EQ(ActiveCones(), 3);
}

TEST_F(TouchTest, TheCornerButtonPausesAndPlaysOnButTheSkyBesideItThrowsNothing) {
  const Point button = Middle(kTouchPause);
  Touch(0, button, true);
  Frame();
  EXPECT_TRUE(gamePaused);
  EXPECT_EQ(ActiveCones(), 0) << "the button lies in the sky, yet throws nothing";
  Touch(0, button, false);
  Frame();
  Touch(0, Middle(kTouchWalkRight), true);
  const float x = player.x;
  Frame();
  EXPECT_TRUE(gamePaused);
  EXPECT_EQ(player.x, x) << "nothing walks while paused";
  Touch(0, Middle(kTouchWalkRight), false);
  Frame();
  Touch(0, button, true);
  Frame();
  EXPECT_FALSE(gamePaused);
  EXPECT_EQ(LastDeviceUsed(), PlayerDevice::Touch);
}

}  // namespace
