// How each kind of renderer the device may be made on is asked of SDL.
#pragma once

#include <SDL.h>

#include "media/platform.h"

namespace sdl {

// Whether the machine has a graphics device for an accelerated renderer to use.
bool HasGraphicsDevice();

// A renderer of that kind on the window, or null when SDL cannot give one.
// `accelerated` tells whether it draws on a graphics device.
SDL_Renderer* CreateRenderer(SDL_Window* window, platform::RendererChoice choice,
                             bool* accelerated);

}  // namespace sdl
