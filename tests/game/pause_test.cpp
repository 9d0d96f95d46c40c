// Pausing play: by P, the Pause key, Escape or a lost focus; resuming by P, Pause or
// Return. While paused nothing moves, no key of play acts, every sound holds and the
// panel says how to go on; Escape then leaves the game for the title.
#include <string>
#include <vector>

#include "game/world/glyphs.h"
#include "game/world/sounds.h"
#include "tests/game/running_game.h"

namespace {

using Op = fake::SoundCall::Op;
using DrawCall = fake::DrawCall;

// Where everything of play stands: what a paused frame must leave as it is.
struct Snapshot {
  float zibX;
  std::vector<float> aircraftX;
  std::vector<float> pineconeY;
  int32_t levelNumber;
  int32_t health;
  int32_t lake;
  uint32_t throwFrames;

  static Snapshot Take() {
    Snapshot s{player.x, {}, {}, ::level, player.health, lakeHealth, ::framesSinceThrow};
    for (const Aircraft* a : {&cessna, &chopper, &cargoPlane, &saucer}) s.aircraftX.push_back(a->x);
    for (const Pinecone& p : pinecones) s.pineconeY.push_back(p.active ? p.y : -1.0f);
    return s;
  }
  bool operator==(const Snapshot& o) const {
    return zibX == o.zibX && aircraftX == o.aircraftX && pineconeY == o.pineconeY &&
           levelNumber == o.levelNumber && health == o.health && lake == o.lake &&
           throwFrames == o.throwFrames;
  }
};

constexpr int kFocusLost = -1;  // in place of a pause key: the window loses the focus

class PauseTest : public RunningGame {
 protected:
  // Level 2 in play for a while: two aircraft flying, a pinecone in the air, music on.
  void ToBusyPlay() {
    StartGame();
    ToPlay(2);
    for (int frame = 0; frame < 20; ++frame) Frame({DIK_RIGHT});
    Press(DIK_F);
    for (int frame = 0; frame < 5; ++frame) Frame({DIK_RIGHT});
    ASSERT_EQ(gameState, STATE_PLAYING);
    ASSERT_TRUE(pinecones[0].active);
    ASSERT_TRUE(fake::IsPlaying(gameMusic));
  }

  void PauseWith(int how) {
    if (how == kFocusLost) {
      fake::SetFocus(false);
      Frame({DIK_RIGHT});
    } else {
      Frame({how, DIK_RIGHT});
    }
  }

  static int Count(DrawCall::Kind kind) {
    int n = 0;
    for (const auto& draw : fake::Draws()) n += draw.kind == kind;
    return n;
  }

  static bool Drew(const std::string& text) {
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == DrawCall::Text && draw.name == text) return true;
    }
    return false;
  }
  // Whether a sprite of `glyph`'s cell was drawn.
  static bool DrewGlyph(Glyph glyph) {
    const GlyphCell* cell = GlyphCellOf(glyph);
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == DrawCall::Sprite && cell && draw.object == *cell->sheet &&
          draw.source.left == cell->source.left && draw.source.top == cell->source.top) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(PauseTest, EachPauseAndResumeFreezesPlayAndHoldsTheSoundsUntilResumed) {
  struct Case {
    const char* name;
    int pause;   // a key, or kFocusLost
    int resume;  // a key
  };
  const Case cases[] = {
      {"P, then P", DIK_P, DIK_P},
      {"Pause, then Return", DIK_PAUSE, DIK_RETURN},
      {"Escape, then Pause", DIK_ESCAPE, DIK_PAUSE},
      {"lost focus, then Return", kFocusLost, DIK_RETURN},
      {"lost focus, then P", kFocusLost, DIK_P},
      {"Return, then Return (a controller's Start)", DIK_RETURN, DIK_RETURN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ToBusyPlay();
    const Snapshot before = Snapshot::Take();
    ClearRecords();

    PauseWith(c.pause);
    EXPECT_TRUE(gamePaused);
    EXPECT_EQ(gameState, STATE_PLAYING);
    EXPECT_TRUE(Snapshot::Take() == before) << "the pausing frame moves nothing";
    EXPECT_TRUE(fake::SoundsHeld());
    // The hold, then the pause cue (a cue plays through the hold).
    ASSERT_EQ(fake::SoundCalls().size(), 3u);
    EXPECT_EQ(fake::SoundCalls()[0].op, Op::Hold);
    EXPECT_EQ(fake::SoundCalls()[1].op, Op::Reset);
    EXPECT_EQ(fake::SoundCalls()[1].clip, pauseSound);
    EXPECT_EQ(fake::SoundCalls()[2].op, Op::Play);
    EXPECT_TRUE(fake::IsPlaying(gameMusic)) << "held, not stopped";
    // "[P] or [Enter] play on", "[Esc] back to the title".
    EXPECT_TRUE(Drew("play on"));
    EXPECT_TRUE(Drew("back to the title"));
    EXPECT_TRUE(DrewGlyph(Glyph::KeyP));
    EXPECT_TRUE(DrewGlyph(Glyph::KeyEnter));
    EXPECT_TRUE(DrewGlyph(Glyph::KeyEsc));
    fake::SetFocus(true);  // coming back to the window does not resume

    // Every key of play, held and pressed, over frames and seconds: nothing acts.
    ClearRecords();
    for (int key : {DIK_RIGHT, DIK_LEFT, DIK_F, DIK_RCONTROL, DIK_B, DIK_EQUALS, DIK_MINUS}) {
      Frame({key}, 3000);
      Frame({}, 3000);
    }
    EXPECT_TRUE(gamePaused);
    EXPECT_TRUE(Snapshot::Take() == before);
    EXPECT_TRUE(fake::SoundCalls().empty());
    EXPECT_EQ(fake::DestroyRequests(), 0);
    EXPECT_EQ(LogText(), "") << "the level clock stood still";

    ClearRecords();
    Frame({c.resume});
    EXPECT_FALSE(gamePaused);
    EXPECT_FALSE(fake::SoundsHeld());
    // The resume cue, then the hold let go.
    ASSERT_EQ(fake::SoundCalls().size(), 3u);
    EXPECT_EQ(fake::SoundCalls()[0].op, Op::Reset);
    EXPECT_EQ(fake::SoundCalls()[0].clip, resumeSound);
    EXPECT_EQ(fake::SoundCalls()[2].op, Op::Hold);
    EXPECT_FALSE(Drew("play on"));
    EXPECT_FALSE(DrewGlyph(Glyph::KeyP));
    Frame({DIK_RIGHT});
    EXPECT_GT(player.x, before.zibX) << "play goes on";
    EXPECT_GT(pinecones[0].y, 0.0f);
    EXPECT_NE(pinecones[0].y, before.pineconeY[0]);
  }
}

// The key that paused is still held: resuming needs a fresh press, and the press of
// Return that resumes is not seen again by play.
TEST_F(PauseTest, HeldKeysDoNotResumeOrPauseAgain) {
  ToBusyPlay();
  Frame({DIK_P});
  for (int frame = 0; frame < 5; ++frame) Frame({DIK_P});
  EXPECT_TRUE(gamePaused);
  Frame();
  Frame({DIK_P});
  EXPECT_FALSE(gamePaused);
  for (int frame = 0; frame < 5; ++frame) Frame({DIK_P});
  EXPECT_FALSE(gamePaused) << "still the same press";

  Frame({DIK_ESCAPE});
  ASSERT_TRUE(gamePaused);
  for (int frame = 0; frame < 5; ++frame) Frame({DIK_ESCAPE});
  EXPECT_TRUE(gamePaused) << "a held Escape does not go on to the title";
  EXPECT_EQ(gameState, STATE_PLAYING);
}

// Timers of play count play, as the level clock does: a drop or an animation cell that
// was not yet due when the pause began is not due on resuming either.
TEST_F(PauseTest, DropAndAnimationTimersMoveOnByThePausedTime) {
  ToBusyPlay();
  const uint32_t dropStamp = cessna.lastDropTick;
  const uint32_t cellStamp = cessna.lastFrameTick;
  const uint32_t pausedAt = fake::Tick();
  Frame({DIK_P});
  Frame({}, 60000);
  const uint32_t resumedAt = fake::Tick();
  Frame({DIK_P});
  EXPECT_EQ(cessna.lastDropTick, dropStamp + (resumedAt - pausedAt));
  ASSERT_NE(cellStamp, 0u);
  EXPECT_EQ(cessna.lastFrameTick, cellStamp + (resumedAt - pausedAt));
}

// Every stamp of play moves on by the paused time: Zib's walk cell, the flashes of the
// last losses, each aircraft's cell and drop, and the explosions of both pools, first
// slot and last. A stamp of 0 (timing starts afresh) stays 0.
TEST_F(PauseTest, ResumingMovesEveryStampOfPlayOnByThePausedTime) {
  ToBusyPlay();
  Frame({DIK_P});
  ASSERT_TRUE(gamePaused);
  // Stamps set while paused, so no step of play can move them before the resume.
  std::vector<uint32_t*> stamps = {&player.lastFrameTick, &lakeLossTick, &zibHurtTick};
  for (Aircraft* craft : {&cessna, &chopper, &cargoPlane, &saucer}) {
    stamps.push_back(&craft->lastFrameTick);
    stamps.push_back(&craft->lastDropTick);
  }
  for (Explosion* pool : {bigExplosions, smallExplosions, splashes}) {
    for (int slot : {0, 19}) {  // the pools hold 20
      pool[slot].active = true;
      stamps.push_back(&pool[slot].lastFrameTick);
    }
  }
  std::vector<uint32_t> before;
  for (uint32_t* stamp : stamps) {
    *stamp = fake::Tick() - 7 * static_cast<uint32_t>(before.size() + 1);
    before.push_back(*stamp);
  }
  smallExplosions[5].active = true;
  smallExplosions[5].lastFrameTick = 0;

  const uint32_t pausedFrom = pauseStartTick;
  Frame({}, 60000);
  const uint32_t resumedAt = fake::Tick();
  Frame({DIK_P});
  ASSERT_FALSE(gamePaused);
  for (size_t i = 0; i < stamps.size(); ++i) {
    EXPECT_EQ(*stamps[i], before[i] + (resumedAt - pausedFrom)) << "stamp " << i;
  }
  EXPECT_EQ(smallExplosions[5].lastFrameTick, 0u);
}

TEST_F(PauseTest, EscapeWhilePausedLeavesTheGameForTheTitle) {
  ToBusyPlay();
  Frame({DIK_ESCAPE});
  ASSERT_TRUE(gamePaused);
  Frame();
  ClearRecords();

  Frame({DIK_ESCAPE});
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_FALSE(gamePaused);
  EXPECT_EQ(fake::DestroyRequests(), 0) << "the same press does not quit";
  // Every sound of the game stops while still held, then the hold is let go.
  std::vector<std::pair<Op, const SoundClip*>> expected;
  for (const SoundClip* clip :
       {throwSound, throwSoftSound, groundHitSound, trashHitSound, cessnaSound, cargoPlaneSound,
        chopperSound, saucerSound, zibHitSound, zibLakeDeathSound, zibDeathSound, gameMusic,
        fallMusic, nightMusic, splashSound, lakeWarningSound, introDialogue, bossIntroDialogue}) {
    expected.emplace_back(Op::Stop, clip);
  }
  expected.emplace_back(Op::Hold, nullptr);
  std::vector<std::pair<Op, const SoundClip*>> calls;
  for (const auto& call : fake::SoundCalls()) calls.emplace_back(call.op, call.clip);
  EXPECT_EQ(calls, expected);
  EXPECT_FALSE(fake::SoundsHeld());
  EXPECT_FALSE(fake::IsPlaying(gameMusic));
  EXPECT_FALSE(player.visible || cessna.visible || chopper.visible || cessna.enabled);
  for (const Pinecone& p : pinecones) EXPECT_FALSE(p.active);
  // The panel begins with a veil over the whole screen; the title draws none.
  int veils = 0;
  for (const auto& draw : fake::Draws()) {
    veils += draw.kind == DrawCall::Fill && draw.rect.left == 0 && draw.rect.top == 0 &&
             draw.rect.right == kScreenWidth && draw.rect.bottom == kScreenHeight;
  }
  EXPECT_EQ(veils, 0) << "no panel once the game is left";

  ClearRecords();
  Frame();
  EXPECT_EQ(screen, 1);
  EXPECT_TRUE(menuCursor.active);
  ASSERT_EQ(fake::SoundCalls().size(), 2u);
  EXPECT_EQ(fake::SoundCalls()[0].op, Op::Reset) << "the title music from its start";
  EXPECT_EQ(fake::SoundCalls()[0].clip, titleMusic);
  EXPECT_EQ(fake::SoundCalls()[1].op, Op::Play);
  EXPECT_EQ(fake::SoundCalls()[1].flags, DSBPLAY_LOOPING);

  Frame({DIK_ESCAPE});
  EXPECT_EQ(fake::DestroyRequests(), 1) << "a fresh Escape on the title quits";
}

// The paused frame is the same every time: nothing blinks, so the window is left as it
// stands. A loss flashing as the pause begins (the lake's line red, Zib tinted) holds
// its flash, and plays the rest of it out after the resume.
TEST_F(PauseTest, ThePausedPictureStandsStill) {
  ToBusyPlay();
  lakeLossShown = zibHurtShown = true;
  lakeLossTick = zibHurtTick = fake::Tick();
  auto frameDraws = [this](std::initializer_list<int> keys, uint32_t jumpMs) {
    fake::ClearDraws();
    Frame(keys, jumpMs);
    std::vector<std::string> draws;
    for (const auto& d : fake::Draws()) {
      if (d.kind == DrawCall::Text && d.name.rfind("FPS: ", 0) == 0) continue;  // not ours
      draws.push_back(std::to_string(d.kind) + " " + d.name + " " + std::to_string(d.x) + "," +
                      std::to_string(d.y) + " " + std::to_string(d.rect.left) + "," +
                      std::to_string(d.rect.top) + " " + std::to_string(d.color));
    }
    return draws;
  };
  auto lakeLineColour = [] {
    for (const auto& d : fake::Draws()) {
      if (d.kind == DrawCall::Text && d.name.rfind("Lake Health: ", 0) == 0) return d.color;
    }
    return D3DCOLOR{0};
  };
  const auto first = frameDraws({DIK_P}, 0);
  ASSERT_TRUE(gamePaused);
  const D3DCOLOR flashing = lakeLineColour();
  for (int frame = 0; frame < 10; ++frame) EXPECT_EQ(frameDraws({}, 700), first) << frame;
  EXPECT_GT(Count(DrawCall::Fill), 0) << "the panel is drawn";

  frameDraws({DIK_P}, 0);
  ASSERT_FALSE(gamePaused);
  frameDraws({}, 300);
  EXPECT_EQ(lakeLineColour(), flashing) << "300 ms of play after the loss: still flashing";
  frameDraws({}, 400);
  EXPECT_NE(lakeLineColour(), flashing) << "700 ms of play after the loss: the flash is over";
}

}  // namespace
