// The two one-frame states around a level: Level_Reset empties the world and puts
// everyone back at the start, Level_Start arms the aircraft of the level. The level
// clock is armed at the reset and starts with the first frame of play, so time spent
// on the intro screens does not count.
#include "game/flow/level.h"

#include "game/flow/steps.h"
#include "game/world/aircraft.h"
#include "game/world/difficulty.h"
#include "game/world/player.h"
#include "game/world/score.h"
#include "game/world/screen_values.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

const LevelRow kLevels[] = {
    {kSpringBackground, kLevel1IntroScreen, &gameMusic},
    {kWinterBackground, kLevel2IntroScreen, &gameMusic},
    {kFallBackground, kLevel3IntroScreen, &fallMusic},
    {kMistyBackground, kLevel4IntroScreen, &fallMusic},
    {kNightBackground, kLevel5IntroScreen, &nightMusic},  // the boss's
};
static_assert(sizeof kLevels / sizeof kLevels[0] == kLastLevel - kFirstLevel + 1);

constexpr float kPlayerLevelStartX = 100.0f;  // where every level starts Zib

}  // namespace

const LevelRow* LevelRowOf(int32_t which) {
  if (which < kFirstLevel || which > kLastLevel) return nullptr;
  return &kLevels[which - kFirstLevel];
}

void Level_Reset() {
  introDialoguePending = true;
  for (AircraftId id : kLevelResetOrder) StopClip(*KindOf(id).sound);
  // A level with a loop of its own starts it with its first frame of play; the last
  // one plays on over the level's card until then.
  if (const LevelRow* row = LevelRowOf(level); row && row->music != levelMusic) {
    levelMusic = row->music;
    gameMusicPending = true;
  }
  for (AircraftId id : kCrossingOrder) KindOf(id).record->respawnCounter = 0;
  ClearPlay();
  Aircraft_LevelReset();
  player.x = kPlayerLevelStartX;
  pineconeIndex = 0;
  lakeHealth = LevelBalanceOf(level).lake;
  player.health = kFullHealth;
  levelClockPending = true;
  Score_LevelStart();
  // A level's first throw gets the full launch sound, however the last level ended.
  framesSinceThrow = kSoftLaunchFrames;
  gameState = level == kBossLevel ? STATE_BOSS_INTRO : STATE_LEVEL_INTRO;
}

// Past the table (no level there in normal play) nothing flies, and the duration and
// background stay as they were.
void Level_Start() {
  player.visible = true;
  if (const LevelRow* row = LevelRowOf(level)) {
    for (const AircraftKind& kind : kAircraftKinds) {
      if (level < kind.firstLevel) continue;
      kind.record->enabled = true;
      kind.record->visible = true;
    }
    levelDuration = LevelBalanceOf(level).duration;
    screen = row->background;
  }
  gameState = STATE_PLAYING;
}
