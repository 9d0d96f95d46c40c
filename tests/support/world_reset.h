// Puts the machine and the whole world back to program start, so each test begins
// from the state the game has before Game_Init. Tests then build what they need.
// The assets are cleared down the game's own asset tables.
#pragma once

#include <cstdlib>

#include "game/flow/frame.h"
#include "game/world/assets.h"
#include "game/world/best_scores.h"
#include "game/world/score.h"
#include "game/world/world.h"
#include "media/fake/fake_media.h"

inline void ResetWorldToProgramStart() {
  fake::Reset();
  player = Player{};
  saucer = cargoPlane = chopper = cessna = Aircraft{};
  for (auto& p : pinecones) p = Pinecone{};
  for (auto& e : bigExplosions) e = Explosion{};
  for (auto& e : smallExplosions) e = Explosion{};
  menuCursor = Sprite{};
  drawPosition = D3DXVECTOR3{};
  pineconeIndex = bigExplosionIndex = smallExplosionIndex = 0;
  gameState = 0;
  level = kFirstLevel;
  lakeHealth = kFullLake;
  levelStartTick = levelDuration = 0;
  screen = menuSelection = 0;
  frameStartTick = framesSinceThrow = 0;
  titleMusicPending = introDialoguePending = gameMusicPending = bossDialoguePending = true;
  victoryMusicPending = true;
  keyLatchUp = keyLatchDown = keyLatchReturn = keyLatchEscape = false;
  keyLatchF = keyLatchRControl = keyLatchEquals = keyLatchMinus = false;
  keyLatchP = keyLatchPause = keyLatchR = keyLatchNumpadEnter = false;
  levelWonPending = replayPlaying = frameWaitSkipped = false;
  Score_NewGame();
  ClearBestScores();
  gamePaused = levelClockPending = false;
  pauseStartTick = 0;
  retryLevel = kFirstLevel;
  quitRequested = false;
  hudFont = panelFont = nullptr;
  fpsRect = healthRect = lakeHealthRect = levelRect = RECT{};
  for (const SurfaceAsset& asset : kSurfaceAssets) *asset.owner = nullptr;
  for (const TextureAsset& asset : kTextureAssets) *asset.owner = nullptr;
  for (const SoundAsset& asset : kSoundAssets) *asset.owner = nullptr;
  std::srand(1);
}
