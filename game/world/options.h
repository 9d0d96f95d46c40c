// The player's options: how loud the music, the effects and the voices play, whether the frame-rate
// line shows, and (prompts.h) whose buttons the prompts name. The options screen
// changes them, with the full screen and the difficulty; the shell applies the
// remembered ones at start-up and writes them back when they change.
#pragma once

#include <cstdint>

#include "media/media.h"

// The rows of the options screen, top to bottom; Back is the last.
enum OptionsRow : int32_t {
  kRowMusic,
  kRowEffects,
  kRowVoices,
  kRowFullscreen,
  kRowDifficulty,
  kRowFrameRate,
  kRowPrompts,
  kRowBack,
  kOptionsRowCount
};

// Each volume is a whole percent from 0 to kFullVolume, kVolumeStep apart.
constexpr int32_t kVolumeStep = 10;

extern int32_t musicVolume;
extern int32_t effectsVolume;
extern int32_t voicesVolume;      // the spoken lines
extern bool frameRateShown;       // the HUD's "FPS" line
extern int32_t optionsSelection;  // the row the cursor is at
// The options screen asked for full screen or a window: the shell switches once the
// frame is done, as F11 does, and remembers it.
extern bool fullscreenSwitchAsked;

// The nearest volume step to `percent`, within 0 to kFullVolume.
int32_t VolumeOnStep(int32_t percent);

// ---- Where the screen stands: a parchment panel over the dimmed title, a heading,
// and one band per row with the pinecone before it, its name, and its value between
// "<" and ">". The render pass draws there and the step takes the pointer there.
constexpr RECT kOptionsPanel = {232, 112, 792, 648};
constexpr int32_t kOptionsHeadingTop = 142;
constexpr int32_t kOptionsRuleTop = 196;
constexpr int32_t kOptionsFirstRowTop = 216;
constexpr int32_t kOptionsRowPitch = 56;
constexpr int32_t kOptionsRowHeight = 48;  // the pinecone's height: a row's band
constexpr int32_t kOptionsConeLeft = 266;
constexpr int32_t kOptionsNameLeft = 318;
constexpr int32_t kOptionsValueLeft = 520;  // the value's halves: "<" the left, ">" the right
constexpr int32_t kOptionsValueRight = 752;

constexpr int32_t OptionsRowTop(int32_t row) {
  return kOptionsFirstRowTop + row * kOptionsRowPitch;
}

// A row's whole band, pinecone included: the pointer over it selects the row.
constexpr RECT OptionsRowBand(int32_t row) {
  return {kOptionsConeLeft, OptionsRowTop(row), kOptionsValueRight,
          OptionsRowTop(row) + kOptionsRowHeight};
}
