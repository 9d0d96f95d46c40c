// The HUD's two looks, read from the fake machine's draw records: the classic one
// draws the first game's four lines in every state; the designed one draws none of
// them, and shows only in play (and over the pause panel), with the lake as drops, the
// time as a clock, the score and the points of each hit rising where it was.
#include <set>
#include <string>
#include <vector>

#include "game/render/hud_look.h"
#include "game/world/difficulty.h"
#include "game/world/options.h"
#include "game/world/score.h"
#include "tests/game/running_game.h"

namespace {

using fake::DrawCall;

const char* const kClassicPrefixes[] = {"FPS: ", "Health: ", "Lake Health: ", "Level: "};

class HudStyleTest : public RunningGame {
 protected:
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == DrawCall::Text) texts.push_back(draw.name);
    }
    return texts;
  }
  static bool Drew(const std::string& text) {
    for (const std::string& t : Texts()) {
      if (t == text) return true;
    }
    return false;
  }
  static int ClassicLines() {
    int lines = 0;
    for (const std::string& t : Texts()) {
      for (const char* prefix : kClassicPrefixes) lines += t.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return lines;
  }
  static int FillsOf(D3DCOLOR color) {
    int fills = 0;
    for (const auto& draw : fake::Draws()) {
      fills += draw.kind == DrawCall::Fill && draw.color == color ? 1 : 0;
    }
    return fills;
  }
  // The drops of the lake's meter in `color`: one per left edge of its top row.
  static int DropsOf(D3DCOLOR color) {
    int top = kScreenHeight;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == DrawCall::Fill &&
          (draw.color == kHudInkWater || draw.color == kHudInkSpent)) {
        top = std::min(top, static_cast<int>(draw.rect.top));
      }
    }
    std::set<int> lefts;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == DrawCall::Fill && draw.color == color && draw.rect.top == top) {
        lefts.insert(draw.rect.left);
      }
    }
    return static_cast<int>(lefts.size());
  }
  void FrameDrawn() {
    fake::ClearDraws();
    Frame();
  }
};

// Every screen the game shows, reached as a test sets a scene, with whether it is play.
TEST_F(HudStyleTest, ClassicDrawsItsFourLinesEverywhereAndDesignedOnlyItsOwnInPlay) {
  enum Scene { Title, Help, Credits, Options, Intro, Card, Play, Paused, Death, Victory };
  struct Case {
    const char* name;
    Scene scene;
    bool play;
  };
  const Case kCases[] = {
      {"title", Title, false},     {"help", Help, false},        {"credits", Credits, false},
      {"options", Options, false}, {"game intro", Intro, false}, {"level card", Card, false},
      {"play", Play, true},        {"paused", Paused, true},     {"lake death", Death, false},
      {"victory", Victory, false},
  };
  for (const HudStyle style : {HudStyle::Classic, HudStyle::Designed}) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(c.name) + (style == HudStyle::Classic ? ", classic" : ", designed"));
      TearDown();
      SetUp();
      hudStyle = style;
      frameRateShown = true;  // the frame-rate line too, where the look has one
      StartGame();
      switch (c.scene) {
        case Title:
          break;
        case Help:
          gameState = STATE_HELP;
          break;
        case Credits:
          gameState = STATE_CREDITS;
          break;
        case Options:
          gameState = STATE_OPTIONS;
          break;
        case Intro:
          Press(DIK_RETURN);
          break;
        case Card:
          ToLevelIntro(2);
          break;
        case Play:
        case Paused:
        case Death:
          ToPlay(2);
          Frame();
          if (c.scene == Paused) Press(DIK_P);
          if (c.scene == Death) {
            lakeHealth = 0;
            Frame();
          }
          break;
        case Victory:
          gameState = STATE_VICTORY;
          break;
      }
      Frame();
      FrameDrawn();
      if (style == HudStyle::Classic) {
        EXPECT_EQ(ClassicLines(), 4);
        EXPECT_EQ(FillsOf(kHudPlate), 0);
        continue;
      }
      EXPECT_EQ(ClassicLines(), 0);
      EXPECT_EQ(Drew("Score"), c.play);
      EXPECT_EQ(Drew("Lake"), c.play);
      EXPECT_EQ(FillsOf(kHudPlate) > 0, c.play);
    }
  }
}

// In play the designed HUD tells the lake's drops out of the level's lake for the
// difficulty, the time as minutes and seconds, the score, and each hit's points where
// the piece was hit, with the multiplier when a combo runs.
TEST_F(HudStyleTest, DesignedShowsTheLakeTheClockTheScoreAndRisingPoints) {
  struct Case {
    Difficulty difficulty;
    int32_t level;
    int32_t lakeLost;
    int32_t hitsInRowBefore;
    const char* points;
  };
  const Case kCases[] = {
      {kNormal, 1, 0, 0, "+100"},
      {kNormal, 2, 3, 5, "+200 x2"},
      {kRelaxed, 3, 14, 12, "+300 x3"},
      {kClassic, 5, 9, 25, "+400 x4"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.points);
    TearDown();
    SetUp();
    hudStyle = HudStyle::Designed;
    StartGame();
    difficulty = c.difficulty;
    ToPlay(c.level);
    Frame();
    const int32_t lake = LevelBalanceOf(c.level).lake;
    lakeHealth = lake - c.lakeLost;
    hitsInRow = c.hitsInRowBefore;
    const int32_t scoreBefore = gameScore;
    Score_HitAt(300.0f, 400.0f);
    FrameDrawn();
    EXPECT_EQ(DropsOf(kHudInkWater), lake - c.lakeLost);
    EXPECT_EQ(DropsOf(kHudInkSpent), c.lakeLost);
    EXPECT_TRUE(Drew(c.points));
    EXPECT_TRUE(Drew(std::to_string(gameScore)));
    EXPECT_GT(gameScore, scoreBefore);
    const unsigned seconds = (levelDuration + 999) / 1000;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%u:%02u", seconds / 60, seconds % 60);
    EXPECT_TRUE(Drew(clock)) << clock;
    // The points rise and are gone within a second.
    PlayFor(1200);
    FrameDrawn();
    EXPECT_FALSE(Drew(c.points));
  }
}

}  // namespace
