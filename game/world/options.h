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
  kRowHud,
  kRowBack,
  kOptionsRowCount
};

// Each volume is a whole percent from 0 to kFullVolume, kVolumeStep apart.
constexpr int32_t kVolumeStep = 10;

extern int32_t musicVolume;
extern int32_t effectsVolume;
extern int32_t voicesVolume;  // the spoken lines
extern bool frameRateShown;   // the HUD's "FPS" line; hidden until the player shows it

// How the head-up display looks: the designed one (meters and badges, in play only), or
// the first game's four lines of black text, kept one choice away.
enum class HudStyle : int32_t { Designed, Classic };
constexpr int32_t kHudStyleCount = 2;
extern HudStyle hudStyle;
// The style as the options screen shows it ("Designed"), and as one lowercase word for
// the settings file ("designed"); false when the word names none.
const char* HudStyleShown(HudStyle style);
const char* HudStyleName(HudStyle style);
bool HudStyleNamed(const char* name, HudStyle* out);
extern int32_t optionsSelection;  // the row the cursor is at
// The options screen asked for full screen or a window: the shell switches once the
// frame is done, as F11 does, and remembers it.
extern bool fullscreenSwitchAsked;

// The sound switched off or on by the player's mute key, which the shell handles: a
// speaker shows for a moment after each switch (crossed out when the sound went off),
// and a small crossed one stays in a corner while the sound is off.
extern bool soundOff;
extern bool soundSwitchShown;     // a switch happened: its speaker shows from its tick
extern uint32_t soundSwitchTick;  // GetTickCount at the switch

// The nearest volume step to `percent`, within 0 to kFullVolume.
int32_t VolumeOnStep(int32_t percent);

// ---- Where the screen stands: a parchment panel over the dimmed title, a heading,
// and one band per row with the pinecone before it, its name, and its value between
// "<" and ">". The render pass draws there and the step takes the pointer there.
// The panel stands nearly the frame's height, so rows can join the list.
constexpr RECT kOptionsPanel = {232, 32, 792, 736};
constexpr int32_t kOptionsHeadingTop = kOptionsPanel.top + 26;
constexpr int32_t kOptionsRuleTop = kOptionsPanel.top + 80;
constexpr int32_t kOptionsFirstRowTop = kOptionsPanel.top + 96;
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
