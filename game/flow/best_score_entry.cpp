// The initials: Up and Down (or the D-pad) turn the letter, Left and Right move
// between them, a typed letter takes the place and moves on, and Enter (Start, or A)
// puts the score in its table. Escape gives the place up. The table then shows until
// Enter or Escape goes on to the title.
#include "game/flow/best_score_entry.h"

#include "game/flow/pointer.h"
#include "game/flow/steps.h"
#include "game/world/latch.h"
#include "game/world/levels.h"
#include "game/world/score.h"
#include "game/world/world.h"

namespace {

constexpr char kFirstLetter = 'A';
constexpr char kLastLetter = 'Z';
constexpr int32_t kLetterCount = kLastLetter - kFirstLetter + 1;

// The scan code of each letter, A to Z.
constexpr int kLetterKeys[kLetterCount] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                           49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

// Latches of the keys no other screen latches: the letters, Left and Right.
bool letterLatches[kLetterCount];
bool leftLatch;
bool rightLatch;

void ReleaseLatches() {
  for (int32_t i = 0; i < kLetterCount; ++i) {
    if (!Key_Down(kLetterKeys[i])) letterLatches[i] = false;
  }
  if (!Key_Down(DIK_LEFT)) leftLatch = false;
  if (!Key_Down(DIK_RIGHT)) rightLatch = false;
}

// A touch player has no keys to type with: a tap keeps the score under the initials
// as they stand.
bool ConfirmFires() {
  const bool tapped =
      LastDeviceUsed() == PlayerDevice::Touch && ClickedRect(&kWholeFrame, 1) != kNothingPointed;
  return EitherKeyFires(DIK_RETURN, keyLatchReturn, DIK_NUMPADENTER, keyLatchNumpadEnter) || tapped;
}

void TurnLetter(int32_t by) {
  char& letter = initialsEntry.letters[initialsEntry.cursor];
  letter =
      static_cast<char>(kFirstLetter + (letter - kFirstLetter + by + kLetterCount) % kLetterCount);
}

void MoveCursor(int32_t by) {
  const int32_t to = initialsEntry.cursor + by;
  if (to >= 0 && to < kInitialsLength) initialsEntry.cursor = to;
}

// A controller's A reads as F and the keypad's Enter together: then it confirms, and F
// is no letter.
void TypeLetters() {
  const bool padConfirm = Key_Down(DIK_NUMPADENTER) != 0;
  for (int32_t i = 0; i < kLetterCount; ++i) {
    if (!KeyFires(kLetterKeys[i], letterLatches[i]) || padConfirm) continue;
    initialsEntry.letters[initialsEntry.cursor] = static_cast<char>(kFirstLetter + i);
    MoveCursor(1);
  }
}

void EnterScore() {
  BestScore entry{};
  entry.score = gameScore;
  for (int32_t i = 0; i <= kInitialsLength; ++i) entry.initials[i] = initialsEntry.letters[i];
  entry.date = todaysDate;
  entry.level = level;
  initialsEntry.placed = InsertBestScore(bestScores[ScoreDifficulty()], entry);
  bestScoresChanged = true;
}

// The panels stand alone over the background of the level last played, dimmed: not
// over the death picture, whose own panel would peek out around them.
void ShowPlayedLevel() {
  const int32_t played = level < kFirstLevel  ? kFirstLevel
                         : level > kLastLevel ? kLastLevel
                                              : level;
  screen = LevelRowOf(played)->background;
}

}  // namespace

int32_t AfterGameOver() {
  lossesInRow = 0;
  if (replayPlaying || !MakesTable(bestScores[ScoreDifficulty()], gameScore)) {
    return STATE_TITLE;
  }
  initialsEntry = InitialsEntry{{kFirstLetter, kFirstLetter, kFirstLetter, 0}, 0, -1};
  // The keys that ended the game are held yet: they act here only once let go.
  for (int32_t i = 0; i < kLetterCount; ++i) letterLatches[i] = Key_Down(kLetterKeys[i]) != 0;
  leftLatch = Key_Down(DIK_LEFT) != 0;
  rightLatch = Key_Down(DIK_RIGHT) != 0;
  return STATE_INITIALS;
}

int32_t Initials_Step() {
  ShowPlayedLevel();
  ReleaseLatches();
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) return STATE_TITLE;
  if (ConfirmFires()) {
    EnterScore();
    return STATE_BEST_SCORES;
  }
  if (KeyFires(DIK_UP, keyLatchUp)) TurnLetter(1);
  if (KeyFires(DIK_DOWN, keyLatchDown)) TurnLetter(-1);
  if (KeyFires(DIK_LEFT, leftLatch)) MoveCursor(-1);
  if (KeyFires(DIK_RIGHT, rightLatch)) MoveCursor(1);
  TypeLetters();
  return STATE_INITIALS;
}

int32_t BestScores_Step() {
  ShowPlayedLevel();
  // Enter or A, Escape or B: the title. The keyboard's right Ctrl, which B reads as, is a
  // throw key and leaves nothing.
  const bool padBack = KeyFires(DIK_RCONTROL, keyLatchRControl) && Pad_Down(PadInput::East);
  if (ConfirmFires() || KeyFires(DIK_ESCAPE, keyLatchEscape) || padBack) return STATE_TITLE;
  return STATE_BEST_SCORES;
}
