// The title menu, help and credits screens, one step at a time on the test machine.
#include <initializer_list>
#include <vector>

#include "tests/game/screens_fixture.h"

namespace {

using Op = fake::SoundCall::Op;

struct Spot {
  float x;
  float y;
};
// Where the cursor points at entries 0..4 (new game, help, credits, options, quit).
constexpr Spot kMenuSpots[] = {{600, 250}, {650, 350}, {650, 450}, {650, 550}, {600, 650}};

class TitleTest : public ScreensTest {};

TEST_F(TitleTest, ShowsTheMenuAndStartsTheTitleMusicOnceLooping) {
  gameMusicPending = false;
  Keys({});
  gameState = Title_Step();
  EXPECT_EQ(screen, 1);
  EXPECT_TRUE(menuCursor.active);
  EXPECT_TRUE(gameMusicPending);
  EXPECT_FALSE(titleMusicPending);
  ASSERT_EQ(SoundOps(), (std::vector<SoundOp>{{Op::Reset, titleMusic}, {Op::Play, titleMusic}}));
  EXPECT_EQ(fake::SoundCalls()[1].flags, DSBPLAY_LOOPING);

  gameState = Title_Step();  // the music plays on: no second start
  EXPECT_EQ(fake::SoundCalls().size(), 2u);
  EXPECT_EQ(gameState, STATE_TITLE);  // no key, no transition
}

// Down applies before up, each clamped; the cursor shows the entry as it was before
// this frame's keys.
TEST_F(TitleTest, ArrowKeysMoveTheSelectionDownThenUpWithinTheMenu) {
  struct Case {
    int before;
    std::initializer_list<int> keys;
    int after;
  };
  const Case cases[] = {
      {0, {}, 0},
      {0, {DIK_DOWN}, 1},
      {2, {DIK_DOWN}, 3},
      {3, {DIK_DOWN}, 4},
      {4, {DIK_DOWN}, 4},
      {1, {DIK_UP}, 0},
      {0, {DIK_UP}, 0},
      {3, {DIK_UP}, 2},
      {4, {DIK_UP}, 3},
      {0, {DIK_DOWN, DIK_UP}, 0},
      {1, {DIK_DOWN, DIK_UP}, 1},
      {2, {DIK_DOWN, DIK_UP}, 2},
      {3, {DIK_DOWN, DIK_UP}, 3},
      {4, {DIK_DOWN, DIK_UP}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.before << " with " << c.keys.size() << " keys");
    menuSelection = c.before;
    keyLatchDown = keyLatchUp = false;
    Keys(c.keys);
    gameState = Title_Step();
    EXPECT_EQ(menuSelection, c.after);
    EXPECT_EQ(menuCursor.x, kMenuSpots[c.before].x);
    EXPECT_EQ(menuCursor.y, kMenuSpots[c.before].y);
  }
}

TEST_F(TitleTest, HoldingAnArrowMovesOneEntryOnly) {
  Keys({DIK_DOWN});
  for (int frame = 0; frame < 3; ++frame) gameState = Title_Step();
  EXPECT_EQ(menuSelection, 1);
  EXPECT_TRUE(keyLatchDown);
  // The move shows in the frame after it.
  EXPECT_EQ(menuCursor.x, kMenuSpots[1].x);
  EXPECT_EQ(menuCursor.y, kMenuSpots[1].y);
}

TEST_F(TitleTest, ReturnCarriesOutTheChosenEntry) {
  struct Case {
    int selection;
    std::initializer_list<int> keys;
    int state;
    bool cursorShown;
    bool stopsTitleMusic;
    bool quits;  // asks the frame to post the quit
  };
  const Case cases[] = {
      {0, {DIK_RETURN}, STATE_GAME_INTRO, false, true, false},
      {1, {DIK_RETURN}, STATE_HELP, true, false, false},
      {2, {DIK_RETURN}, STATE_CREDITS, true, false, false},
      {3, {DIK_RETURN}, STATE_OPTIONS, true, false, false},
      {4, {DIK_RETURN}, STATE_TITLE, true, false, true},            // quit, the last entry
      {0, {DIK_DOWN, DIK_RETURN}, STATE_HELP, true, false, false},  // the move comes first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "entry " << c.selection << ", " << c.keys.size() << " keys");
    fake::ClearSoundCalls();
    quitRequested = false;
    gameState = STATE_TITLE;
    keyLatchReturn = keyLatchDown = false;
    level = 4;
    menuSelection = c.selection;
    titleMusicPending = false;
    Keys(c.keys);
    gameState = Title_Step();
    EXPECT_EQ(gameState, c.state);
    EXPECT_TRUE(keyLatchReturn);
    EXPECT_EQ(menuCursor.active, c.cursorShown);
    EXPECT_EQ(level, c.state == STATE_GAME_INTRO ? 1 : 4);
    const auto stops =
        c.stopsTitleMusic ? std::vector<SoundOp>{{Op::Stop, titleMusic}} : std::vector<SoundOp>{};
    // The choice's cue (and a move's, for keys that move the cursor) besides.
    std::vector<SoundOp> music;
    int choices = 0;
    for (const SoundOp& op : SoundOps()) {
      if (op.second == menuChoiceSound) choices += op.first == Op::Play ? 1 : 0;
      if (op.second != menuChoiceSound && op.second != menuMoveSound) music.push_back(op);
    }
    EXPECT_EQ(music, stops);
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(quitRequested, c.quits);
    EXPECT_EQ(fake::DestroyRequests(), 0) << "the frame posts it, not the step";
  }
}

TEST_F(TitleTest, ReturnHeldFromTheScreenBeforeDoesNothing) {
  keyLatchReturn = true;
  Keys({DIK_RETURN});
  gameState = Title_Step();
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_FALSE(quitRequested);
}

// Help and credits: Return or Escape back to the title, setting both latches so the
// Escape press does not also quit at the end of the frame.
TEST_F(TitleTest, HelpAndCreditsGoBackOnReturnOrEscape) {
  struct Screen {
    int32_t (*step)();
    int state;
    int picture;
  };
  const Screen screens[] = {{Help_Step, STATE_HELP, 15}, {Credits_Step, STATE_CREDITS, 16}};
  for (const Screen& s : screens) {
    for (int key : {DIK_RETURN, DIK_ESCAPE}) {
      for (bool cursorShown : {true, false}) {
        SCOPED_TRACE(testing::Message() << "state " << s.state << " key " << key);
        gameState = s.state;
        keyLatchReturn = keyLatchEscape = false;
        menuCursor.active = cursorShown;
        Keys({});
        gameState = s.step();
        EXPECT_EQ(gameState, s.state);  // waits for a key
        EXPECT_EQ(screen, s.picture);
        EXPECT_EQ(menuCursor.x, 500.0f);
        EXPECT_EQ(menuCursor.y, 600.0f);
        EXPECT_EQ(menuCursor.active, cursorShown);

        Keys({key});
        gameState = s.step();
        EXPECT_EQ(gameState, STATE_TITLE);
        EXPECT_TRUE(keyLatchReturn);
        EXPECT_TRUE(keyLatchEscape);
      }
    }
  }
  EXPECT_TRUE(fake::SoundCalls().empty());  // the title music is left alone
}

TEST_F(TitleTest, HelpIgnoresTheReturnPressThatOpenedIt) {
  gameState = STATE_HELP;
  keyLatchReturn = true;
  Keys({DIK_RETURN});
  gameState = Help_Step();
  EXPECT_EQ(gameState, STATE_HELP);
  Keys({DIK_RETURN, DIK_ESCAPE});  // Escape is a fresh press: it takes the pair
  gameState = Help_Step();
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_TRUE(keyLatchEscape);
}

}  // namespace
