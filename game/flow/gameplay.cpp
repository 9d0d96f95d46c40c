// One frame of play, in its fixed order: the pause, the level keys, Zib, the aircraft,
// the pieces in flight, the level clock and the two death tests. A step that changes
// gameState does not cut the frame short; the last assignment of the frame wins.
#include "game/flow/level.h"
#include "game/flow/pause.h"
#include "game/flow/steps.h"
#include "game/world/aircraft.h"
#include "game/world/geometry.h"
#include "game/world/latch.h"
#include "game/world/pieces.h"
#include "game/world/player.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

// Zib first: when both die in one frame, his death is the one shown. `played` is the
// level of this frame before the level keys or the clock raised it: the one a retry
// plays again.
void DeathTests(int32_t played) {
  if (player.health < 1 || lakeHealth < 1) retryLevel = played;
  if (player.health < 1) {
    RestartSound(zibDeathSound);
    gameState = STATE_PLAYER_DEATH;
  } else if (lakeHealth < 1) {
    RestartSound(zibLakeDeathSound);
    gameState = STATE_LAKE_DEATH;
  }
}

}  // namespace

void Gameplay_Step() {
  if (Pause_Step()) return;  // paused: nothing moves and no key of play acts
  StartLevelClockIfPending();
  const int32_t played = level;
  if (Key_Down(DIK_B)) PlayClip(hitSound);  // every frame it is held
  framesSinceThrow++;
  if (gameMusicPending) {
    if (playingMusic != levelMusic) StopClip(*playingMusic);  // fades as the new one comes in
    RestartSound(*levelMusic, true);
    playingMusic = levelMusic;
    gameMusicPending = false;
  }
  if (KeyFires(DIK_EQUALS, keyLatchEquals)) {
    if (level < kLastLevel) level++;
    gameState = STATE_LEVEL_RESET;
  }
  if (KeyFires(DIK_MINUS, keyLatchMinus)) {
    if (level > kFirstLevel) level--;
    gameState = STATE_LEVEL_RESET;
  }
  Explosions_Animate();
  Player_Walk();
  Aircraft_Fly();
  Aircraft_Enter();
  Player_Throw();
  Pinecones_Fly();
  Aircraft_Drop();
  Trash_Fall();
  ClampToScreen(player);
  Aircraft_Turn();
  Aircraft_Leave();
  Aircraft_Engines();
  Pinecones_HitTrash();
  Pinecones_Land();
  Trash_Land();
  Level_Clock();
  DeathTests(played);
}
