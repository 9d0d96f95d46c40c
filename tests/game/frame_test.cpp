// The frame driver on the fake machine: the key latches and the quit key over whole
// frames, an unknown state, and the 15 ms floor of a frame, also across the tick wrap.
// Escape on the other screens is the screens' own (screens and pause tests).
#include "game/flow/frame.h"

#include <string>
#include <vector>

#include "game/world/world.h"
#include "tests/game/frame_machine.h"

namespace {

constexpr int32_t kNoState = 0;  // runs no step, so only the frame itself acts

class FrameTest : public StartedMachine {};

int Presents() {
  int presents = 0;
  for (const auto& draw : fake::Draws()) presents += draw.kind == fake::DrawCall::Present;
  return presents;
}

struct EscapeCase {
  const char* name;
  bool latchAtStart;              // e.g. left set by the help screen's own use of Escape
  std::vector<bool> escapeDown;   // per frame
  std::vector<int> quitRequests;  // total after each frame
};

TEST_F(FrameTest, EscapeOnTheTitleQuitsOncePerPress) {
  const EscapeCase cases[] = {
      {"held", false, {true, true, true}, {1, 1, 1}},
      {"pressed again", false, {true, false, true, true}, {1, 1, 2, 2}},
      {"never pressed", false, {false, false}, {0, 0}},
      {"latch left set, still held", true, {true, true, false, true}, {0, 0, 0, 1}},
      {"latch left set, released", true, {false, true}, {0, 1}},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = fake::DestroyRequests();
    gameState = STATE_TITLE;
    keyLatchEscape = c.latchAtStart;
    for (size_t frame = 0; frame < c.escapeDown.size(); ++frame) {
      fake::SetKey(DIK_ESCAPE, c.escapeDown[frame]);
      fake::ClearDraws();
      Game_Run(window_);
      EXPECT_EQ(fake::DestroyRequests() - before, c.quitRequests[frame]) << "frame " << frame;
      EXPECT_EQ(Presents(), 1) << "the quitting frame is still shown";
      EXPECT_EQ(keyLatchEscape, c.escapeDown[frame]) << "frame " << frame;
    }
  }
}

// The title menu's quit entry asks for the quit; the frame posts it once, after the
// frame was drawn, and a held Return asks no more.
TEST_F(FrameTest, TheMenusQuitEntryPostsOneQuitAndTheFrameIsStillShown) {
  gameState = STATE_TITLE;
  menuSelection = 4;  // quit, the last entry
  fake::SetKey(DIK_RETURN, true);
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    fake::ClearDraws();
    Game_Run(window_);
    EXPECT_EQ(fake::DestroyRequests(), 1);
    EXPECT_FALSE(quitRequested) << "posted and done with";
    EXPECT_EQ(Presents(), 1);
    EXPECT_EQ(gameState, STATE_TITLE);
  }
}

// A second tap of a key the last frame saw down, made and perhaps let go again before
// the next poll, is a new press: that frame sees the key up, so its latch lets go, and
// the next frame sees it down. Taps from a key seen up still merge into one press.
// Escape on the title quits once per press; a controller's Back reads as Escape.
TEST_F(FrameTest, ASecondTapWithinOneFrameIsANewPress) {
  struct TapCase {
    const char* name;
    std::vector<std::vector<bool>> changes;  // the key going down or up before each frame
    std::vector<bool> seen;                  // whether each frame sees it down
  };
  const TapCase cases[] = {
      {"tapped again and let go",
       {{true}, {false, true, false}, {}, {}},
       {true, false, true, false}},
      {"tapped again and held", {{true}, {false, true}, {}, {}}, {true, false, true, true}},
      {"a tap, then pressed and held", {{true, false}, {true}, {}}, {true, false, true}},
      {"held", {{true}, {}, {}}, {true, true, true}},
      {"two taps from up in one frame", {{true, false, true, false}, {}}, {true, false}},
  };
  for (const bool pad : {false, true}) {
    for (const TapCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (pad ? ", a controller's Back" : ", Escape"));
      TearDown();
      SetUp();
      const int controller = fake::PlugController();
      // The title quits on Escape itself; a controller's Back asks there, so it is
      // watched where no step reads it.
      gameState = pad ? kNoState : STATE_TITLE;
      int presses = 0;
      bool seenBefore = false;
      for (size_t frame = 0; frame < c.seen.size(); ++frame) {
        for (const bool down : c.changes[frame]) {
          if (pad) {
            fake::SetControllerButton(controller, platform::PadButton::Back, down);
          } else {
            fake::SetKey(DIK_ESCAPE, down);
          }
        }
        Game_Run(window_);
        const bool seen = Key_Down(DIK_ESCAPE) != 0;
        EXPECT_EQ(seen, c.seen[frame]) << "frame " << frame;
        EXPECT_EQ(Pad_Down(PadInput::Back), pad && c.seen[frame]) << "frame " << frame;
        presses += c.seen[frame] && !seenBefore;
        seenBefore = c.seen[frame];
      }
      if (!pad) {
        EXPECT_EQ(fake::DestroyRequests(), presses) << "one quit per press";
      }
    }
  }
}

TEST_F(FrameTest, LatchesOfKeysSeenUpAreClearedAtTheStartOfTheFrame) {
  struct Latch {
    int key;
    bool* latch;
  };
  const Latch latches[] = {
      {DIK_UP, &keyLatchUp},         {DIK_DOWN, &keyLatchDown},   {DIK_RETURN, &keyLatchReturn},
      {DIK_ESCAPE, &keyLatchEscape}, {DIK_F, &keyLatchF},         {DIK_RCONTROL, &keyLatchRControl},
      {DIK_EQUALS, &keyLatchEquals}, {DIK_MINUS, &keyLatchMinus}, {DIK_P, &keyLatchP},
      {DIK_PAUSE, &keyLatchPause},   {DIK_R, &keyLatchR},
  };
  // Each latched key once held while all the others are up.
  for (const Latch& held : latches) {
    gameState = kNoState;
    fake::ReleaseAllKeys();
    fake::SetKey(held.key, true);
    for (const Latch& l : latches) *l.latch = true;
    Game_Run(window_);
    for (const Latch& l : latches) {
      EXPECT_EQ(*l.latch, l.key == held.key) << "held " << held.key << ", latch of " << l.key;
    }
  }
  EXPECT_EQ(fake::DestroyRequests(), 0);  // Escape's latch was set while it was held
}

TEST_F(FrameTest, UnknownStateIsLoggedEveryFrameAndTheFrameGoesOn) {
  for (int32_t state : {0, -1, STATE_OPTIONS + 1, 1000}) {
    SCOPED_TRACE(state);
    gameState = state;
    ClearLog();
    fake::ClearDraws();
    Game_Run(window_);
    Game_Run(window_);
    EXPECT_EQ(LogCount("Problem with Game State Switch\n"), 2);
    EXPECT_EQ(Presents(), 2);
    EXPECT_EQ(gameState, state);
  }
}

TEST_F(FrameTest, EveryKnownStateRunsItsStepWithoutTheProblemLine) {
  ASSERT_EQ(Game_Init(window_), 1);
  for (int32_t state = STATE_PLAYING; state <= STATE_VICTORY; ++state) {
    SCOPED_TRACE(state);
    gameState = state;
    ClearLog();
    Game_Run(window_);
    EXPECT_EQ(LogCount("Problem with Game State Switch"), 0);
  }
}

// The wait sleeps once a frame, for all that is left of the floor: one wake-up a frame.
TEST_F(FrameTest, AFrameLastsExactlyTheFloorOfTheTickAlsoAcrossTheWrap) {
  struct Case {
    uint32_t start;
    std::vector<uint32_t> endOfEachFrame;
  };
  const Case cases[] = {
      {0, {15, 30, 45}},      {1000, {1015}},      {4294967290u, {9, 24}},
      {4294967281u, {0, 15}}, {4294967295u, {14}},
  };
  gameState = kNoState;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    fake::SetTick(c.start);
    uint32_t begin = c.start;
    for (uint32_t end : c.endOfEachFrame) {
      fake::ClearSleeps();
      Game_Run(window_);
      EXPECT_EQ(frameStartTick, begin);
      EXPECT_EQ(fake::Tick(), end);
      EXPECT_EQ(fake::Sleeps(), std::vector<uint32_t>{kFrameFloorMs});
      begin = end;
    }
  }
}

}  // namespace
