// The score on the test machine, through whole frames of play: hits and their combo,
// a piece in the lake breaking it, and a won level's bonus and tally.
#include "game/world/score.h"

#include <gtest/gtest.h>

#include <string>

#include "game/flow/level.h"
#include "game/world/difficulty.h"
#include "tests/game/play_world.h"
#include "tests/game/running_game.h"

namespace {

class ScoreTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    levelStartTick = fake::Tick();
    levelDuration = 35000;
    Score_NewGame();
  }

  // A frame in which one pinecone flies into one piece of trash hanging in the sky.
  void HitFrame() {
    TrashItem& item = cessna.drops[0];
    item.active = true;
    item.x = 500.0f;
    item.y = 300.0f;
    item.moveX = item.moveY = 0.0f;
    Pinecone& cone = pinecones[0];
    cone.active = true;
    cone.x = 510.0f;
    cone.y = 310.0f;
    cone.moveX = 0.0f;
    cone.moveY = -1.0f;
    PlayFrame();
    ASSERT_FALSE(item.active) << "the piece was not hit";
  }

  // A frame in which one piece of trash reaches the ground, far from any pinecone.
  void LakeLossFrame() {
    TrashItem& item = chopper.drops[0];
    item.active = true;
    item.x = 100.0f;
    item.y = static_cast<float>(kScreenHeight - item.height);
    item.moveX = item.moveY = 0.0f;
    const int32_t lakeBefore = lakeHealth;
    PlayFrame();
    ASSERT_EQ(lakeHealth, lakeBefore - 1);
  }
};

// The last text of the frame's draws that starts with `prefix`, in any font.
std::string HudText(const std::string& prefix) {
  std::string found;
  for (const auto& draw : fake::Draws()) {
    if (draw.kind == fake::DrawCall::Text && draw.name.compare(0, prefix.size(), prefix) == 0) {
      found = draw.name;
    }
  }
  return found;
}

enum class Event { Hit, LakeLoss };

struct ScoreRow {
  Event event;
  int repeat;
  int32_t scoreAfter;
  const char* comboShown;  // "" while no combo runs
};

TEST_F(ScoreTest, HitsCountWithTheirComboAndALakeLossBreaksIt) {
  const ScoreRow rows[] = {
      {Event::Hit, 4, 400, ""},      // 100 each
      {Event::Hit, 1, 500, "x2"},    // the fifth in a row: the next ones count twice
      {Event::Hit, 5, 1500, "x3"},   // 200 each; ten in a row: three times
      {Event::Hit, 10, 4500, "x4"},  // 300 each; twenty in a row: four times
      {Event::Hit, 1, 4900, "x4"},   // 400, and no higher step
      {Event::LakeLoss, 1, 4900, ""}, {Event::Hit, 1, 5000, ""},  // back to 100
  };
  for (const ScoreRow& row : rows) {
    for (int i = 0; i < row.repeat; ++i) {
      fake::ClearDraws();
      if (row.event == Event::Hit) {
        HitFrame();
      } else {
        LakeLossFrame();
      }
    }
    SCOPED_TRACE(row.scoreAfter);
    EXPECT_EQ(gameScore, row.scoreAfter);
    EXPECT_EQ(HudText("Score: "), "Score: " + std::to_string(row.scoreAfter));
    EXPECT_EQ(HudText("x"), row.comboShown);
  }
  EXPECT_EQ(levelTally.trashKnocked, 22);
}

TEST_F(ScoreTest, AWonLevelAddsItsBonusAndOpensTheTally) {
  HitFrame();
  lakeHealth = 7;
  player.health = 905;
  levelStartTick = fake::Tick() - 35000;  // the level's time is up in the next frame
  fake::ClearSoundCalls();
  PlayFrame();
  EXPECT_EQ(gameState, STATE_LEVEL_TALLY);
  EXPECT_EQ(levelTally.bonus, 7 * 500 + 90);
  EXPECT_EQ(levelTally.points, 100 + 3590);
  EXPECT_EQ(gameScore, 3690);
  EXPECT_EQ(level, kFirstLevel);  // the next level comes after the tally
}

// The whole road through a level's end: the clock's line, the tally with its sting
// and its figures, and Enter on to the next card; after the last level, the victory.
class TallyTest : public RunningGame {};

TEST_F(TallyTest, AWonLevelShowsItsTallyThenEnterGoesOn) {
  StartGame();
  for (int32_t which : {kFirstLevel, kLastLevel}) {
    SCOPED_TRACE(which);
    ToPlay(which);
    Frame();  // the clock starts
    ClearRecords();
    PlayOutLevel();
    ASSERT_EQ(gameState, STATE_LEVEL_TALLY);
    EXPECT_NE(LogText().find(" wintime " + std::to_string(LevelBalanceOf(which).duration) + "\n"),
              std::string::npos);
    Frame();
    Frame();
    EXPECT_EQ(Restarts(levelWonSound), 1);
    EXPECT_EQ(gameState, STATE_LEVEL_TALLY);
    EXPECT_NE(HudText("Lake saved!"), "");
    EXPECT_NE(HudText("Trash knocked down: 0 of "), "");
    EXPECT_EQ(HudText("Saucer"), "") << "no saucer line where it was not brought down";
    EXPECT_EQ(HudText("Total: "), "Total: " + std::to_string(gameScore));
    EXPECT_EQ(HudLine("Score: "), "Score: " + std::to_string(gameScore));
    Press(DIK_RETURN);
    if (which == kLastLevel) {
      EXPECT_EQ(gameState, STATE_VICTORY);
    } else {
      EXPECT_EQ(level, which + 1);
      EXPECT_EQ(gameState, STATE_LEVEL_INTRO);  // through the next level's reset
      Press(DIK_ESCAPE);
      ASSERT_EQ(gameState, STATE_TITLE);
    }
  }
}

}  // namespace
