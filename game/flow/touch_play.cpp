// A held finger walks while it stays in its zone; a throw and a pause take a finger
// coming down, so a finger resting on the sky throws once and a finger sliding up from
// a walk throws nothing.
#include "game/flow/touch_play.h"

#include "game/world/touch_zones.h"

void ReadPlayTouches() {
  touchActions = TouchActions{};
  for (int i = 0; i < kTouchPoints; ++i) {
    const TouchPoint touch = Touch_Point(i);
    if (!touch.held) continue;
    touchActions.walkLeft = touchActions.walkLeft || InRect(kTouchWalkLeft, touch.x, touch.y);
    touchActions.walkRight = touchActions.walkRight || InRect(kTouchWalkRight, touch.x, touch.y);
    if (!touch.began) continue;
    if (InRect(kTouchPause, touch.x, touch.y)) {
      touchActions.pause = true;
    } else if (InRect(kTouchSky, touch.x, touch.y)) {
      touchActions.throwCone = true;
    }
  }
}
