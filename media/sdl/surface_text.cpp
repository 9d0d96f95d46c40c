// Text written straight into a full-screen picture, as a GDI text call would. The
// game draws its own text with its font; this is offered for tools and tests. The
// picture becomes a render target the first time, so the text is blended into it
// where it stands.
#include <SDL.h>
#include <SDL_ttf.h>

#include "media/paths.h"
#include "media/platform.h"
#include "media/sdl/font_face.h"
#include "media/sdl/objects.h"

namespace {

constexpr int kDefaultCellHeight = 16;  // the size of the system's own text

// Swaps the picture's plain texture for a render target holding the same pixels.
bool MakeRenderTarget(Surface* surface) {
  if (surface->target) return true;
  if (!sdl::EnsurePictureTexture(surface)) return false;
  SDL_Renderer* renderer = surface->dev->renderer;
  SDL_Texture* target =
      SDL_CreateTexture(renderer, sdl::PictureFormat(surface->dev), SDL_TEXTUREACCESS_TARGET,
                        surface->width, surface->height);
  if (!target) return false;
  SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
  const bool copied = SDL_SetRenderTarget(renderer, target) == 0 &&
                      SDL_RenderCopy(renderer, surface->texture, nullptr, nullptr) == 0;
  SDL_SetRenderTarget(renderer, nullptr);
  if (!copied) {
    SDL_DestroyTexture(target);
    return false;
  }
  SDL_DestroyTexture(surface->texture);
  surface->texture = target;
  surface->target = true;
  sdl::KeepPictureTexture(surface);
  return true;
}

}  // namespace

namespace platform {

// The back buffer is redrawn whole each frame, so only pictures give a context.
bool SurfaceGetDC(Surface* surface) {
  if (!surface || !surface->dev || surface->dcFont) return false;
  if (!MakeRenderTarget(surface)) return false;
  if (TTF_Init() != 0) return false;
  // The game's one face stands in for the system's.
  surface->dcFont = sdl::OpenFontForCellHeight(PlatformPath(sdl::kFontFile), kDefaultCellHeight);
  if (!surface->dcFont) {
    TTF_Quit();
    return false;
  }
  return true;
}

// `color` is a GDI colour: 0x00BBGGRR.
void SurfaceTextOut(Surface* surface, const char* text, int x, int y, D3DCOLOR color) {
  if (!surface || !surface->dcFont || !text || !*text) return;
  const SDL_Color ink{static_cast<Uint8>(color & 0xFF), static_cast<Uint8>((color >> 8) & 0xFF),
                      static_cast<Uint8>((color >> 16) & 0xFF), 0xFF};
  SDL_Surface* written = TTF_RenderText_Blended(surface->dcFont, text, ink);
  if (!written) return;
  SDL_Renderer* renderer = surface->dev->renderer;
  SDL_Texture* inkTexture = SDL_CreateTextureFromSurface(renderer, written);
  if (inkTexture) {
    SDL_SetTextureBlendMode(inkTexture, SDL_BLENDMODE_BLEND);
    const SDL_Rect place{x, y, written->w, written->h};
    SDL_SetRenderTarget(renderer, surface->texture);
    SDL_RenderCopy(renderer, inkTexture, nullptr, &place);
    SDL_SetRenderTarget(renderer, nullptr);  // back to the window and its frame
    SDL_DestroyTexture(inkTexture);
    surface->serial = sdl::NextSerial();
  }
  SDL_FreeSurface(written);
}

void SurfaceReleaseDC(Surface* surface) {
  if (!surface || !surface->dcFont) return;
  TTF_CloseFont(surface->dcFont);
  surface->dcFont = nullptr;
  TTF_Quit();
}

}  // namespace platform
