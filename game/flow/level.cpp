// The two one-frame states around a level: Level_Reset empties the world and puts
// everyone back at the start, Level_Start arms the aircraft of the level. The level
// clock is armed at the reset and starts with the first frame of play, so time spent
// on the intro screens does not count.
#include "game/flow/level.h"

#include "game/flow/steps.h"
#include "game/world/aircraft.h"
#include "game/world/difficulty.h"
#include "game/world/player.h"
#include "game/world/saucer_fight.h"
#include "game/world/score.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

int32_t Level_Reset() {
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
  SaucerFight_LevelReset();
  player.x = kZib.levelStartX;
  pineconeIndex = 0;
  lakeHealth = LevelBalanceOf(level).lake;
  player.health = kFullHealth;
  levelClockPending = true;
  Score_LevelStart();
  // A level's first throw gets the full launch sound, however the last level ended.
  framesSinceThrow = kSoftLaunchFrames;
  // A try again of the boss level shows its own card once, not the boss's before it.
  const bool retried = levelRetried;
  levelRetried = false;
  return level == kBossLevel && !retried ? STATE_BOSS_INTRO : STATE_LEVEL_INTRO;
}

void PlayLevelMusic() {
  if (gameMusicPending) {
    if (playingMusic != levelMusic) StopClip(*playingMusic);  // fades as the new one comes in
    RestartSound(*levelMusic, true);
    playingMusic = levelMusic;
    gameMusicPending = false;
    playingMusicSteppedBack = false;
  } else if (playingMusicSteppedBack) {
    LoopAtVolume(*playingMusic, 0);
    playingMusicSteppedBack = false;
  }
}

void StepLevelMusicBack(long volume) {
  if (playingMusicSteppedBack) return;
  LoopAtVolume(*playingMusic, volume);
  playingMusicSteppedBack = true;
}

// Past the table (no level there in normal play) nothing flies, and the duration and
// background stay as they were.
int32_t Level_Start() {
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
  return STATE_PLAYING;
}
