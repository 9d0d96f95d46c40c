// Game_Init builds the world once at start-up: pictures, sheets, start values of every
// record, sounds and the HUD font. Game_End frees what the world owns, once, while the
// window is being torn down. Only a missing hit sound stops the game from starting.
#include <cstdlib>
#include <ctime>
#include <iostream>

#include "game/world/aircraft.h"
#include "game/world/assets.h"
#include "game/world/difficulty.h"
#include "game/world/pieces.h"
#include "game/world/player.h"
#include "game/world/world.h"

namespace {

// Zib, the pinecones and the explosions start from their rows (player.h, pieces.h).

// ---- Aircraft: their rows of kAircraftKinds, set up in the sky's order, each
// followed by its drops. A drop's fall is kept for the whole game: it is only ever
// re-placed.
constexpr float kDropStartX = 700.0f;

// ---- Title-menu cursor: one whole 24 x 48 cell of the pinecone sheet.
constexpr int32_t kCursorWidth = 24;
constexpr int32_t kCursorHeight = 48;

// ---- HUD: Arial, 20 px, bold; one 20 px line each.
constexpr int kHudFontHeight = 20;
constexpr unsigned kHudFontWeight = 700;
constexpr uint32_t kDefaultCharset = 1;
constexpr RECT kFpsRect = {2, 5, 200, 5 + kHudFontHeight};
constexpr RECT kHealthRect = {2, 30, 150, 50};
constexpr RECT kLakeHealthRect = {2, 55, 150, 75};
constexpr RECT kLevelRect = {2, 80, 150, 100};
constexpr int kPanelFontHeight = 40;  // the pause panel's heading, in the HUD's face

void SetUpPlayer(uint32_t now) {
  player.x = kZib.setupX;
  player.y = kZib.y;
  player.width = kZib.width;
  player.height = kZib.height;
  player.speed = kZib.speed;
  player.frameDelay = kZib.frameDelay;
  player.lastFrameTick = now;
  player.frame = 0;
  player.facingRight = true;
  player.health = kFullHealth;
  player.visible = false;
}

void SetUpPinecones() {
  for (Pinecone& pinecone : pinecones) {
    pinecone.x = 0.0f;
    pinecone.y = 0.0f;
    pinecone.width = kPinecone.width;
    pinecone.height = kPinecone.height;
    pinecone.moveX = 0.0f;
    pinecone.moveY = kPinecone.setupMoveY;
    pinecone.active = false;
    pinecone.rising = true;
  }
}

void SetUpExplosions(const ExplosionKind& kind, uint32_t now) {
  for (int i = 0; i < kExplosionCount; ++i) {
    Explosion& explosion = kind.pool[i];
    explosion.width = kind.width;
    explosion.height = kind.height;
    explosion.x = 0.0f;
    explosion.y = 0.0f;
    explosion.active = false;
    explosion.frameDelay = kind.frameDelay;
    explosion.lastFrameTick = now;
    explosion.frame = 0;
  }
}

void SetUpAircraft(AircraftId id, uint32_t now) {
  const AircraftKind& kind = KindOf(id);
  Aircraft& aircraft = *kind.record;
  aircraft.x = kind.startX;
  aircraft.y = kAircraftY;
  aircraft.width = kind.width;
  aircraft.height = kind.height;
  aircraft.moveX = kind.startsRight ? kind.speed : -kind.speed;
  aircraft.frameDelay = kind.frameDelay;
  aircraft.lastFrameTick = now;
  aircraft.frame = 0;
  aircraft.facingRight = kind.startsRight;
  aircraft.visible = false;
  aircraft.enabled = false;
  aircraft.respawnCounter = 0;
  aircraft.respawnDelay = kind.respawnDelay;
  aircraft.dropIndex = 0;
  aircraft.dropInterval = 0;
  aircraft.lastDropTick = now;
  for (TrashItem& drop : aircraft.drops) {
    drop.x = kDropStartX;
    drop.y = 0.0f;
    drop.width = kind.dropWidth;
    drop.height = kind.dropHeight;
    drop.moveX = 0.0f;
    drop.moveY = CurrentBalance().drops[id].fall;
    drop.active = false;
  }
}

void SetUpMenuCursor() {
  menuCursor.width = kCursorWidth;
  menuCursor.height = kCursorHeight;
  menuCursor.active = false;
}

}  // namespace

// Called by the shell first of all, before the window is made: the platform may read
// and decode every file Game_Init loads while the window and the renderer are made.
void Game_Preload() {
  const char* files[kSurfaceAssetCount + kTextureAssetCount + kSoundAssetCount];
  int count = 0;
  for (const SurfaceAsset& asset : kSurfaceAssets) files[count++] = asset.file;
  for (const TextureAsset& asset : kTextureAssets) files[count++] = asset.file;
  for (const SoundAsset& asset : kSoundAssets) files[count++] = asset.file;
  PreloadFiles(files, count);
}

// Called by the shell once, after the video, sound and input services are up.
int Game_Init(Window*) {
  std::srand(static_cast<unsigned>(std::time(nullptr)));

  for (const SurfaceAsset& asset : kSurfaceAssets) {
    *asset.owner = LoadSurface(asset.file, kNoColourKey);
  }
  for (const TextureAsset& asset : kTextureAssets) {
    *asset.owner = LoadTexture(asset.file, kSheetColourKey);
  }

  const uint32_t now = GetTickCount();
  SetUpPlayer(now);
  SetUpPinecones();
  for (const ExplosionKind& kind : kExplosionKinds) SetUpExplosions(kind, now);
  for (AircraftId id : kSkyOrder) SetUpAircraft(id, now);
  SetUpMenuCursor();

  for (const SoundAsset& asset : kSoundAssets) {
    *asset.owner = LoadSound(asset.file, asset.kind);
  }
  // The one load the game will not start without; every other asset may stay empty.
  if (!hitSound) return 0;

  hudFont = D3DXCreateFontA(device, kHudFontHeight, 0, kHudFontWeight, 0, false, kDefaultCharset, 0,
                            0, 0, "Arial");
  panelFont = D3DXCreateFontA(device, kPanelFontHeight, 0, kHudFontWeight, 0, false,
                              kDefaultCharset, 0, 0, 0, "Arial");
  fpsRect = kFpsRect;
  healthRect = kHealthRect;
  lakeHealthRect = kLakeHealthRect;
  levelRect = kLevelRect;

  std::cerr << "Game Specific Objects Initialized\n";
  gameState = STATE_TITLE;
  return 1;
}

// Called by the shell's teardown, after the device and the input devices are gone.
void Game_End(Window*) {
  for (Surface** surface : kSurfaceReleaseOrder) {
    if (*surface) Release(*surface);
    *surface = nullptr;
  }
  std::cerr << "Surfaces Released\n";

  // Only each pool's first item holds its sheet, so every sheet goes exactly once.
  for (const TextureAsset& asset : kTextureAssets) {
    if (*asset.owner) Release(*asset.owner);
    *asset.owner = nullptr;
  }
  std::cerr << "Textures Released\n";

  for (Font** font : {&hudFont, &panelFont}) {
    if (*font) Release(*font);
    *font = nullptr;
  }
  std::cerr << "Fonts Released\n";

  for (const SoundAsset& asset : kSoundAssets) {
    delete *asset.owner;
    *asset.owner = nullptr;
  }
  std::cerr << "Sounds Deleted\n";

  std::cerr << "\nGame shut down!\n";
}
