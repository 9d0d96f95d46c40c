// Pausing freezes play where it stands and holds every sound in place. Resuming moves
// each tick stamp of play (the level clock, animation cells, drop intervals, the
// flashes of a loss) on by the time spent paused, so play goes on exactly as it was
// left; a long gap between two frames of play moves them on the same way.
#include "game/flow/pause.h"

#include "game/flow/pointer.h"
#include "game/world/aircraft.h"
#include "game/world/latch.h"
#include "game/world/panel_layout.h"
#include "game/world/pieces.h"
#include "game/world/score.h"
#include "game/world/sounds.h"
#include "game/world/touch_zones.h"
#include "game/world/world.h"

namespace {

// An animation stamp of 0 means "timing starts afresh with the next cell": it stays so.
void MoveAnimationStamp(uint32_t& stamp, uint32_t pausedMs) {
  if (stamp != 0) stamp += pausedMs;
}

void MoveTimersOn(uint32_t pausedMs) {
  levelStartTick += pausedMs;
  MoveAnimationStamp(player.lastFrameTick, pausedMs);
  for (const AircraftKind& kind : kAircraftKinds) {
    MoveAnimationStamp(kind.record->lastFrameTick, pausedMs);
    kind.record->lastDropTick += pausedMs;
  }
  MoveAnimationStamp(lakeLossTick, pausedMs);  // a loss's flash goes on where it stood
  MoveAnimationStamp(zibHurtTick, pausedMs);
  for (ScorePopup& popup : scorePopups) popup.tick += pausedMs;  // the points rise on
  for (const ExplosionKind& kind : kExplosionKinds) {            // the lake's splashes too
    for (int i = 0; i < kExplosionCount; ++i) {
      MoveAnimationStamp(kind.pool[i].lastFrameTick, pausedMs);
    }
  }
}

void Pause() {
  gamePaused = true;
  pauseStartTick = GetTickCount();
  HoldSounds(true);
  RestartSound(pauseSound);  // a cue: heard while the rest holds
}

void Resume() {
  gamePaused = false;
  MoveTimersOn(GetTickCount() - pauseStartTick);  // right across the wrap
  RestartSound(resumeSound);
  HoldSounds(false);
}

// Before any key is read: the gap lies before this frame, whatever it then does. A
// frame while paused counts nothing, as resuming counts the whole pause; nor does the
// first frame of a level, whose clock starts with it.
void CountGapSinceLastFrame() {
  const uint32_t now = GetTickCount();
  const uint32_t gap = now - lastPlayTick;  // right across the wrap
  if (playFrameSeen && !gamePaused && !levelClockPending && gap > kLongestFrameGapMs) {
    MoveTimersOn(gap);
  }
  playFrameSeen = true;
  lastPlayTick = now;
}

}  // namespace

PauseStep Pause_Step() {
  CountGapSinceLastFrame();
  if (!gamePaused) {
    // Enter too, so that a controller's Start (which reads as Enter) pauses and resumes.
    const bool pauseKey = AnyKeyFires({{DIK_P, &keyLatchP},
                                       {DIK_PAUSE, &keyLatchPause},
                                       {DIK_ESCAPE, &keyLatchEscape},
                                       {DIK_RETURN, &keyLatchReturn}});
    if (!pauseKey && !touchActions.pause && WindowHasFocus()) return PauseStep::kPlays;
    Pause();
    return PauseStep::kStandsStill;
  }
  // The panel's two lines are clickable: the first plays on, the second leaves.
  const int clicked = ClickedRect(kPanelLineRects, kPanelLineCount);
  if (KeyFires(DIK_ESCAPE, keyLatchEscape) || clicked == 1) return PauseStep::kGivesUp;
  // A pad's A (the other Enter) plays on, and so does its B, which goes back to the game
  // (the keyboard's right Ctrl, which B reads as, stays a throw key that waits); the press
  // throws nothing as play goes on.
  const bool padBack = KeyFires(DIK_RCONTROL, keyLatchRControl) && Pad_Down(PadInput::East);
  if (AnyKeyFires({{DIK_P, &keyLatchP},
                   {DIK_PAUSE, &keyLatchPause},
                   {DIK_RETURN, &keyLatchReturn},
                   {DIK_NUMPADENTER, &keyLatchNumpadEnter}}) ||
      padBack || clicked == 0 || touchActions.pause) {
    keyLatchF = keyLatchF || Key_Down(DIK_F);
    Resume();
  }
  return PauseStep::kStandsStill;
}
