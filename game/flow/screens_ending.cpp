// How a game ends: the two death screens (Zib's and the lake's) and the victory
// screen after level 5. Each silences the game, clears the world and waits for
// Return to go back to the title.
#include "game/flow/latch.h"
#include "game/flow/steps.h"
#include "game/world/sounds.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kPlayerDeathScreen = 13;
constexpr int32_t kLakeDeathScreen = 14;
constexpr int32_t kVictoryScreen = 18;

// The sounds of play, stopped in this order when a game ends. Addresses of the
// globals, since the clips are loaded after this table is made.
SoundClip** const kGameSounds[] = {
    &throwSound,  &throwSoftSound,    &groundHitSound, &trashHitSound,
    &cessnaSound, &cargoPlaneSound,   &chopperSound,   &saucerSound,
    &zibHitSound, &zibLakeDeathSound, &zibDeathSound,  &gameMusic,
};

Aircraft* const kAircraft[] = {&cessna, &chopper, &cargoPlane, &saucer};

// Stops every game sound but `spared` (the screen's own death cry, which plays to
// its end; null spares none), hides Zib and the aircraft and empties every pool.
// Runs every frame of an end screen, so nothing of the game can come back.
void EndGame(SoundClip** spared) {
  for (SoundClip** clip : kGameSounds) {
    if (clip != spared) StopClip(*clip);
  }
  for (Aircraft* aircraft : kAircraft) {
    aircraft->enabled = false;
    aircraft->visible = false;
    for (TrashItem& drop : aircraft->drops) drop.active = false;
  }
  player.visible = false;
  for (Pinecone& pinecone : pinecones) pinecone.active = false;
  for (Explosion& explosion : bigExplosions) explosion.active = false;
  for (Explosion& explosion : smallExplosions) explosion.active = false;
}

void DeathScreen_Step(int32_t picture, SoundClip** deathSound) {
  screen = picture;
  EndGame(deathSound);
  if (KeyFires(DIK_RETURN, keyLatchReturn)) gameState = STATE_TITLE;
}

}  // namespace

void PlayerDeath_Step() { DeathScreen_Step(kPlayerDeathScreen, &zibDeathSound); }

void LakeDeath_Step() { DeathScreen_Step(kLakeDeathScreen, &zibLakeDeathSound); }

// Level 5 survived. The HUD stays on top of the picture, as in every state.
void Victory_Step() {
  screen = kVictoryScreen;
  EndGame(nullptr);
  if (victoryMusicPending) {
    RestartSound(winningMusic, true);
    victoryMusicPending = false;
  }
  if (KeyFires(DIK_RETURN, keyLatchReturn)) {
    gameState = STATE_TITLE;
    StopClip(winningMusic);
    victoryMusicPending = true;  // for the next game won
    titleMusicPending = true;    // the title music starts afresh, as after a death
  }
}
