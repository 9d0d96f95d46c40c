// Reading the frame back, for tests.
#include "media/sdl/frame_access.h"

#include <SDL.h>

#include "media/sdl/objects.h"

bool ReadBackBuffer(Device* dev, uint32_t* pixels) {
  if (!dev || !pixels) return false;
  // Only a window showing the frame 1:1 holds its pixels as they are.
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(dev->renderer, &width, &height) != 0 ||
      width != dev->backBuffer.width || height != dev->backBuffer.height) {
    return false;
  }
  if (SDL_SetRenderTarget(dev->renderer, nullptr) != 0) return false;
  return SDL_RenderReadPixels(dev->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels,
                              dev->backBuffer.width * static_cast<int>(sizeof(uint32_t))) == 0;
}

uint64_t FramesShown(Device* dev) { return dev ? dev->framesShown : 0; }

uint64_t FramesShownInPart(Device* dev) { return dev ? dev->framesShownInPart : 0; }
