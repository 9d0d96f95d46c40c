// The title screen with its four-entry menu, and the help and credits screens it
// leads to. The menu cursor is the only thing these screens draw over their picture.
#include "game/flow/latch.h"
#include "game/flow/steps.h"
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

  if (KeyFires(DIK_DOWN, keyLatchDown)) {
    menuSelection++;
    if (menuSelection > kEntryQuit) menuSelection = kEntryQuit;
  }
  if (KeyFires(DIK_UP, keyLatchUp)) {
    menuSelection--;
    if (menuSelection < kEntryNewGame) menuSelection = kEntryNewGame;
  }

  if (!KeyFires(DIK_RETURN, keyLatchReturn)) return;
  switch (menuSelection) {
    case kEntryNewGame:
      menuCursor.active = false;
      gameState = STATE_GAME_INTRO;
      level = kFirstLevel;  // whatever the last game reached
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
