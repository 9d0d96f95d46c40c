// One scene per frame: clear, the full-screen picture `screen` names, then every
// sprite in play through one sprite batch (later draws cover earlier ones), then the
// HUD. The frame is presented even when the scene could not begin.
#include <iostream>

#include "game/render/render.h"
#include "game/world/aircraft.h"
#include "game/world/assets.h"
#include "game/world/screen_values.h"
#include "game/world/timing.h"
#include "game/world/world.h"

namespace {

constexpr D3DCOLOR kClearBlue = 0xFF0000FF;
constexpr D3DCOLOR kNoTint = 0xFFFFFFFF;
constexpr float kClearDepth = 1.0f;

// An unknown selector still shows a level, never a stale frame.
Surface* ScreenPicture() {
  if (screen < kFirstScreen || screen > kLastScreen) {
    std::cerr << "Problem With Background Switch\n";
    return springBackground;
  }
  return PictureOfScreen(screen);
}

// A sheet that failed to load is skipped, so its sprites are simply not there.
void DrawSprite(Texture* texture, const RECT* source, float x, float y, D3DCOLOR tint = kNoTint) {
  if (!texture) return;
  drawPosition.x = x;
  drawPosition.y = y;
  SpriteDraw(spriteHandler, texture, source, drawPosition.x, drawPosition.y, drawPosition.z, tint);
}

// Hurt, Zib flashes red for a moment: red and his own colours in turn.
constexpr D3DCOLOR kHurtTint = 0xFFFF5040;
constexpr uint32_t kHurtFlashMs = 480;
constexpr uint32_t kHurtBlinkMs = 80;

D3DCOLOR ZibTint() {
  if (!zibHurtShown || gameState != STATE_PLAYING) return kNoTint;
  const uint32_t since = PlayTick() - zibHurtTick;
  if (since >= kHurtFlashMs) return kNoTint;
  return (since / kHurtBlinkMs) % 2 == 0 ? kHurtTint : kNoTint;
}

// Every item of a pool draws with the sheet its first item holds.
template <typename Item>
void DrawPool(const Item* pool, int count) {
  for (int i = 0; i < count; ++i) {
    if (pool[i].active) DrawSprite(pool[0].texture, &pool[i].sourceRect, pool[i].x, pool[i].y);
  }
}

void DrawSprites() {
  DrawPool(bigExplosions, kExplosionCount);
  DrawPool(smallExplosions, kExplosionCount);
  DrawPool(splashes, kExplosionCount);

  if (player.visible) {
    DrawSprite(player.texture, &player.sourceRect, player.x, player.y, ZibTint());
  }

  for (AircraftId id : kSkyOrder) {
    const Aircraft* aircraft = KindOf(id).record;
    if (aircraft->visible) {
      DrawSprite(aircraft->texture, &aircraft->sourceRect, aircraft->x, aircraft->y,
                 id == kSaucer ? SaucerTint() : kNoTint);
    }
  }

  DrawPool(pinecones, kPineconeCount);

  // Trash is drawn whole, the four kinds interleaved slot by slot.
  for (int i = 0; i < kDropCount; ++i) {
    for (AircraftId id : kSkyOrder) {
      const Aircraft* aircraft = KindOf(id).record;
      const TrashItem& drop = aircraft->drops[i];
      if (drop.active) DrawSprite(aircraft->drops[0].texture, nullptr, drop.x, drop.y);
    }
  }

  if (menuCursor.active) {
    DrawSprite(menuCursor.texture, &menuCursor.sourceRect, menuCursor.x, menuCursor.y);
  }
}

}  // namespace

// Called by Game_Run once per frame, after the state's step.
void Render_Frame() {
  ComputeSourceRects();

  if (BeginScene(device) >= 0) {
    Clear(device, D3DCLEAR_TARGET, kClearBlue, kClearDepth, 0);
    // A picture that failed to load leaves the blue of the clear.
    if (Surface* picture = ScreenPicture()) {
      StretchRect(device, picture, backBuffer, D3DTEXF_NONE);
    }
    SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
    DrawLandingMarks();
    DrawRelaxedOffer();  // under the menu's pinecone
    DrawSprites();
    DrawSaucerBar();
    DrawTouchMarks();
    if (gamePaused) DrawPausePanel();
    if (quitAsked) DrawQuitPanel();
    if (gameState == STATE_OPTIONS) DrawOptionsPanel();
    DrawScreenLines();
    DrawPromptLines();
    DrawScorePanels();
    DrawHud();
    DrawSoundSign();
    DrawReplayLabel();
    SpriteEnd(spriteHandler);
    EndScene(device);
  }
  Present(device);
}
