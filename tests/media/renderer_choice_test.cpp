// The software renderer straight into the window is asked of SDL only where the
// display gives the window pixels of its own: SDL settles how window pixels are made
// at the first software renderer, and a direct try on Wayland would leave the
// window's framebuffer no way to be made.
#include "media/sdl/renderer_choice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "media/sdl/objects.h"
#include "tests/media/sdl_fixture.h"

namespace {

struct PixelsCase {
  const char* driver;  // SDL's name for its video driver
  bool ownPixels;
};

const PixelsCase kPixelsCases[] = {
    {"x11", true},       // shared memory: the cheapest way to show a frame
    {"windows", true},   // the Windows build
    {"wayland", false},  // only a framebuffer SDL backs with OpenGL
    {"kmsdrm", false},   // the console, drawn through a graphics device
    {nullptr, false},    // no video started
};

TEST(RendererChoice, DirectDrawingOnlyWhereTheDisplayGivesWindowPixels) {
  for (const PixelsCase& c : kPixelsCases) {
    EXPECT_EQ(sdl::GivesWindowPixels(c.driver), c.ownPixels)
        << (c.driver ? c.driver : "(no driver)");
  }
}

TEST(RendererChoice, DirectSoftwareRendererOnTheTestDisplay) {
  ASSERT_TRUE(sdl::GivesWindowPixels(SDL_GetCurrentVideoDriver())) << SDL_GetCurrentVideoDriver();
  bool accelerated = true;
  SDL_Renderer* renderer = sdl::CreateRenderer(
      TestWindow()->window, platform::RendererChoice::SoftwareDirect, &accelerated);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  SDL_RendererInfo info;
  ASSERT_EQ(SDL_GetRendererInfo(renderer, &info), 0);
  EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE) << info.name;
  EXPECT_FALSE(accelerated);
  SDL_DestroyRenderer(renderer);
}

}  // namespace
