// The game intro, the level intros and the boss intro, one step at a time.
#include <vector>

#include "game/flow/level.h"
#include "game/world/assets.h"
#include "tests/game/screens_fixture.h"

namespace {

using Op = fake::SoundCall::Op;

class IntroTest : public ScreensTest {};

TEST_F(IntroTest, GameIntroPlaysTheDialogueOnceAndStopsItOnReturn) {
  gameState = STATE_GAME_INTRO;
  titleMusicPending = false;
  Keys({});
  gameState = GameIntro_Step();
  gameState = GameIntro_Step();
  EXPECT_EQ(screen, 6);
  EXPECT_TRUE(titleMusicPending);
  EXPECT_FALSE(introDialoguePending);
  ASSERT_EQ(SoundOps(),
            (std::vector<SoundOp>{{Op::Reset, introDialogue}, {Op::Play, introDialogue}}));
  EXPECT_EQ(fake::SoundCalls()[1].flags, 0u);  // once, not looping
  EXPECT_EQ(gameState, STATE_GAME_INTRO);

  fake::ClearSoundCalls();
  Keys({DIK_RETURN});
  gameState = GameIntro_Step();
  EXPECT_EQ(gameState, STATE_LEVEL_RESET);
  EXPECT_EQ(SoundOps(), (std::vector<SoundOp>{{Op::Stop, introDialogue}}));
}

TEST_F(IntroTest, LevelIntroShowsThePictureOfTheLevel) {
  struct Case {
    int level;
    int picture;  // what screen holds afterwards
    bool restartsGameMusic;
  };
  // Each card plays its level's loop: afresh after the boss's intro, else on at full.
  const Case cases[] = {
      {1, 7, false}, {2, 8, false}, {3, 9, false}, {4, 10, false},
      {5, 11, true}, {6, 5, false},  // past the last level: the picture of the frame before stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    level = c.level;
    screen = 5;
    gameMusicPending = c.restartsGameMusic;  // as the boss intro leaves it
    playingMusicSteppedBack = true;          // as after the story
    gameState = STATE_LEVEL_INTRO;
    keyLatchReturn = false;
    Keys({});
    fake::ClearSoundCalls();
    gameState = LevelIntro_Step();
    EXPECT_EQ(screen, c.picture);
    EXPECT_FALSE(gameMusicPending);
    EXPECT_EQ(gameState, STATE_LEVEL_INTRO);
    ASSERT_FALSE(SoundOps().empty());
    EXPECT_EQ(SoundOps().front().first, c.restartsGameMusic ? Op::Reset : Op::Play);
    EXPECT_EQ(fake::SoundCalls().back().volume, 0);
    EXPECT_TRUE(fake::IsPlaying(*playingMusic));
    EXPECT_FALSE(playingMusicSteppedBack);

    Keys({DIK_RETURN});
    gameState = LevelIntro_Step();
    EXPECT_EQ(gameState, STATE_LEVEL_START);
    EXPECT_EQ(level, c.level);
  }
}

// While a level's card shows, the picture its play will show is made ready; past the
// last level no picture is named.
TEST_F(IntroTest, LevelIntroPreparesThePictureItsPlayShows) {
  for (const SurfaceAsset& picture : kSurfaceAssets) *picture.owner = LoadSurface(picture.file, 0);
  for (int which = kFirstLevel; which <= kLastLevel + 1; ++which) {
    SCOPED_TRACE(testing::Message() << "level " << which);
    const size_t before = fake::PreparedPictures().size();
    level = which;
    gameState = STATE_LEVEL_INTRO;
    Keys({});
    gameState = LevelIntro_Step();
    const std::vector<const Surface*>& prepared = fake::PreparedPictures();
    gameState = Level_Start();
    if (which > kLastLevel) {
      EXPECT_EQ(prepared.size(), before);
      continue;
    }
    ASSERT_EQ(prepared.size(), before + 1);
    EXPECT_NE(prepared.back(), nullptr);
    EXPECT_EQ(prepared.back(), PictureOfScreen(screen));
    EXPECT_NE(prepared.back(), PictureOfScreen(LevelRowOf(which)->introScreen));
  }
}

TEST_F(IntroTest, BossIntroSilencesTheGameMusicForItsDialogueOncePerVisit) {
  const std::vector<SoundOp> entering = {
      {Op::Stop, gameMusic}, {Op::Reset, bossIntroDialogue}, {Op::Play, bossIntroDialogue}};
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(testing::Message() << "visit " << visit);
    fake::ClearSoundCalls();
    gameState = STATE_BOSS_INTRO;
    keyLatchReturn = false;
    Keys({});
    gameState = BossIntro_Step();
    gameState = BossIntro_Step();
    EXPECT_EQ(screen, 17);
    EXPECT_EQ(SoundOps(), entering);
    EXPECT_EQ(fake::SoundCalls().back().flags, 0u);
    EXPECT_FALSE(bossDialoguePending);

    fake::ClearSoundCalls();
    Keys({DIK_RETURN});
    gameState = BossIntro_Step();
    EXPECT_EQ(gameState, STATE_LEVEL_INTRO);
    EXPECT_EQ(SoundOps(), (std::vector<SoundOp>{{Op::Stop, bossIntroDialogue}}));
    EXPECT_TRUE(bossDialoguePending);
  }
}

TEST_F(IntroTest, IntroScreensWithoutTheirSoundsStillWork) {
  introDialogue = bossIntroDialogue = gameMusic = nullptr;  // files that failed to load
  Keys({DIK_RETURN});
  gameState = GameIntro_Step();
  EXPECT_EQ(gameState, STATE_LEVEL_RESET);
  keyLatchReturn = false;
  gameState = BossIntro_Step();
  EXPECT_EQ(gameState, STATE_LEVEL_INTRO);
  EXPECT_TRUE(fake::SoundCalls().empty());
}

}  // namespace
