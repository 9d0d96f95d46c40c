// The options screen, reached from the title: the three volumes, full screen or a window,
// the difficulty, the frame-rate line, whose prompts show and the HUD's look, each changed
// at once, and Back. Up and Down (the D-pad, the stick, a moved pointer) pick a row; Left and Right
// or a click on a value's left or right half step its value; Enter (A, Start) steps it
// on, and on Back returns to the title, as Escape (a pad's B or Back) does anywhere.
#include "game/flow/difficulty_line.h"
#include "game/flow/pointer.h"
#include "game/flow/steps.h"
#include "game/world/difficulty.h"
#include "game/world/latch.h"
#include "game/world/options.h"
#include "game/world/prompts.h"
#include "game/world/screen_values.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kVolumeCount = kFullVolume / kVolumeStep + 1;  // 0 % to 100 %
constexpr int32_t kSwitchCount = 2;                              // off and on

// A row's values are counted from 0. A scale (a volume, the difficulty) stops at its
// ends under Left and Right; every other row goes round. Enter always goes round, so
// one button reaches every value.
struct RowValues {
  int32_t count;
  bool scale;
};
constexpr RowValues kRowValues[] = {
    {kVolumeCount, true},        // music
    {kVolumeCount, true},        // effects
    {kVolumeCount, true},        // voices
    {kSwitchCount, false},       // full screen
    {kDifficultyCount, true},    // difficulty
    {kSwitchCount, false},       // frame-rate line
    {kPromptStyleCount, false},  // prompts
    {kHudStyleCount, false},     // the HUD's look
};
static_assert(sizeof kRowValues / sizeof kRowValues[0] == kRowBack, "values of each row but Back");

int32_t ValueOf(int32_t row) {
  switch (row) {
    case kRowMusic:
      return VolumeOnStep(musicVolume) / kVolumeStep;
    case kRowEffects:
      return VolumeOnStep(effectsVolume) / kVolumeStep;
    case kRowVoices:
      return VolumeOnStep(voicesVolume) / kVolumeStep;
    case kRowFullscreen:
      return IsFullscreen() ? 1 : 0;
    case kRowDifficulty:
      return difficulty;
    case kRowFrameRate:
      return frameRateShown ? 1 : 0;
    case kRowHud:
      return static_cast<int32_t>(hudStyle);
    default:
      return static_cast<int32_t>(promptStyle);
  }
}

// The new value takes effect at once: the mix is set to the volumes (the title music
// plays on, so its level is heard), and a new effects level plays the move cue at it.
void SetValue(int32_t row, int32_t value) {
  switch (row) {
    case kRowMusic:
    case kRowEffects:
      (row == kRowMusic ? musicVolume : effectsVolume) = value * kVolumeStep;
      SetSoundVolumes(musicVolume, effectsVolume);
      break;
    case kRowVoices:
      voicesVolume = value * kVolumeStep;
      SetVoiceVolume(voicesVolume);
      break;
    case kRowFullscreen:
      fullscreenSwitchAsked = true;  // the shell switches as the frame ends, as F11 does
      break;
    case kRowDifficulty:
      StepDifficulty(value - difficulty);
      break;
    case kRowFrameRate:
      frameRateShown = value != 0;
      break;
    case kRowHud:
      hudStyle = static_cast<HudStyle>(value);
      break;
    default:
      promptStyle = static_cast<PromptStyle>(value);
      break;
  }
  if (row != kRowMusic) RestartSound(menuMoveSound);
}

void StepRow(int32_t row, int32_t step, bool round) {
  if (row < kRowMusic || row >= kRowBack || step == 0) return;
  const RowValues& values = kRowValues[row];
  const int32_t before = ValueOf(row);
  int32_t after = before + step;
  if (values.scale && !round) {
    if (after < 0) after = 0;
    if (after >= values.count) after = values.count - 1;
  } else {
    after = (after % values.count + values.count) % values.count;
  }
  if (after != before) SetValue(row, after);
}

// What the pointer can click: each value's left and right halves, then Back's band.
constexpr int32_t kValueMiddle = (kOptionsValueLeft + kOptionsValueRight) / 2;
constexpr RECT ValueHalf(int32_t row, bool right) {
  return {right ? kValueMiddle : kOptionsValueLeft, OptionsRowTop(row),
          right ? kOptionsValueRight : kValueMiddle, OptionsRowTop(row) + kOptionsRowHeight};
}
constexpr RECT kClickable[] = {
    ValueHalf(kRowMusic, false),      ValueHalf(kRowMusic, true),
    ValueHalf(kRowEffects, false),    ValueHalf(kRowEffects, true),
    ValueHalf(kRowVoices, false),     ValueHalf(kRowVoices, true),
    ValueHalf(kRowFullscreen, false), ValueHalf(kRowFullscreen, true),
    ValueHalf(kRowDifficulty, false), ValueHalf(kRowDifficulty, true),
    ValueHalf(kRowFrameRate, false),  ValueHalf(kRowFrameRate, true),
    ValueHalf(kRowPrompts, false),    ValueHalf(kRowPrompts, true),
    ValueHalf(kRowHud, false),        ValueHalf(kRowHud, true),
    OptionsRowBand(kRowBack),
};
constexpr int kClickableCount = sizeof kClickable / sizeof kClickable[0];
static_assert(kClickableCount == 2 * kRowBack + 1, "two halves per value, and Back");

constexpr RECT kBands[] = {
    OptionsRowBand(kRowMusic),      OptionsRowBand(kRowEffects),    OptionsRowBand(kRowVoices),
    OptionsRowBand(kRowFullscreen), OptionsRowBand(kRowDifficulty), OptionsRowBand(kRowFrameRate),
    OptionsRowBand(kRowPrompts),    OptionsRowBand(kRowHud),        OptionsRowBand(kRowBack),
};
static_assert(sizeof kBands / sizeof kBands[0] == kOptionsRowCount, "a band per row");

void MoveSelection(int32_t by) {
  int32_t moved = optionsSelection + by;
  if (moved < kRowMusic) moved = kRowMusic;
  if (moved > kRowBack) moved = kRowBack;
  if (moved == optionsSelection) return;
  optionsSelection = moved;
  RestartSound(menuMoveSound);
}

}  // namespace

int32_t Options_Step() {
  screen = kTitleScreen;      // dimmed under the panel, which draws its own pinecone
  menuCursor.active = false;  // the title shows it again

  if (KeyFires(DIK_DOWN, keyLatchDown)) MoveSelection(1);
  if (KeyFires(DIK_UP, keyLatchUp)) MoveSelection(-1);
  const int hovered = HoveredRect(kBands, kOptionsRowCount);
  if (hovered != kNothingPointed) optionsSelection = hovered;

  if (AnyKeyFires({{DIK_ESCAPE, &keyLatchEscape}, {DIK_RCONTROL, &keyLatchRControl}})) {
    return STATE_TITLE;
  }

  const int clicked = ClickedRect(kClickable, kClickableCount);
  if (clicked == kClickableCount - 1) {
    optionsSelection = kRowBack;
    return STATE_TITLE;
  }
  if (clicked != kNothingPointed) {
    optionsSelection = clicked / 2;
    StepRow(optionsSelection, clicked % 2 == 1 ? 1 : -1, false);
  }

  int32_t step = 0;
  if (KeyFires(DIK_LEFT, keyLatchLeft)) step--;
  if (KeyFires(DIK_RIGHT, keyLatchRight)) step++;
  StepRow(optionsSelection, step, false);

  if (AnyKeyFires({{DIK_RETURN, &keyLatchReturn}, {DIK_NUMPADENTER, &keyLatchNumpadEnter}})) {
    if (optionsSelection == kRowBack) return STATE_TITLE;
    StepRow(optionsSelection, 1, true);
  }
  return STATE_OPTIONS;
}
