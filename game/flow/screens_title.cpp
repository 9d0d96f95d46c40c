// The title screen with its four-entry menu, and the help and credits screens it
// leads to. The menu cursor is the only thing these screens draw over their picture.
#include "game/flow/difficulty_line.h"
#include "game/flow/steps.h"
#include "game/world/latch.h"
#include "game/world/score.h"
#include "game/world/screen_values.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

// Menu entries, in the order they stand on the title picture.
constexpr int32_t kEntryNewGame = 0;
constexpr int32_t kEntryHelp = 1;
constexpr int32_t kEntryCredits = 2;
constexpr int32_t kEntryQuit = 3;  // also the last entry

struct CursorSpot {
  float x;
  float y;
};

// Where the pinecone points at each entry; the words are part of the picture.
constexpr CursorSpot kMenuCursorSpots[] = {
    {600.0f, 250.0f},  // new game
    {650.0f, 350.0f},  // help
    {650.0f, 450.0f},  // credits
    {600.0f, 550.0f},  // quit
};
static_assert(sizeof kMenuCursorSpots / sizeof kMenuCursorSpots[0] == kEntryQuit + 1);

// The sign boards of the entries, in the same order: the pointer over one picks it.
// Each board starts just right of its cursor spot, so the cursor counts as its own.
constexpr RECT kMenuSigns[] = {
    {600, 246, 858, 302},  // new game
    {650, 346, 828, 402},  // help
    {650, 446, 851, 502},  // credits
    {600, 546, 778, 602},  // quit
};
static_assert(sizeof kMenuSigns / sizeof kMenuSigns[0] == kEntryQuit + 1);

constexpr int kNoSign = -1;
constexpr int kLeftButton = 0;

// The pointer as the title last saw it, and the left button's latch (a click chooses
// once per press, as a key does).
struct Pointer {
  int x;
  int y;
  bool seen;
  bool clickLatch;
};
Pointer pointer;

int SignUnderPointer(int x, int y) {
  for (int entry = kEntryNewGame; entry <= kEntryQuit; ++entry) {
    const RECT& sign = kMenuSigns[entry];
    if (x >= sign.left && x < sign.right && y >= sign.top && y < sign.bottom) return entry;
  }
  return kNoSign;
}

// A pointer that moves onto a sign selects it; one resting there leaves the keys
// free to move the selection away. True when a left click chose the sign under it.
bool PointerChooses() {
  const int x = Mouse_X();
  const int y = Mouse_Y();
  const int sign = SignUnderPointer(x, y);
  const bool moved = pointer.seen && (x != pointer.x || y != pointer.y);
  pointer = {x, y, true, pointer.clickLatch};
  if (moved && sign != kNoSign) menuSelection = sign;

  const bool down = Mouse_Button(kLeftButton) != 0;
  const bool click = down && !pointer.clickLatch;
  pointer.clickLatch = down;
  if (!click || sign == kNoSign) return false;
  menuSelection = sign;
  return true;
}

// On help and credits the cursor sits in the corner as a "back" marker.
constexpr CursorSpot kBackCursorSpot = {500.0f, 600.0f};

void PlaceCursor(const CursorSpot& spot) {
  menuCursor.x = spot.x;
  menuCursor.y = spot.y;
}

// Help and credits: one picture, and Return or Escape back to the title. Escape sets
// its latch here so the same press does not also quit at the end of the frame.
void BackScreen_Step(int32_t picture) {
  screen = picture;
  PlaceCursor(kBackCursorSpot);
  if (EitherKeyFires(DIK_RETURN, keyLatchReturn, DIK_ESCAPE, keyLatchEscape)) {
    gameState = STATE_TITLE;
  }
}

}  // namespace

void Title_Step() {
  gameMusicPending = true;  // so the first level starts the game music afresh
  screen = kTitleScreen;
  menuCursor.active = true;
  if (titleMusicPending) {
    RestartSound(titleMusic, true);
    titleMusicPending = false;
  }

  // The cursor shows the entry as it was before this frame's keys: a move shows
  // one frame later.
  const bool listed = menuSelection >= kEntryNewGame && menuSelection < kEntryQuit;
  PlaceCursor(kMenuCursorSpots[listed ? menuSelection : kEntryQuit]);

  const int32_t before = menuSelection;
  if (KeyFires(DIK_DOWN, keyLatchDown)) {
    menuSelection++;
    if (menuSelection > kEntryQuit) menuSelection = kEntryQuit;
  }
  if (KeyFires(DIK_UP, keyLatchUp)) {
    menuSelection--;
    if (menuSelection < kEntryNewGame) menuSelection = kEntryNewGame;
  }
  if (menuSelection != before) RestartSound(menuMoveSound);

  DifficultyLine_Step();
  const bool clicked = PointerChooses();
  const bool entered = KeyFires(DIK_RETURN, keyLatchReturn);
  if (!clicked && !entered) return;
  RestartSound(menuChoiceSound);
  switch (menuSelection) {
    case kEntryNewGame:
      menuCursor.active = false;
      gameState = STATE_GAME_INTRO;
      level = kFirstLevel;  // whatever the last game reached
      Score_NewGame();
      StopClip(titleMusic);
      break;
    case kEntryHelp:
      gameState = STATE_HELP;
      break;
    case kEntryCredits:
      gameState = STATE_CREDITS;
      break;
    default:
      quitRequested = true;  // posted by Game_Run once the frame is drawn
      break;
  }
}

void Help_Step() { BackScreen_Step(kHelpScreen); }

void Credits_Step() { BackScreen_Step(kCreditsScreen); }
