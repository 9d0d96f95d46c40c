// The two death screens and the victory screen: the game silenced in a fixed order,
// the world cleared, and Return back to the title.
#include <vector>

#include "game/flow/level.h"
#include "game/world/sounds.h"
#include "tests/game/screens_fixture.h"

namespace {

using Op = fake::SoundCall::Op;

// Calls the step of each ending screen directly, stores the state it returns as the frame loop
// would, and compares the recorded sound calls, in order, with a written list. FillWorld switches
// everything on first, so that ExpectWorldCleared proves the step did the clearing. Key latches
// and the pending-music flags carry over from one step to the next, so tests set them by hand
// wherever a case depends on them. The sound record is cleared before a step whose calls are to be
// compared alone.
class EndingTest : public ScreensTest {
 protected:
  // A level in full swing: everything flying, every pool item in play.
  void FillWorld() {
    for (Aircraft* a : {&cessna, &chopper, &cargoPlane, &saucer}) {
      a->enabled = a->visible = true;
      for (TrashItem& drop : a->drops) drop.active = true;
    }
    player.visible = true;
    for (Pinecone& p : pinecones) p.active = true;
    for (Explosion& e : bigExplosions) e.active = true;
    for (Explosion& e : smallExplosions) e.active = true;
  }

  // Means something only after FillWorld, since a world that was never filled would pass as well.
  void ExpectWorldCleared() {
    for (const Aircraft* a : {&cessna, &chopper, &cargoPlane, &saucer}) {
      EXPECT_FALSE(a->enabled);
      EXPECT_FALSE(a->visible);
      for (const TrashItem& drop : a->drops) EXPECT_FALSE(drop.active);
    }
    EXPECT_FALSE(player.visible);
    for (const Pinecone& p : pinecones) EXPECT_FALSE(p.active);
    for (const Explosion& e : bigExplosions) EXPECT_FALSE(e.active);
    for (const Explosion& e : smallExplosions) EXPECT_FALSE(e.active);
  }

  // The sounds of play in the order an ending stops them, without `spared`.
  std::vector<SoundOp> GameSoundStops(const SoundClip* spared) {
    // Reads the clip globals at the time of the call, so a test that sets some to null must do so
    // first. Null clips are left out, and for that reason a null `spared` spares nothing.
    std::vector<SoundOp> stops;
    for (const SoundClip* clip :
         {throwSound, throwSoftSound, groundHitSound, trashHitSound, cessnaSound, cargoPlaneSound,
          chopperSound, saucerSound, zibHitSound, zibLakeDeathSound, zibDeathSound, gameMusic,
          fallMusic, nightMusic, splashSound, lakeWarningSound}) {
      if (clip && clip != spared) stops.emplace_back(Op::Stop, clip);
    }
    return stops;
  }
};

TEST_F(EndingTest, DeathScreensSilenceTheGameButTheirOwnCryAndClearTheWorld) {
  struct Case {
    // The cry is held as the address of its global, which lets the test tell by address which of
    // the two cries the case is about.
    int32_t (*step)();
    int state;
    int picture;
    SoundClip** cry;
  };
  const Case cases[] = {{PlayerDeath_Step, STATE_PLAYER_DEATH, 13, &zibDeathSound},
                        {LakeDeath_Step, STATE_LAKE_DEATH, 14, &zibLakeDeathSound}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    FillWorld();
    RestartSound(gameMusic, true);
    playingMusicSteppedBack = false;  // play's loop at full
    RestartSound(*c.cry);             // as the gameplay step does on the way in
    // Cleared after both restarts, so the list below holds only what the step itself did.
    fake::ClearSoundCalls();
    gameState = c.state;
    // A latch left set by the Escape that ends the previous case would make a new press count as
    // still held.
    keyLatchReturn = keyLatchEscape = false;
    Keys({});
    gameState = c.step();
    EXPECT_EQ(screen, c.picture);
    EXPECT_EQ(gameState, c.state);
    // Spelled out once, so a reordered table shows here and not only in the helper. The
    // level's loop plays on, stepped back under the cry.
    const SoundClip* other = c.cry == &zibDeathSound ? zibLakeDeathSound : zibDeathSound;
    // Of the sixteen sounds in GameSoundStops the case's own cry and gameMusic are missing, which
    // leaves fourteen stops. The Play at the end has no Reset before it, so the loop is not taken
    // back to its start.
    EXPECT_EQ(SoundOps(), (std::vector<SoundOp>{{Op::Stop, throwSound},
                                                {Op::Stop, throwSoftSound},
                                                {Op::Stop, groundHitSound},
                                                {Op::Stop, trashHitSound},
                                                {Op::Stop, cessnaSound},
                                                {Op::Stop, cargoPlaneSound},
                                                {Op::Stop, chopperSound},
                                                {Op::Stop, saucerSound},
                                                {Op::Stop, zibHitSound},
                                                {Op::Stop, other},
                                                {Op::Stop, fallMusic},
                                                {Op::Stop, nightMusic},
                                                {Op::Stop, splashSound},
                                                {Op::Stop, lakeWarningSound},
                                                {Op::Play, gameMusic}}));
    EXPECT_TRUE(fake::IsPlaying(*c.cry));
    EXPECT_TRUE(fake::IsPlaying(gameMusic));
    EXPECT_EQ(fake::SoundCalls().back().volume, kMusicUnderLoss);
    EXPECT_EQ(fake::SoundCalls().back().flags, static_cast<uint32_t>(DSBPLAY_LOOPING));
    ExpectWorldCleared();

    // Escape leads to the title, whereas Return takes the default choice, as the last test shows
    // with the lake's death screen.
    Keys({DIK_ESCAPE});
    gameState = c.step();
    EXPECT_EQ(gameState, STATE_TITLE);
  }
}

// The latch stands for a Return that went down before the screen opened. Without it the held key
// would at once choose for the player.
TEST_F(EndingTest, DeathScreenWaitsForAFreshReturn) {
  gameState = STATE_PLAYER_DEATH;
  keyLatchReturn = true;  // still held from play
  Keys({DIK_RETURN});
  gameState = PlayerDeath_Step();
  EXPECT_EQ(gameState, STATE_PLAYER_DEATH);
}

TEST_F(EndingTest, VictoryPlaysTheWinningMusicLoopingOnceAndReturnGoesToTheTitle) {
  FillWorld();
  gameState = STATE_VICTORY;
  level = 5;
  // Starts out false so that the check after Return proves that leaving the victory screen is what
  // sets it.
  titleMusicPending = false;
  Keys({});
  gameState = Victory_Step();
  EXPECT_EQ(screen, 18);
  ExpectWorldCleared();
  auto firstFrame = GameSoundStops(nullptr);
  // The stops come first and the winning music starts after them; it is not among the sounds of
  // play, so the stops cannot silence it.
  firstFrame.insert(firstFrame.end(), {{Op::Reset, winningMusic}, {Op::Play, winningMusic}});
  EXPECT_EQ(SoundOps(), firstFrame);
  EXPECT_EQ(fake::SoundCalls().back().flags, DSBPLAY_LOOPING);
  EXPECT_FALSE(victoryMusicPending);

  fake::ClearSoundCalls();
  // The stops are repeated on the second frame, but there is no second Reset or Play, because
  // victoryMusicPending went false on the first.
  gameState = Victory_Step();  // the music plays on
  EXPECT_EQ(SoundOps(), GameSoundStops(nullptr));
  EXPECT_TRUE(fake::IsPlaying(winningMusic));
  EXPECT_EQ(gameState, STATE_VICTORY);

  fake::ClearSoundCalls();
  Keys({DIK_RETURN});
  gameState = Victory_Step();
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(level, 5);
  // Leaving stops the winning music last and sets both flags again, so the title starts its own
  // music and a later victory starts this one afresh.
  EXPECT_EQ(SoundOps().back(), SoundOp(Op::Stop, winningMusic));
  EXPECT_FALSE(fake::IsPlaying(winningMusic));
  EXPECT_TRUE(victoryMusicPending);
  EXPECT_TRUE(titleMusicPending);

  // The title that follows starts its music from the top.
  fake::ClearSoundCalls();
  gameState = Title_Step();
  EXPECT_EQ(SoundOps(), (std::vector<SoundOp>{{Op::Reset, titleMusic}, {Op::Play, titleMusic}}));
}

TEST_F(EndingTest, EndScreensWithoutTheirSoundsStillWork) {
  // Nulled before GameSoundStops is called below, which therefore expects thirteen stops: sixteen
  // less gameMusic and the two cries. With winningMusic null too, no Reset, Play or Stop is
  // recorded for it.
  winningMusic = gameMusic = zibDeathSound = zibLakeDeathSound = nullptr;
  FillWorld();
  Keys({DIK_RETURN});
  // Return is already down on the screen's first frame, so starting the music and leaving both
  // fall into this one call.
  gameState = Victory_Step();
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_TRUE(victoryMusicPending);
  ExpectWorldCleared();
  EXPECT_EQ(SoundOps(), GameSoundStops(nullptr));
  // Return is still down from the victory screen; with the latch cleared it counts as a fresh
  // press for the death screen.
  keyLatchReturn = false;
  gameState = LakeDeath_Step();
  EXPECT_EQ(gameState, STATE_LEVEL_RESET);  // Enter chose the default, "Try again"
}

}  // namespace
