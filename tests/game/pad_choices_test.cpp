// A pad's A chooses and its B goes back on every screen that offers a choice, and Start
// keeps its own role there: the title, help, credits, options, the death menu, the
// title's "Quit?" and the pause panel.
#include <functional>

#include "game/world/options.h"
#include "tests/game/running_game.h"

namespace {

using platform::PadButton;

// A table drives one test: each case starts a fresh game, brings up a screen, presses one pad
// button and checks where that led. Title screens are reached by writing the globals directly,
// while the death menu and the pause are reached through play. The scene is applied after that,
// then one idle frame runs before the press.
class PadChoicesTest : public RunningGame {
 protected:
  // One press of `button` on the pad and its release.
  void PadPress(int pad, PadButton button) {
    // Press and release each get a frame, so whatever acts on either has run before the checks.
    fake::SetControllerButton(pad, button, true);
    Frame();
    fake::SetControllerButton(pad, button, false);
    Frame();
  }
};

TEST_F(PadChoicesTest, AChoosesAndBGoesBackOnEveryScreen) {
  // Where each case starts, from a started title, and what it checks afterwards.
  using Scene = std::function<void(RunningGame&)>;
  // These two build scenes: the argument is captured by value, so the returned function can be
  // kept in the table and called later.
  const auto title = [](int32_t entry) { return [entry](RunningGame&) { menuSelection = entry; }; };
  const auto state = [](int32_t which) { return [which](RunningGame&) { gameState = which; }; };
  const Scene options = [](RunningGame&) {
    gameState = STATE_OPTIONS;
    optionsSelection = kRowBack;
  };
  const Scene quitPanel = [](RunningGame&) { quitAsked = true; };
  // The outcome selects the checks after the press and, together with toPlay, also decides how the
  // case is set up.
  enum Outcome { Help, Title, QuitAsked, Quits, Retry, Resumed, Paused, Intro };
  struct Case {
    const char* name;
    bool toPlay;  // the scene is play at level 2: paused, or lost
    Scene scene;
    PadButton button;
    Outcome outcome;
  };
  // Play cases need no scene, as the loop itself brings them to the pause or the death menu.
  const Scene none = [](RunningGame&) {};
  const Case kCases[] = {
      {"title, A on Help", false, title(1), PadButton::South, Help},
      {"title, Start on Help", false, title(1), PadButton::Start, Help},
      {"title, A on New game", false, title(0), PadButton::South, Intro},
      {"title, B", false, title(1), PadButton::East, QuitAsked},
      {"help, A", false, state(STATE_HELP), PadButton::South, Title},
      {"help, B", false, state(STATE_HELP), PadButton::East, Title},
      {"help, Back", false, state(STATE_HELP), PadButton::Back, Title},
      {"credits, A", false, state(STATE_CREDITS), PadButton::South, Title},
      {"credits, B", false, state(STATE_CREDITS), PadButton::East, Title},
      {"options on Back, A", false, options, PadButton::South, Title},
      {"options on Back, Start", false, options, PadButton::Start, Title},
      {"options, B", false, options, PadButton::East, Title},
      {"Quit?, A", false, quitPanel, PadButton::South, Quits},
      {"Quit?, B", false, quitPanel, PadButton::East, Title},
      {"death menu, A", true, none, PadButton::South, Retry},
      {"death menu, Start", true, none, PadButton::Start, Retry},
      {"death menu, B", true, none, PadButton::East, Title},
      {"best scores, A", false, state(STATE_BEST_SCORES), PadButton::South, Title},
      {"best scores, B", false, state(STATE_BEST_SCORES), PadButton::East, Title},
      {"pause, A", true, none, PadButton::South, Resumed},
      {"pause, B", true, none, PadButton::East, Resumed},
      {"pause, Start", true, none, PadButton::Start, Resumed},
      {"pause, X", true, none, PadButton::West, Paused},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The test framework has already run SetUp once, so each pass closes the previous setup before
    // opening its own; the last one is closed by the framework.
    TearDown();
    SetUp();
    StartGame();
    const int pad = fake::PlugController();
    // A play case is a death if it ends in Retry or Title, otherwise a pause: "death menu, B" has
    // toPlay and Title, so it is lost, while "pause, B" ends in Resumed, so it is paused. A pause
    // case therefore cannot use Title as its outcome.
    const bool death = c.outcome == Retry || (c.toPlay && c.outcome == Title);
    if (c.toPlay) {
      ToPlay(2);
      Frame();
      if (death) {
        // An empty lake makes the next frame of play end in the death state by the game's own
        // path.
        lakeHealth = 0;
        Frame();
        ASSERT_EQ(gameState, STATE_LAKE_DEATH);
      } else {
        Press(DIK_P);
        ASSERT_TRUE(gamePaused);
      }
    }
    c.scene(*this);
    Frame();
    // Counted right before the press, so that the Resumed check can tell whether the same press
    // also threw a cone.
    const int conesBefore = [] {
      int n = 0;
      for (const Pinecone& cone : pinecones) n += cone.active ? 1 : 0;
      return n;
    }();
    PadPress(pad, c.button);
    switch (c.outcome) {
      case Help:
        EXPECT_EQ(gameState, STATE_HELP);
        break;
      case Intro:
        EXPECT_EQ(gameState, STATE_GAME_INTRO);
        break;
      case Title:
        EXPECT_EQ(gameState, STATE_TITLE);
        // B on the title opens "Quit?", so a B that left another screen and was then read again by
        // the title would be caught here.
        EXPECT_FALSE(quitAsked);
        break;
      case QuitAsked:
        EXPECT_EQ(gameState, STATE_TITLE);
        EXPECT_TRUE(quitAsked);
        break;
      case Quits:
        EXPECT_EQ(fake::DestroyRequests(), 1);
        break;
      case Retry:
        // The reset lasts one frame and PadPress runs two, so the press may end on the reset or
        // already on the intro after it.
        EXPECT_TRUE(gameState == STATE_LEVEL_RESET || gameState == STATE_LEVEL_INTRO) << gameState;
        break;
      case Resumed: {
        EXPECT_EQ(gameState, STATE_PLAYING);
        EXPECT_FALSE(gamePaused);
        int conesAfter = 0;
        for (const Pinecone& cone : pinecones) conesAfter += cone.active ? 1 : 0;
        EXPECT_EQ(conesAfter, conesBefore) << "the press that played on threw nothing";
        break;
      }
      case Paused:
        EXPECT_TRUE(gamePaused);
        break;
    }
    // Going back or choosing must not also carry through to closing the game.
    if (c.outcome != Quits) {
      EXPECT_EQ(fake::DestroyRequests(), 0);
    }
  }
}

}  // namespace
