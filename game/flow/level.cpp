// The two one-frame states around a level: Level_Reset empties the world and puts
// everyone back at the start, Level_Start arms the aircraft of the level. The level
// clock is armed at the reset and starts with the first frame of play, so time spent
// on the intro screens does not count.
#include "game/flow/level.h"

#include "game/flow/steps.h"
#include "game/world/aircraft.h"
#include "game/world/player.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

struct LevelRow {
  uint32_t duration;                   // ms on the level clock
  int32_t background;                  // screen shown during play
  Aircraft* aircraft[kAircraftCount];  // those that fly; the rest of the row is empty
};

const LevelRow kLevels[] = {
    {30000, 2, {&cessna}},                                  // spring
    {35000, 12, {&cessna, &chopper}},                       // winter
    {35000, 4, {&cessna, &chopper, &cargoPlane}},           // fall
    {35000, 3, {&cessna, &chopper, &cargoPlane}},           // misty
    {35000, 5, {&cessna, &chopper, &cargoPlane, &saucer}},  // night, the boss
};
static_assert(sizeof kLevels / sizeof kLevels[0] == kLastLevel - kFirstLevel + 1);

constexpr float kPlayerStartX = 100.0f;
constexpr int32_t kFullLake = 10;
constexpr int32_t kFullHealth = 1000;

}  // namespace

void Level_Reset() {
  introDialoguePending = true;
  for (const AircraftRules& rules : kAircraftRules) StopClip(*rules.sound);
  cessna.respawnCounter = 0;
  cargoPlane.respawnCounter = 0;
  for (const AircraftRules& rules : kAircraftRules) {
    rules.record->enabled = false;
    rules.record->visible = false;
  }
  player.visible = false;
  for (const AircraftRules& rules : kAircraftRules) {
    for (TrashItem& item : rules.record->drops) item.active = false;
  }
  for (Pinecone& cone : pinecones) cone.active = false;
  for (Explosion& boom : bigExplosions) boom.active = false;
  for (Explosion& boom : smallExplosions) boom.active = false;
  Aircraft_LevelReset();
  player.x = kPlayerStartX;
  pineconeIndex = 0;
  lakeHealth = kFullLake;
  player.health = kFullHealth;
  levelClockPending = true;
  // A level's first throw gets the full launch sound, however the last level ended.
  framesSinceThrow = kSoftLaunchFrames;
  gameState = level == kBossLevel ? STATE_BOSS_INTRO : STATE_LEVEL_INTRO;
}

// Past the table (no level there in normal play) nothing flies, and the duration and
// background stay as they were.
void Level_Start() {
  player.visible = true;
  if (level >= kFirstLevel && level <= kLastLevel) {
    const LevelRow& row = kLevels[level - kFirstLevel];
    for (Aircraft* aircraft : row.aircraft) {
      if (!aircraft) break;
      aircraft->enabled = true;
      aircraft->visible = true;
    }
    levelDuration = row.duration;
    screen = row.background;
  }
  gameState = STATE_PLAYING;
}
