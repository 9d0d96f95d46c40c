// Stopping a game: the sounds of play in a fixed order, then every record and pool.
#include "game/flow/end_of_game.h"

#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

// The sounds of play, stopped in this order when a game ends. Addresses of the
// globals, since the clips are loaded after this table is made.
SoundClip** const kGameSounds[] = {
    &throwSound,  &throwSoftSound,    &groundHitSound, &trashHitSound,
    &cessnaSound, &cargoPlaneSound,   &chopperSound,   &saucerSound,
    &zibHitSound, &zibLakeDeathSound, &zibDeathSound,  &gameMusic,
    &fallMusic,   &nightMusic,        &splashSound,    &lakeWarningSound,
};

// The two dialogues a game may be in the middle of when it is left.
SoundClip** const kDialogues[] = {&introDialogue, &bossIntroDialogue};

}  // namespace

void ClearGame(SoundClip** spared, SoundClip** sparedMusic) {
  for (SoundClip** clip : kGameSounds) {
    if (clip != spared && clip != sparedMusic) StopClip(*clip);
  }
  ClearPlay();
}

int32_t LeaveForTitle() {
  ClearGame(nullptr);
  lossesInRow = 0;
  for (SoundClip** dialogue : kDialogues) StopClip(*dialogue);
  introDialoguePending = true;
  bossDialoguePending = true;
  titleMusicPending = true;
  // Sounds held by a pause are stopped while still held, so not a sample of them
  // is heard once the hold is let go.
  if (gamePaused) {
    gamePaused = false;
    HoldSounds(false);
  }
  return STATE_TITLE;
}
