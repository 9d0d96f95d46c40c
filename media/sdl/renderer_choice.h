// How each kind of renderer the device may be made on is asked of SDL.
#pragma once

#include <SDL.h>

#include "media/platform.h"

namespace sdl {

// Whether SDL's video driver of that name gives a window pixels of its own, for the
// software renderer to draw into without OpenGL. Null (no video yet): no.
bool GivesWindowPixels(const char* driver);

// Whether the machine has a graphics device for an accelerated renderer to use.
bool HasGraphicsDevice();

// A renderer of that kind on the window, or null when SDL cannot give one.
// `accelerated` tells whether it draws on a graphics device.
SDL_Renderer* CreateRenderer(SDL_Window* window, platform::RendererChoice choice,
                             bool* accelerated);

}  // namespace sdl
