// The frame driver: one call of Game_Run is one frame. Input is read once, latches of
// released keys are cleared, exactly one state's step runs, the frame is drawn, the
// quit key is tested on the title, and the frame is held to at least kFrameFloorMs of
// the tick.
#include "game/flow/frame.h"

#include <iostream>

#include "game/flow/steps.h"
#include "game/render/render.h"
#include "game/world/latch.h"
#include "game/world/world.h"

namespace {

constexpr int kLeftButton = 0;

// The step of each state, by its value; 0 is no state.
using Step = void (*)();
constexpr Step kSteps[] = {
    nullptr,           // 0
    Gameplay_Step,     // STATE_PLAYING
    Title_Step,        // STATE_TITLE
    Level_Start,       // STATE_LEVEL_START
    Level_Reset,       // STATE_LEVEL_RESET
    GameIntro_Step,    // STATE_GAME_INTRO
    LevelIntro_Step,   // STATE_LEVEL_INTRO
    PlayerDeath_Step,  // STATE_PLAYER_DEATH
    LakeDeath_Step,    // STATE_LAKE_DEATH
    Help_Step,         // STATE_HELP
    Credits_Step,      // STATE_CREDITS
    BossIntro_Step,    // STATE_BOSS_INTRO
    Victory_Step,      // STATE_VICTORY
    LevelTally_Step,   // STATE_LEVEL_TALLY
    Initials_Step,     // STATE_INITIALS
    BestScores_Step,   // STATE_BEST_SCORES
    Options_Step,      // STATE_OPTIONS
};
constexpr int32_t kStateCount = sizeof kSteps / sizeof kSteps[0];
static_assert(kStateCount == STATE_OPTIONS + 1, "one step per state");

const KeyLatch kKeyLatches[] = {
    {DIK_UP, &keyLatchUp},         {DIK_DOWN, &keyLatchDown},
    {DIK_RETURN, &keyLatchReturn}, {DIK_ESCAPE, &keyLatchEscape},
    {DIK_F, &keyLatchF},           {DIK_RCONTROL, &keyLatchRControl},
    {DIK_EQUALS, &keyLatchEquals}, {DIK_MINUS, &keyLatchMinus},
    {DIK_P, &keyLatchP},           {DIK_PAUSE, &keyLatchPause},
    {DIK_R, &keyLatchR},           {DIK_NUMPADENTER, &keyLatchNumpadEnter},
    {DIK_LEFT, &keyLatchLeft},     {DIK_RIGHT, &keyLatchRight},
};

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

  const int32_t stepped = gameState;
  if (stepped >= STATE_PLAYING && stepped < kStateCount) {
    kSteps[stepped]();
  } else {
    std::cerr << "Problem with Game State Switch\n";
  }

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

void ReleaseLatchesOfKeysUp() {
  for (const KeyLatch& keyLatch : kKeyLatches) {
    if (!Key_Down(keyLatch.key)) *keyLatch.latch = false;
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
