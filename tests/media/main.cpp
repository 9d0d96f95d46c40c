// Test entry for the SDL backend: headless drivers unless the caller chose others, and
// the game's one window, made once for every test as the shell makes it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/media/sdl_fixture.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new MediaEnvironment);
  return RUN_ALL_TESTS();
}
