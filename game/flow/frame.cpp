// The frame driver: one call of Game_Run is one frame. Input is read once, latches of
// released keys are cleared, exactly one state's step runs and names the state of the
// next frame, the frame is drawn, the quit key is tested on the title, and the frame is
// held to at least kFrameFloorMs of the tick.
#include "game/flow/frame.h"

#include <initializer_list>
#include <iostream>

#include "game/flow/steps.h"
#include "game/render/render.h"
#include "game/world/latch.h"
#include "game/world/world.h"

namespace {

constexpr int kLeftButton = 0;

// The step of each state, by its value (0 is no state), and the states its step may
// hand the next frame besides its own: every transition of the game is one of these.
using Step = int32_t (*)();

constexpr uint32_t To(std::initializer_list<int32_t> states) {
  uint32_t set = 0;
  for (int32_t state : states) set |= 1u << state;
  return set;
}

struct StateRow {
  Step step;
  uint32_t goesTo;
};

constexpr StateRow kStates[] = {
    {nullptr, 0},  // 0
    // STATE_PLAYING: a level key, the level's time up, Zib's or the lake's death, and
    // Escape while paused.
    {Gameplay_Step,
     To({STATE_LEVEL_RESET, STATE_LEVEL_TALLY, STATE_PLAYER_DEATH, STATE_LAKE_DEATH, STATE_TITLE})},
    // STATE_TITLE: the menu's new game, help, credits and options.
    {Title_Step, To({STATE_GAME_INTRO, STATE_HELP, STATE_CREDITS, STATE_OPTIONS})},
    // STATE_LEVEL_START: the aircraft armed, play begins.
    {Level_Start, To({STATE_PLAYING})},
    // STATE_LEVEL_RESET: the level's card, the boss's before level 5.
    {Level_Reset, To({STATE_LEVEL_INTRO, STATE_BOSS_INTRO})},
    // STATE_GAME_INTRO: on to the first level, or Escape.
    {GameIntro_Step, To({STATE_LEVEL_RESET, STATE_TITLE})},
    // STATE_LEVEL_INTRO: on to play, or Escape.
    {LevelIntro_Step, To({STATE_LEVEL_START, STATE_TITLE})},
    // STATE_PLAYER_DEATH: try again, or the title by way of a best score's initials.
    {PlayerDeath_Step, To({STATE_LEVEL_RESET, STATE_INITIALS, STATE_TITLE})},
    // STATE_LAKE_DEATH: the same.
    {LakeDeath_Step, To({STATE_LEVEL_RESET, STATE_INITIALS, STATE_TITLE})},
    // STATE_HELP, STATE_CREDITS: back.
    {Help_Step, To({STATE_TITLE})},
    {Credits_Step, To({STATE_TITLE})},
    // STATE_BOSS_INTRO: on to level 5's card, or Escape.
    {BossIntro_Step, To({STATE_LEVEL_INTRO, STATE_TITLE})},
    // STATE_VICTORY: the title by way of a best score's initials.
    {Victory_Step, To({STATE_INITIALS, STATE_TITLE})},
    // STATE_LEVEL_TALLY: the next level, the victory after the last, or Escape.
    {LevelTally_Step, To({STATE_LEVEL_RESET, STATE_VICTORY, STATE_TITLE})},
    // STATE_INITIALS: the table with the score in it, or Escape.
    {Initials_Step, To({STATE_BEST_SCORES, STATE_TITLE})},
    // STATE_BEST_SCORES: the title.
    {BestScores_Step, To({STATE_TITLE})},
    // STATE_OPTIONS: back.
    {Options_Step, To({STATE_TITLE})},
};
constexpr int32_t kStateCount = sizeof kStates / sizeof kStates[0];
static_assert(kStateCount == STATE_OPTIONS + 1, "one step per state");
static_assert(kStateCount <= 32, "the states a step goes to are bits of a word");

// One sleep to the tick that ends the frame: the sleep ends as that tick begins, so
// the frame lasts the floor and the processor is woken once a frame. Spinning instead
// would keep a core busy for nothing. Should a sleep end early, the rest is slept.
void WaitForFrameEnd() {
  for (;;) {
    const uint32_t elapsed = MsSinceHold();  // real time, whatever tick the frame is held at
    if (elapsed >= kFrameFloorMs) return;
    SleepMs(kFrameFloorMs - elapsed);
  }
}

// Input, the state's step and the quit tests: a frame without its drawing and wait. One
// moment for the whole frame: a replayed frame is held at its recorded tick already, a
// live one at the clock's.
void StepFrame(Window* window) {
  frameStartTick = GetTickCount();
  HoldTick(frameStartTick);

  Poll_Mouse();
  Poll_Keyboard();

  ReleaseLatchesOfKeysUp();

  // The one place a frame changes the state.
  const int32_t stepped = gameState;
  if (stepped >= STATE_PLAYING && stepped < kStateCount) {
    gameState = kStates[stepped].step();
  } else {
    std::cerr << "Problem with Game State Switch\n";
  }
  if (gameState != stepped) LatchKeysHeld();

  // The quit requests do not end the frame: the shell tears down between frames. The
  // title menu's quit entry asks for it; Escape quits from the title only: every
  // other screen takes it back to the title, and play takes it as a pause, so no
  // stray press ends a game.
  if (quitRequested) {
    quitRequested = false;
    PostDestroy(window);
  }
  // A controller's Back asks first, since it sits where a thumb rests.
  if (stepped == STATE_TITLE && KeyFires(DIK_ESCAPE, keyLatchEscape)) {
    if (Pad_Down(PadInput::Back)) {
      quitAsked = true;
    } else {
      PostDestroy(window);
    }
  }
  // A click chooses once: the press held into the next frame is no new click.
  mouseLatchLeft = Mouse_Button(kLeftButton) != 0;
}

// The frame's end: held to the floor unless frames run back to back (a replay played
// fast), then the tick is let go.
void EndFrame() {
  if (!frameWaitSkipped) WaitForFrameEnd();
  LetTickGo();
}

}  // namespace

bool frameWaitSkipped;

bool StateMayFollow(int32_t from, int32_t to) {
  if (to == from) return true;
  if (from < STATE_PLAYING || from >= kStateCount) return false;
  return to >= 0 && to < kStateCount && (kStates[from].goesTo >> to & 1u) != 0;
}

// A key or stick held into a new screen is no press there: its latch is set as the
// screen opens, so only a press that begins while the screen shows acts on it (a
// direction held as Zib dies does not move the death menu).
void LatchKeysHeld() {
  for (int i = 0; i < kKeyLatchCount; ++i) {
    if (Key_Down(kKeyLatches[i].key)) *kKeyLatches[i].latch = true;
  }
}

void ReleaseLatchesOfKeysUp() {
  for (int i = 0; i < kKeyLatchCount; ++i) {
    if (!Key_Down(kKeyLatches[i].key)) *kKeyLatches[i].latch = false;
  }
}

// Called by the shell whenever no window message is waiting.
void Game_Run(Window* window) {
  StepFrame(window);
  Game_Draw();
  EndFrame();
}

void Game_Draw() { Render_Frame(); }

void Game_StepUndrawn(Window* window) {
  StepFrame(window);
  EndFrame();
}
