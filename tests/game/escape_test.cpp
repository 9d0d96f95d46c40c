// Escape on every screen: it quits only on the title. Everywhere else it leads back
// to the title without quitting (in play it pauses first), and once a game has begun
// the title plays its music from the start, as after a death.
#include <string>

#include "game/world/score.h"
#include "tests/game/running_game.h"

namespace {

using Op = fake::SoundCall::Op;

class EscapeTest : public RunningGame {
 protected:
  // Brings the game to `state` as a player would, from a fresh title.
  void Reach(int32_t state) {
    switch (state) {
      case STATE_TITLE:
        return;
      case STATE_HELP:
        Press(DIK_DOWN);
        Press(DIK_RETURN);
        return;
      case STATE_CREDITS:
        Press(DIK_DOWN);
        Press(DIK_DOWN);
        Press(DIK_RETURN);
        return;
      case STATE_OPTIONS:
        for (int i = 0; i < 3; ++i) Press(DIK_DOWN);
        Press(DIK_RETURN);
        return;
      case STATE_GAME_INTRO:
        Press(DIK_RETURN);
        return;
      case STATE_LEVEL_INTRO:
        ToPlay(2);  // the game music plays on across the next level's intro
        Frame();
        PlayOutLevel();
        Press(DIK_RETURN);  // past the level's tally
        ASSERT_TRUE(fake::IsPlaying(gameMusic));
        return;
      case STATE_BOSS_INTRO:
        Press(DIK_RETURN);
        Frame({DIK_RETURN});
        level = kBossLevel;
        Frame();
        return;
      case STATE_PLAYING:
        ToPlay(kFirstLevel);
        Frame();
        return;
      case STATE_PLAYER_DEATH:
      case STATE_LAKE_DEATH:
        ToPlay(kFirstLevel);
        Frame();
        (state == STATE_PLAYER_DEATH ? player.health : lakeHealth) = 0;
        Frame();
        Frame();
        return;
      case STATE_LEVEL_TALLY:
        ToPlay(kFirstLevel);
        Frame();
        PlayOutLevel();
        Frame();
        return;
      case STATE_VICTORY:
        ToPlay(kLastLevel);
        Frame();
        PlayOutLevel();
        Press(DIK_RETURN);  // past the level's tally
        return;
    }
    FAIL() << "no way to state " << state;
  }
};

TEST_F(EscapeTest, EscapeQuitsOnlyOnTheTitle) {
  struct Case {
    int32_t state;
    int32_t after;          // the state the Escape frame leaves
    bool titleMusicAfresh;  // the title that follows restarts its music
  };
  const Case cases[] = {
      {STATE_TITLE, STATE_TITLE, false},       {STATE_HELP, STATE_TITLE, false},
      {STATE_CREDITS, STATE_TITLE, false},     {STATE_GAME_INTRO, STATE_TITLE, true},
      {STATE_LEVEL_INTRO, STATE_TITLE, true},  {STATE_BOSS_INTRO, STATE_TITLE, true},
      {STATE_PLAYING, STATE_PLAYING, false},  // paused, see the pause tests
      {STATE_PLAYER_DEATH, STATE_TITLE, true}, {STATE_LAKE_DEATH, STATE_TITLE, true},
      {STATE_VICTORY, STATE_TITLE, true},      {STATE_LEVEL_TALLY, STATE_TITLE, true},
      {STATE_OPTIONS, STATE_TITLE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state);
    TearDown();
    SetUp();
    StartGame();
    Reach(c.state);
    ASSERT_EQ(gameState, c.state);
    ClearRecords();
    gameScore = 0;  // a score that makes no table: the initials are tested on their own

    Frame({DIK_ESCAPE});
    const bool quits = c.state == STATE_TITLE;
    EXPECT_EQ(fake::DestroyRequests(), quits ? 1 : 0);
    EXPECT_EQ(gameState, c.after);
    EXPECT_EQ(gamePaused, c.state == STATE_PLAYING);
    if (quits || c.after != STATE_TITLE) continue;

    // The same press, still held, does not quit from the title it led to.
    ClearRecords();
    Frame({DIK_ESCAPE});
    EXPECT_EQ(fake::DestroyRequests(), 0);
    EXPECT_EQ(screen, 1);
    EXPECT_TRUE(menuCursor.active);
    EXPECT_FALSE(player.visible || cessna.visible || chopper.visible || saucer.visible);
    EXPECT_FALSE(fake::IsPlaying(gameMusic));
    EXPECT_FALSE(fake::IsPlaying(introDialogue));
    EXPECT_FALSE(fake::IsPlaying(bossIntroDialogue));
    EXPECT_FALSE(fake::IsPlaying(winningMusic));
    EXPECT_TRUE(fake::IsPlaying(titleMusic));
    const bool restarted = !fake::SoundCalls().empty() && fake::SoundCalls()[0].op == Op::Reset &&
                           fake::SoundCalls()[0].clip == titleMusic;
    EXPECT_EQ(restarted, c.titleMusicAfresh);

    Frame();
    Frame({DIK_ESCAPE});
    EXPECT_EQ(fake::DestroyRequests(), 1) << "a fresh Escape on the title quits";
  }
}

// A game given up on the game intro or the boss intro finds its dialogue armed again
// in the next game.
TEST_F(EscapeTest, DialoguesAreArmedAgainForTheNextGame) {
  StartGame();
  Reach(STATE_GAME_INTRO);
  ASSERT_TRUE(fake::IsPlaying(introDialogue));
  Press(DIK_ESCAPE);
  ASSERT_EQ(gameState, STATE_TITLE);
  EXPECT_FALSE(fake::IsPlaying(introDialogue));
  Reach(STATE_GAME_INTRO);
  EXPECT_TRUE(fake::IsPlaying(introDialogue));
  Press(DIK_ESCAPE);

  Reach(STATE_BOSS_INTRO);
  Frame();
  ASSERT_TRUE(fake::IsPlaying(bossIntroDialogue));
  Press(DIK_ESCAPE);
  ASSERT_EQ(gameState, STATE_TITLE);
  EXPECT_FALSE(fake::IsPlaying(bossIntroDialogue));
  Reach(STATE_BOSS_INTRO);
  Frame();
  EXPECT_TRUE(fake::IsPlaying(bossIntroDialogue));
}

}  // namespace
