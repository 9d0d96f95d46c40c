// The renderers the device is made on, one kind at a time. Without a graphics device
// an "accelerated" renderer is OpenGL drawn on the processor (Mesa's llvmpipe): it
// loads LLVM, keeps drawing threads busy and starts slowly, all of which SDL's own
// software renderer spares. That renderer is cheapest when it draws straight into
// the window's pixels (X11 gives them in shared memory); Wayland has no such pixels,
// so there it needs the window's default framebuffer, which SDL backs with OpenGL.
// SDL settles how window pixels are made only once, at the first software renderer:
// a direct try where the display has no pixels of its own would settle it as "none"
// and leave the framebuffer try nothing, so that try is never made there.
#include "media/sdl/renderer_choice.h"

#include <cstring>

#ifdef __linux__
#include <unistd.h>
#endif

namespace {

constexpr Uint32 kTargets = SDL_RENDERER_TARGETTEXTURE;  // text is written into pictures
constexpr const char* kOff = "0";

// SDL's video drivers that give a window pixels of their own.
const char* const kDriversWithWindowPixels[] = {"x11", "windows", "offscreen", "dummy"};

bool IsAccelerated(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
}

// SDL's own choice first, then every renderer it lists, in its order.
SDL_Renderer* AnyRenderer(SDL_Window* window) {
  if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0)) return renderer;
  const int drivers = SDL_GetNumRenderDrivers();
  for (int i = 0; i < drivers; ++i) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, i, 0)) return renderer;
  }
  return nullptr;
}

}  // namespace

namespace sdl {

bool GivesWindowPixels(const char* driver) {
  if (!driver) return false;
  for (const char* known : kDriversWithWindowPixels) {
    if (std::strcmp(driver, known) == 0) return true;
  }
  return false;
}

// Linux names its graphics devices under /dev/dri.
bool HasGraphicsDevice() {
#ifdef __linux__
  return access("/dev/dri", F_OK) == 0;
#else
  return true;
#endif
}

SDL_Renderer* CreateRenderer(SDL_Window* window, platform::RendererChoice choice,
                             bool* accelerated) {
  // Each kind decides how the window's pixels are made; none inherits a try before it.
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  SDL_Renderer* renderer = nullptr;
  switch (choice) {
    case platform::RendererChoice::Accelerated:
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | kTargets);
      break;
    case platform::RendererChoice::SoftwareDirect:
      if (!GivesWindowPixels(SDL_GetCurrentVideoDriver())) break;
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, kOff);
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kTargets);
      break;
    case platform::RendererChoice::SoftwareWindowFramebuffer:
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | kTargets);
      break;
    case platform::RendererChoice::AnyOffered:
      renderer = AnyRenderer(window);
      break;
  }
  *accelerated = renderer && IsAccelerated(renderer);
  return renderer;
}

}  // namespace sdl
