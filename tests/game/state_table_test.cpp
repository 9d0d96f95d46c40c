// The steps table's transitions against real play: every frame a RunningGame runs
// checks that its state went only where the table lets it go, and here a player's
// ways through the game take every transition the table lists, so the table names
// no way that play never takes.
#include <set>
#include <utility>

#include "game/flow/frame.h"
#include "game/world/score.h"
#include "tests/game/running_game.h"

namespace {

constexpr int32_t kFirstState = STATE_PLAYING;
constexpr int32_t kLastState = STATE_OPTIONS;

class StateTableTest : public RunningGame {
 public:
  // For the routes, which play through a reference to the test.
  using RunningGame::Frame;
  using RunningGame::Press;
  using RunningGame::ToLevelIntro;
  using RunningGame::ToPlay;

  // From the first frame of a level's play, Zib's or the lake's health gone.
  void Die(int32_t which, int32_t deathState) {
    ToPlay(which);
    Frame();
    (deathState == STATE_PLAYER_DEATH ? player.health : lakeHealth) = 0;
    Frame();
    ASSERT_EQ(gameState, deathState);
  }

  // Level `which` played to its tally.
  void WinLevel(int32_t which) {
    ToPlay(which);
    Frame();
    PlayOutLevel();
    ASSERT_EQ(gameState, STATE_LEVEL_TALLY);
  }
};

// A score that makes the empty table, and one that does not.
constexpr int32_t kBestScore = 4200;
constexpr int32_t kNoScore = 0;

TEST_F(StateTableTest, PlayTakesEveryTransitionTheTableLists) {
  using Route = void (*)(StateTableTest&);
  const Route routes[] = {
      [](StateTableTest& t) {  // help and back
        t.Press(DIK_DOWN);
        t.Press(DIK_RETURN);
        t.Press(DIK_RETURN);
      },
      [](StateTableTest& t) {  // credits and back
        t.Press(DIK_DOWN);
        t.Press(DIK_DOWN);
        t.Press(DIK_RETURN);
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // options and back
        t.Press(DIK_DOWN);
        t.Press(DIK_DOWN);
        t.Press(DIK_DOWN);
        t.Press(DIK_RETURN);
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // a new game given up on its intro
        t.Press(DIK_RETURN);
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // and on a level's card
        t.ToLevelIntro(kFirstLevel);
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // and on the boss's intro
        t.Press(DIK_RETURN);
        t.Frame({DIK_RETURN});
        level = kBossLevel;
        t.Frame();
        ASSERT_EQ(gameState, STATE_BOSS_INTRO);
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // a level key in play
        t.ToPlay(kFirstLevel);
        t.Frame();
        t.Press(DIK_EQUALS);
      },
      [](StateTableTest& t) {  // paused and given up
        t.ToPlay(kFirstLevel);
        t.Frame();
        t.Press(DIK_P);
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // a won level, on to the next
        t.WinLevel(kFirstLevel);
        t.Press(DIK_RETURN);
      },
      [](StateTableTest& t) {  // a won level left for the title
        t.WinLevel(kFirstLevel);
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // the victory with no best score
        t.WinLevel(kBossLevel);
        t.Press(DIK_RETURN);
        gameScore = kNoScore;
        t.Press(DIK_RETURN);
      },
      [](StateTableTest& t) {  // the victory with a best score, put in the table
        t.WinLevel(kBossLevel);
        t.Press(DIK_RETURN);
        gameScore = kBestScore;
        t.Press(DIK_RETURN);
        t.Press(DIK_RETURN);
        t.Press(DIK_RETURN);
      },
      [](StateTableTest& t) {  // Zib's death: try again
        t.Die(kFirstLevel, STATE_PLAYER_DEATH);
        t.Press(DIK_R);
      },
      [](StateTableTest& t) {  // Zib's death: the title
        t.Die(kFirstLevel, STATE_PLAYER_DEATH);
        gameScore = kNoScore;
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // Zib's death with a best score, its initials given up
        t.Die(kFirstLevel, STATE_PLAYER_DEATH);
        gameScore = kBestScore;
        t.Press(DIK_ESCAPE);
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {  // the lake's death, each way
        t.Die(kFirstLevel, STATE_LAKE_DEATH);
        t.Press(DIK_R);
      },
      [](StateTableTest& t) {
        t.Die(kFirstLevel, STATE_LAKE_DEATH);
        gameScore = kNoScore;
        t.Press(DIK_ESCAPE);
      },
      [](StateTableTest& t) {
        t.Die(kFirstLevel, STATE_LAKE_DEATH);
        gameScore = kBestScore;
        t.Press(DIK_ESCAPE);
      },
  };
  std::set<std::pair<int32_t, int32_t>> taken;
  for (const Route route : routes) {
    TearDown();
    SetUp();
    transitions.clear();
    StartGame();
    route(*this);
    taken.insert(transitions.begin(), transitions.end());
  }
  for (int32_t from = kFirstState; from <= kLastState; ++from) {
    for (int32_t to = 0; to <= kLastState; ++to) {
      if (to == from || !StateMayFollow(from, to)) continue;
      EXPECT_EQ(taken.count({from, to}), 1u) << "no route took " << from << " to " << to;
    }
  }
}

// The table's edges: no state but a listed one, and nothing from a state with no step.
TEST_F(StateTableTest, TheTableListsNoWayOutOfItsRange) {
  EXPECT_FALSE(StateMayFollow(STATE_TITLE, 0));
  EXPECT_FALSE(StateMayFollow(STATE_TITLE, -1));
  EXPECT_FALSE(StateMayFollow(STATE_TITLE, 40));
  EXPECT_FALSE(StateMayFollow(STATE_TITLE, STATE_PLAYING));  // only by way of the intros
  EXPECT_FALSE(StateMayFollow(0, STATE_TITLE));
  EXPECT_TRUE(StateMayFollow(0, 0));  // no step runs: the state stays
}

}  // namespace
