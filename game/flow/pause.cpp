// Pausing freezes play where it stands and holds every sound in place. Resuming moves
// each tick stamp of play (the level clock, animation cells, drop intervals) on by the
// time spent paused, so play goes on exactly as it was left.
#include "game/flow/pause.h"

#include "game/flow/end_of_game.h"
#include "game/world/aircraft.h"
#include "game/world/latch.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

Explosion* const kExplosionPools[] = {bigExplosions, smallExplosions};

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
  for (Explosion* pool : kExplosionPools) {
    for (int i = 0; i < kExplosionCount; ++i) MoveAnimationStamp(pool[i].lastFrameTick, pausedMs);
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

}  // namespace

bool Pause_Step() {
  if (!gamePaused) {
    // Enter too, so that a controller's Start (which reads as Enter) pauses and resumes.
    const bool pauseKey = AnyKeyFires({{DIK_P, &keyLatchP},
                                       {DIK_PAUSE, &keyLatchPause},
                                       {DIK_ESCAPE, &keyLatchEscape},
                                       {DIK_RETURN, &keyLatchReturn}});
    if (!pauseKey && WindowHasFocus()) return false;
    Pause();
    return true;
  }
  if (KeyFires(DIK_ESCAPE, keyLatchEscape)) {
    LeaveForTitle();
  } else if (AnyKeyFires({{DIK_P, &keyLatchP},
                          {DIK_PAUSE, &keyLatchPause},
                          {DIK_RETURN, &keyLatchReturn}})) {
    Resume();
  }
  return true;
}
