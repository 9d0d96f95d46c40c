// Zib's walk and throw. Right wins over left; the walk cycle is timed in ms while
// the step itself is whole pixels per frame.
#include "game/world/player.h"

#include "game/world/latch.h"
#include "game/world/pieces.h"
#include "game/world/score.h"
#include "game/world/sounds.h"
#include "game/world/timing.h"
#include "game/world/touch_zones.h"
#include "game/world/world.h"

namespace {

void Walk(int32_t step, bool right) {
  player.x += step;
  player.facingRight = right;
  AdvanceCell(player.frame, player.lastFrameTick, player.frameDelay, kZib.walkCells);
}

}  // namespace

void Player_Walk() {
  if (Key_Down(DIK_RIGHT) || touchActions.walkRight) {
    Walk(player.speed, true);
  } else if (Key_Down(DIK_LEFT) || touchActions.walkLeft) {
    Walk(-player.speed, false);
  } else {
    player.frame = kStandingFrame;  // the timing is kept, so a quick re-press waits its turn
  }
}

void Player_Throw() {
  const bool keyThrows = EitherKeyFires(DIK_F, keyLatchF, DIK_RCONTROL, keyLatchRControl);
  if (!keyThrows && !touchActions.throwCone) return;

  Pinecone& cone = pinecones[TakeRingSlot(pineconeIndex, kPineconeCount)];
  cone.x = player.x + player.width / 2 - cone.width / 2;
  cone.y = player.y;
  cone.moveY = kPinecone.throwMoveY;
  cone.active = true;
  cone.rising = true;

  // Quick follow-up throws get the softer launch, so a volley does not pound.
  RestartSound(framesSinceThrow < kSoftLaunchFrames ? *kPinecone.softThrowSound
                                                    : *kPinecone.throwSound);
  framesSinceThrow = 0;
  Score_Throw();
}
