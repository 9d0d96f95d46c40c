// The whole game started on SDL's dummy drivers, for the tests that read its real
// pixels: the window, the renderer, the sounds (loaded, not heard) and Game_Init, and
// everything given back after each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/world/world.h"
#include "tests/support/log_capture.h"

class GameOnSdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // No sound card here: the game needs its sounds loaded, not heard.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    window_ = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
    ASSERT_NE(window_, nullptr);
    ASSERT_EQ(Init_Direct3D(window_, kScreenWidth, kScreenHeight), 1);
    ASSERT_EQ(Init_DirectSound(window_), 1);
    ASSERT_EQ(Game_Init(window_), 1) << log_.Text();
  }
  void TearDown() override {
    Release(spriteHandler);
    spriteHandler = nullptr;
    Release(device);
    device = nullptr;
    Release(direct3d);
    direct3d = nullptr;
    Game_End(window_);
  }

  Window* window_ = nullptr;
  LogCapture log_;
};
