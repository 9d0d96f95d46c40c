// The title screen with its five-entry menu, and the help and credits screens it
// leads to (the options screen has its own file). The menu cursor is the only thing
// these screens draw over their picture.
#include "game/flow/difficulty_line.h"
#include "game/flow/pointer.h"
#include "game/flow/steps.h"
#include "game/world/latch.h"
#include "game/world/options.h"
#include "game/world/panel_layout.h"
#include "game/world/score.h"
#include "game/world/screen_values.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

// Menu entries, in the order they stand on the title picture.
constexpr int32_t kEntryNewGame = 0;
constexpr int32_t kEntryHelp = 1;
constexpr int32_t kEntryCredits = 2;
constexpr int32_t kEntryOptions = 3;
constexpr int32_t kEntryQuit = 4;  // also the last entry

struct CursorSpot {
  float x;
  float y;
};

// Where the pinecone points at each entry; the words are part of the picture.
constexpr CursorSpot kMenuCursorSpots[] = {
    {600.0f, 250.0f},  // new game
    {650.0f, 350.0f},  // help
    {650.0f, 450.0f},  // credits
    {650.0f, 550.0f},  // options
    {600.0f, 650.0f},  // quit
};
static_assert(sizeof kMenuCursorSpots / sizeof kMenuCursorSpots[0] == kEntryQuit + 1);

// The sign boards of the entries, in the same order: the pointer over one picks it.
// Each board starts just right of its cursor spot, so the cursor counts as its own.
constexpr RECT kMenuSigns[] = {
    {600, 246, 858, 302},  // new game
    {650, 346, 828, 402},  // help
    {650, 446, 851, 502},  // credits
    {650, 546, 862, 602},  // options
    {600, 646, 778, 702},  // quit
};
static_assert(sizeof kMenuSigns / sizeof kMenuSigns[0] == kEntryQuit + 1);

constexpr int kSignCount = sizeof kMenuSigns / sizeof kMenuSigns[0];

// A pointer moved onto a sign selects it; one resting there leaves the keys free to
// move the selection away. True when a left click chose a sign.
bool PointerChooses() {
  const int hovered = HoveredRect(kMenuSigns, kSignCount);
  if (hovered != kNothingPointed) menuSelection = hovered;
  const int clicked = ClickedRect(kMenuSigns, kSignCount);
  if (clicked == kNothingPointed) return false;
  menuSelection = clicked;
  return true;
}

// On help and credits the cursor sits in the corner as a "back" marker, beside the
// word "Back" and its keys, which a click chooses too.
constexpr CursorSpot kBackCursorSpot = {500.0f, 600.0f};
constexpr RECT kBackRow = {500, 600, 770, 648};

void PlaceCursor(const CursorSpot& spot) {
  menuCursor.x = spot.x;
  menuCursor.y = spot.y;
}

// Help and credits: one picture, and Return, Escape (A, B, Start, Back) or a click on Back
// to the title.
// Escape sets its latch here so the same press does not also quit at the end of the
// frame. `state` is the screen's own, kept until then.
int32_t BackScreen_Step(int32_t state, int32_t picture) {
  screen = picture;
  PlaceCursor(kBackCursorSpot);
  const bool clicked = ClickedRect(&kBackRow, 1) != kNothingPointed;
  // A pad's A (the other Enter) and B (right Ctrl) lead back too: the page's one choice.
  if (AnyKeyFires({{DIK_RETURN, &keyLatchReturn},
                   {DIK_NUMPADENTER, &keyLatchNumpadEnter},
                   {DIK_ESCAPE, &keyLatchEscape},
                   {DIK_RCONTROL, &keyLatchRControl}}) ||
      clicked) {
    return STATE_TITLE;
  }
  return state;
}

}  // namespace

int32_t Title_Step() {
  gameMusicPending = true;  // so the first level starts the game music afresh
  screen = kTitleScreen;
  menuCursor.active = true;
  if (titleMusicPending) {
    RestartSound(titleMusic, true);
    titleMusicPending = false;
  }

  // A controller's Back asked whether to quit: A (or Enter, or a click on the first
  // line) says yes, B (or Escape, or the second line) no. The menu waits meanwhile.
  if (quitAsked) {
    const int clicked = ClickedRect(kPanelLineRects, kPanelLineCount);
    if (AnyKeyFires({{DIK_F, &keyLatchF},
                     {DIK_RETURN, &keyLatchReturn},
                     {DIK_NUMPADENTER, &keyLatchNumpadEnter}}) ||
        clicked == 0) {
      quitAsked = false;
      quitRequested = true;  // posted by Game_Run once the frame is drawn
    } else if (AnyKeyFires({{DIK_RCONTROL, &keyLatchRControl}, {DIK_ESCAPE, &keyLatchEscape}}) ||
               clicked == 1) {
      quitAsked = false;
    }
    return STATE_TITLE;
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
  // A pad's B goes back from the title: it asks whether to quit, as its Back does.
  if (KeyFires(DIK_RCONTROL, keyLatchRControl) && Pad_Down(PadInput::East)) {
    quitAsked = true;
    return STATE_TITLE;
  }
  const bool clicked = PointerChooses();
  // Enter, a pad's Start, or its A (the other Enter) chooses.
  const bool entered =
      AnyKeyFires({{DIK_RETURN, &keyLatchReturn}, {DIK_NUMPADENTER, &keyLatchNumpadEnter}});
  if (!clicked && !entered) return STATE_TITLE;
  RestartSound(menuChoiceSound);
  switch (menuSelection) {
    case kEntryNewGame:
      menuCursor.active = false;
      level = kFirstLevel;  // whatever the last game reached
      Score_NewGame();
      StopClip(titleMusic);
      return STATE_GAME_INTRO;
    case kEntryHelp:
      return STATE_HELP;
    case kEntryCredits:
      return STATE_CREDITS;
    case kEntryOptions:
      optionsSelection = kRowMusic;
      keyLatchNumpadEnter = true;  // the other Enter reads as Return too: one press, one choice
      return STATE_OPTIONS;
    default:
      quitRequested = true;  // posted by Game_Run once the frame is drawn
      return STATE_TITLE;
  }
}

int32_t Help_Step() { return BackScreen_Step(STATE_HELP, kHelpScreen); }

int32_t Credits_Step() { return BackScreen_Step(STATE_CREDITS, kCreditsScreen); }
