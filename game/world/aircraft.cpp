// The aircraft's five steps of a gameplay frame and their share of the level reset.
// Each step visits the aircraft in its own fixed order; what differs between them
// comes from their rows of kAircraftKinds.
#include "game/world/aircraft.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/world/difficulty.h"
#include "game/world/saucer_fight.h"
#include "game/world/sounds.h"
#include "game/world/timing.h"

namespace {

constexpr int32_t kAnimationCells = 2;
constexpr uint32_t kWholePace =
    100;  // a level's pace in percent  // cessna, chopper, cargo plane: 0, 1, 0, ...

// The saucer's cells.
constexpr int32_t kSaucerLeftCell = 0;
constexpr int32_t kSaucerTurningCell = 1;
constexpr int32_t kSaucerRightCell = 2;

// An engine fades in over this many pixels as its aircraft's centre crosses an edge of
// the screen (half outside, half in), and out the same way as it leaves.
constexpr float kEngineEdgeFade = 160.0f;
constexpr float kHundredthsPerDecibelTwenty = 2000.0f;  // volume = 2000 log10(gain)

// An aircraft is heard where it is: its loop panned by its centre from the left edge to
// the right, faded at the edges, at its own pitch. Called every frame it flies, so the
// sound follows it; the mixer glides between the frames' settings.
void PlayEngine(const AircraftKind& rules) {
  SoundClip* clip = *rules.sound;
  if (!clip) return;
  const Aircraft& a = *rules.record;
  const float width = static_cast<float>(kScreenWidth);
  const float centre = a.x + static_cast<float>(a.width) / 2.0f;
  const float across = std::clamp(centre / width, 0.0f, 1.0f);
  const long pan = std::lround(DSBPAN_LEFT + across * (DSBPAN_RIGHT - DSBPAN_LEFT));
  const float inside = std::min(centre, width - centre) + kEngineEdgeFade / 2.0f;
  const float gain = std::clamp(inside / kEngineEdgeFade, 0.0f, 1.0f);
  const long volume =
      gain > 0.0f
          ? std::max(DSBVOLUME_MIN, std::lround(kHundredthsPerDecibelTwenty * std::log10(gain)))
          : DSBVOLUME_MIN;
  const long frequency = std::lround(rules.soundPitch * kSoundClipRate);
  clip->Play(0, DSBPLAY_LOOPING, volume, frequency, pan);
}

// Entering and turning start the loop again from its top (the mixer crosses over).
void RestartEngine(const AircraftKind& rules) {
  if (*rules.sound) (*rules.sound)->Reset();
  PlayEngine(rules);
}

// One frame of flight along moveX, and the engine's cell: the planes crossing, the
// chopper on its beat between the edges.
void FlyOn(Aircraft& a) {
  a.x += a.moveX;
  AdvanceCell(a.frame, a.lastFrameTick, a.frameDelay, kAnimationCells);
}

// A plane waiting off screen counts frames, then comes in just outside a random edge.
void Enter(AircraftId id) {
  const AircraftKind& rules = KindOf(id);
  Aircraft& a = *rules.record;
  if (!a.enabled || a.visible) return;
  a.respawnCounter++;
  if (a.respawnCounter < a.respawnDelay) return;
  if (std::rand() % 2 == 0) {
    a.x = static_cast<float>(-a.width);
    a.moveX = rules.speed;
    a.facingRight = true;
  } else {
    a.x = static_cast<float>(kScreenWidth);
    a.moveX = -rules.speed;
    a.facingRight = false;
  }
  a.visible = true;
  a.respawnCounter = 0;
  RestartEngine(rules);
}

// A plane drops only once its trailing edge is on screen.
bool FullyIn(const Aircraft& a) {
  return a.facingRight ? a.x >= 0.0f
                       : a.x + static_cast<float>(a.width) <= static_cast<float>(kScreenWidth);
}

void Drop(AircraftId id) {
  const AircraftKind& rules = KindOf(id);
  Aircraft& a = *rules.record;
  if (!a.enabled) return;
  if (rules.crosses && !a.visible) return;
  if (!DelayPassed(a.lastDropTick, a.dropInterval)) return;
  if (rules.crosses && !FullyIn(a)) return;
  FireTrash(a, rules.trashKind);
  // One draw of rand() per drop whatever the difficulty; Classic's pace of 100 keeps
  // the interval exactly as drawn.
  const DropBalance& drops = CurrentBalance().drops[id];
  const uint32_t drawn = std::rand() % drops.spread + drops.minInterval;
  a.dropInterval = drawn * kWholePace / LevelBalanceOf(level).pace;
  // A wounded saucer drops faster (always 100 where it cannot be fought).
  if (id == kSaucer) a.dropInterval = a.dropInterval * kWholePace / SaucerDropPace();
}

// An aircraft at an edge turns only when it is heading into that edge. One placed
// inside a turning zone by the level reset would otherwise turn back and forth there
// every frame, its sound restarting each time.
bool HeadingIntoEdge(const Aircraft& a, float margin) {
  const bool atLeft = a.x <= margin;
  const bool atRight = a.x + static_cast<float>(a.width) >= kScreenWidth - margin;
  return (atLeft && a.moveX < 0.0f) || (atRight && a.moveX > 0.0f);
}

void Leave(AircraftId id) {
  const AircraftKind& rules = KindOf(id);
  Aircraft& a = *rules.record;
  if (!a.enabled) return;
  const bool gone =
      a.x + static_cast<float>(a.width) < 0.0f || a.x > static_cast<float>(kScreenWidth);
  if (gone && a.respawnCounter == 0) {
    a.respawnCounter = 1;
    a.visible = false;
    StopClip(*rules.sound);  // already faded out at the edge
  }
}

void SaucerFly() {
  if (!saucer.enabled) return;
  saucer.x += saucer.moveX;
  // The turning cell shows for frameDelay, then the cell of the new direction.
  if (saucer.lastFrameTick != 0 && DelayPassed(saucer.lastFrameTick, saucer.frameDelay)) {
    if (saucer.moveX < 0.0f) saucer.frame = kSaucerLeftCell;
    if (saucer.moveX > 0.0f) saucer.frame = kSaucerRightCell;
  }
}

void SaucerTurn() {
  const AircraftKind& rules = KindOf(kSaucer);
  if (!saucer.enabled || !HeadingIntoEdge(saucer, rules.turnMargin)) return;
  saucer.moveX = -saucer.moveX;
  saucer.frame = kSaucerTurningCell;
  saucer.lastFrameTick = GetTickCount();
  RestartEngine(rules);
}

// The chopper slows down near the edges. This runs whether or not it flies this
// level; nothing else reads its speed then.
void ChopperSpeed() {
  const AircraftKind& rules = KindOf(kChopper);
  const bool nearEdge =
      chopper.x < rules.slowZone ||
      chopper.x > static_cast<float>(kScreenWidth - chopper.width) - rules.slowZone;
  const float speed = nearEdge ? rules.slowSpeed : rules.speed;
  chopper.moveX = chopper.facingRight ? speed : -speed;
}

// A turn leaves at cruising speed for one frame; the slow zone takes over after that.
void ChopperTurn() {
  const AircraftKind& rules = KindOf(kChopper);
  if (!chopper.enabled || !HeadingIntoEdge(chopper, rules.turnMargin)) return;
  chopper.facingRight = chopper.moveX < 0.0f;
  chopper.moveX = chopper.facingRight ? rules.speed : -rules.speed;
  RestartEngine(rules);
}

}  // namespace

void Aircraft_Fly() {
  SaucerFly();
  if (cargoPlane.enabled) FlyOn(cargoPlane);  // also while waiting off screen
  if (chopper.enabled) FlyOn(chopper);
  if (cessna.enabled && cessna.visible) FlyOn(cessna);
}

void Aircraft_Enter() {
  for (AircraftId id : kCrossingOrder) Enter(id);
}

// In the sky's order, which is the order of the draws of rand().
void Aircraft_Drop() {
  for (AircraftId id : kSkyOrder) Drop(id);
}

void Aircraft_Turn() {
  SaucerTurn();
  ChopperSpeed();
  ChopperTurn();
}

void Aircraft_Leave() {
  for (AircraftId id : kCrossingOrder) Leave(id);
}

void Aircraft_Engines() {
  for (AircraftId id : kSkyOrder) {
    const AircraftKind& rules = KindOf(id);
    if (rules.record->enabled && rules.record->visible) PlayEngine(rules);
  }
}

void Aircraft_LevelReset() {
  for (AircraftId id : kLevelResetOrder) {
    const AircraftKind& rules = KindOf(id);
    Aircraft& a = *rules.record;
    a.dropIndex = 0;
    a.lastDropTick = GetTickCount();
    // Trash falls at the difficulty's speed for the whole level.
    for (TrashItem& item : a.drops) item.moveY = CurrentBalance().drops[id].fall;
    const int32_t span = kScreenWidth - a.width;
    a.x = static_cast<float>(span > 0 ? std::rand() % span : 0);
    if (!rules.turningCell) a.facingRight = rules.startsRight;
    a.moveX = rules.startsRight ? rules.speed : -rules.speed;
  }
}
