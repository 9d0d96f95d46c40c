// How a game ends: the two death screens (Zib's and the lake's) and the victory
// screen after level 5. Each silences the game and clears the world. A death screen
// offers "Try again" (the lost level once more) and "Title", and on Normal, from the
// third loss of the same level, "Try it on Relaxed" under them; the victory screen
// waits for Return or Escape to go back to the title.
#include "game/flow/best_score_entry.h"
#include "game/flow/end_of_game.h"
#include "game/flow/level.h"
#include "game/flow/pointer.h"
#include "game/flow/steps.h"
#include "game/world/difficulty.h"
#include "game/world/latch.h"
#include "game/world/panel_layout.h"
#include "game/world/player.h"
#include "game/world/score.h"
#include "game/world/screen_values.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

bool BackToTitleFires() {
  return AnyKeyFires({{DIK_RETURN, &keyLatchReturn},
                      {DIK_NUMPADENTER, &keyLatchNumpadEnter},
                      {DIK_ESCAPE, &keyLatchEscape}}) ||
         ClickedRect(&kWholeFrame, 1) != kNothingPointed;
}

// The pinecone points at the chosen button from its left.
constexpr int32_t kButtonWidth = kDeathButtonWidth;
constexpr int32_t kButtonGap = kDeathButtonGap;
constexpr int32_t kButtonHeight = kDeathButtonHeight;
constexpr int32_t kButtonsLeft = kScreenWidth / 2 - kButtonGap / 2 - kButtonWidth;
constexpr float kConeLeftOfButton = 30.0f;
constexpr int kDeathChoices = 3;  // the two buttons, then the offer when it is made

// Each choice's place, in the order of the kDeath choices.
struct DeathMenu {
  RECT choices[kDeathChoices];
};

constexpr DeathMenu MenuAt(int32_t middle) {
  const int32_t top = middle - kButtonHeight / 2;
  const int32_t bottom = top + kButtonHeight;
  const int32_t right = kButtonsLeft + kButtonWidth + kButtonGap;
  return DeathMenu{{{kButtonsLeft, top, kButtonsLeft + kButtonWidth, bottom},
                    {right, top, right + kButtonWidth, bottom},
                    RelaxedOfferRect(middle)}};
}

// Another try: the reset gives full health and a full lake and leads through the
// level's own intro (the boss's at level 5) to its first frame, where the clock
// starts. The death screen silenced the game music; it starts afresh there.
int32_t TryTheLevelAgain() {
  level = retryLevel;
  levelRetried = true;
  Score_NewGame();  // a try again is scored from nothing
  gameMusicPending = true;
  return STATE_LEVEL_RESET;
}

// The gentler offer: the lost level again on Relaxed, the game's score kept, so it goes
// on to the end of the game (and the best scores) from where it stood.
int32_t TryItOnRelaxed() {
  difficulty = kRelaxed;
  lossesInRow = 0;
  level = retryLevel;
  levelRetried = true;
  gameMusicPending = true;
  return STATE_LEVEL_RESET;
}

// Up or left picks "Try again", right "Title", and down "Title" too, or the offer
// under the buttons when it is made; a pointer moved onto a choice picks it. Enter,
// Start, A or a click chooses; R (a controller's X) tries again at once and Escape
// (Back, B) goes to the title at once.
// `state` is the screen's own, kept until a choice.
int32_t DeathScreen_Step(int32_t state, int32_t picture, SoundClip** deathSound,
                         const DeathMenu& menu) {
  screen = picture;
  // The level's loop plays on, stepped back under the cry and after it.
  ClearGame(deathSound, playingMusic);
  StepLevelMusicBack(kMusicUnderLoss);

  const bool offered = RelaxedOffered(lossesInRow);
  const int shown = offered ? kDeathChoices : kDeathRelaxed;  // how many choices stand
  if (AnyKeyFires({{DIK_UP, &keyLatchUp}, {DIK_LEFT, &keyLatchLeft}})) {
    deathSelection = kDeathTryAgain;
  }
  if (KeyFires(DIK_RIGHT, keyLatchRight)) deathSelection = kDeathTitle;
  if (KeyFires(DIK_DOWN, keyLatchDown)) deathSelection = offered ? kDeathRelaxed : kDeathTitle;
  const int hovered = HoveredRect(menu.choices, shown);
  if (hovered != kNothingPointed) deathSelection = hovered;
  if (deathSelection < 0 || deathSelection >= shown) deathSelection = kDeathTryAgain;
  const RECT& chosen = menu.choices[deathSelection];
  menuCursor.active = true;
  menuCursor.x = static_cast<float>(chosen.left) - kConeLeftOfButton;
  menuCursor.y = static_cast<float>(chosen.top + chosen.bottom - menuCursor.height) / 2.0f;

  int choice = ClickedRect(menu.choices, shown);
  if (choice == kNothingPointed &&
      AnyKeyFires({{DIK_RETURN, &keyLatchReturn}, {DIK_NUMPADENTER, &keyLatchNumpadEnter}})) {
    choice = deathSelection;
  }
  if (KeyFires(DIK_R, keyLatchR)) choice = kDeathTryAgain;
  // Escape, and a pad's Back or B, go back: to the title. The keyboard's right Ctrl,
  // which B reads as, is a throw key and chooses nothing here.
  const bool padBack = KeyFires(DIK_RCONTROL, keyLatchRControl) && Pad_Down(PadInput::East);
  if (KeyFires(DIK_ESCAPE, keyLatchEscape) || padBack) choice = kDeathTitle;
  if (choice == kNothingPointed) return state;

  menuCursor.active = false;
  deathSelection = kDeathTryAgain;  // the default the next time
  if (choice == kDeathTitle) {
    StopClip(*playingMusic);
    return AfterGameOver();
  }
  return choice == kDeathRelaxed ? TryItOnRelaxed() : TryTheLevelAgain();
}

}  // namespace

int32_t PlayerDeath_Step() {
  return DeathScreen_Step(STATE_PLAYER_DEATH, kPlayerDeathScreen, kZib.deathSound,
                          MenuAt(kPlayerDeathButtonsY));
}

int32_t LakeDeath_Step() {
  return DeathScreen_Step(STATE_LAKE_DEATH, kLakeDeathScreen, kZib.lakeDeathSound,
                          MenuAt(kLakeDeathButtonsY));
}

// Level 5 survived. The HUD stays on top of the picture, as in every state.
int32_t Victory_Step() {
  screen = kVictoryScreen;
  ClearGame(nullptr);
  if (victoryMusicPending) {
    RestartSound(winningMusic, true);
    victoryMusicPending = false;
  }
  if (!BackToTitleFires()) return STATE_VICTORY;
  const int32_t next = AfterGameOver();
  StopClip(winningMusic);
  victoryMusicPending = true;  // for the next game won
  titleMusicPending = true;    // the title music starts afresh, as after a death
  return next;
}
