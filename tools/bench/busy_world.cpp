// The busy world of the benchmarks: one layout, used both for the gameplay step on
// the test machine and for the render pass on the real renderer.
#include "tools/bench/busy_world.h"

#include "game/flow/level.h"
#include "game/flow/steps.h"

namespace {

// The table's order fixes two things: the trash row each aircraft gets in MakeBusyWorld, and the
// slot it has in a snapshot's aircraft_, where Take and Put must agree. The loops over it count to
// a literal 4.
Aircraft* const kAircraft[] = {&saucer, &cargoPlane, &chopper, &cessna};

// Trash in 15 columns, one row per aircraft, high in the sky; pinecones in two rows
// well below it, rising: one frame moves neither into the other.
constexpr float kTrashLeft = 4.0f;
constexpr float kTrashColumn = 68.0f;
constexpr float kTrashTop = 120.0f;
constexpr float kTrashRow = 70.0f;
constexpr float kConeLeft = 8.0f;
constexpr float kConeColumn = 40.0f;
// The lowest trash row has its top at 120 + 3 * 70 = 330, so even after one rise of 8 the upper
// pinecone row, at 442, is still 112 below that top.
constexpr float kConeTop = 450.0f;
constexpr float kConeRow = 70.0f;
constexpr int kConesPerRow = 25;
constexpr float kConeRise = -8.0f;
constexpr float kBoomColumn = 50.0f;
constexpr float kSmallBoomTop = 560.0f;

}  // namespace

// Sets only positions, motion and state in the pools. Sizes such as an explosion's height are read
// as they stand, which is why the world must be built first.
void MakeBusyWorld(uint32_t now) {
  level = kLastLevel;
  Level_Reset();
  gameState = Level_Start();
  // Set after Level_Start, so that `now` is the value that stays.
  levelStartTick = now;  // a whole level to go
  gameMusicPending = false;

  for (int a = 0; a < 4; ++a) {
    for (int j = 0; j < kDropCount; ++j) {
      TrashItem& item = kAircraft[a]->drops[j];
      item.x = kTrashLeft + kTrashColumn * static_cast<float>(j);
      item.y = kTrashTop + kTrashRow * static_cast<float>(a);
      item.moveX = 0.0f;
      item.active = true;
    }
  }
  for (int i = 0; i < kPineconeCount; ++i) {
    Pinecone& cone = pinecones[i];
    cone.x = kConeLeft + kConeColumn * static_cast<float>(i % kConesPerRow);
    // Integer division picks the row and the remainder the column: pinecone 27 goes to column 2 of
    // the second row, at x = 88, y = 520.
    cone.y = kConeTop + kConeRow * static_cast<float>(i / kConesPerRow);
    cone.moveX = 0.0f;
    cone.moveY = kConeRise;
    cone.rising = true;
    cone.active = true;
  }
  for (int i = 0; i < kExplosionCount; ++i) {
    Explosion& big = bigExplosions[i];
    big.x = kBoomColumn * static_cast<float>(i);
    // Puts the bottom edge 5 pixels below the screen's, whatever the height.
    big.y = static_cast<float>(kScreenHeight - big.height + 5);
    // Neighbours alternate between frames 0 and 1, so both are in play at once.
    big.frame = i % 2;
    big.lastFrameTick = now;
    big.active = true;
    Explosion& small = smallExplosions[i];
    small.x = kBoomColumn * static_cast<float>(i);
    small.y = kSmallBoomTop;
    small.frame = i % 2;
    small.lastFrameTick = now;
    small.active = true;
  }
}

void WorldSnapshot::Take() {
  player_ = player;
  for (int a = 0; a < 4; ++a) aircraft_[a] = *kAircraft[a];
  for (int i = 0; i < kPineconeCount; ++i) pinecones_[i] = pinecones[i];
  for (int i = 0; i < kExplosionCount; ++i) {
    big_[i] = bigExplosions[i];
    small_[i] = smallExplosions[i];
  }
  pineconeIndex_ = pineconeIndex;
  bigIndex_ = bigExplosionIndex;
  smallIndex_ = smallExplosionIndex;
  gameState_ = gameState;
  level_ = level;
  lakeHealth_ = lakeHealth;
  framesSinceThrow_ = framesSinceThrow;
  gameMusicPending_ = gameMusicPending;
  const bool* latches[] = {&keyLatchUp, &keyLatchDown,     &keyLatchReturn, &keyLatchEscape,
                           &keyLatchF,  &keyLatchRControl, &keyLatchEquals, &keyLatchMinus};
  for (int i = 0; i < 8; ++i) latches_[i] = *latches[i];
}

// Needs an earlier Take, since the plain counters and flags have no initial values. Ticks inside
// the records, such as lastFrameTick, return to their saved values, while levelStartTick is left
// alone.
void WorldSnapshot::Put() const {
  player = player_;
  for (int a = 0; a < 4; ++a) *kAircraft[a] = aircraft_[a];
  for (int i = 0; i < kPineconeCount; ++i) pinecones[i] = pinecones_[i];
  for (int i = 0; i < kExplosionCount; ++i) {
    bigExplosions[i] = big_[i];
    smallExplosions[i] = small_[i];
  }
  pineconeIndex = pineconeIndex_;
  bigExplosionIndex = bigIndex_;
  smallExplosionIndex = smallIndex_;
  gameState = gameState_;
  level = level_;
  lakeHealth = lakeHealth_;
  framesSinceThrow = framesSinceThrow_;
  gameMusicPending = gameMusicPending_;
  // Must list the latches in the same order as Take, because latches_ is matched by index alone.
  bool* latches[] = {&keyLatchUp, &keyLatchDown,     &keyLatchReturn, &keyLatchEscape,
                     &keyLatchF,  &keyLatchRControl, &keyLatchEquals, &keyLatchMinus};
  for (int i = 0; i < 8; ++i) *latches[i] = latches_[i];
}
