// The started test machine every game fixture stands on: the world at program start,
// the log caught in a string, and the window, video, sound and input up on the fake
// as the shell starts them, with the game's controls table. Teardown puts the world
// back and gives the log back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/world/options.h"
#include "game/world/world.h"
#include "media/fake/fake_media.h"
#include "shell/bindings.h"
#include "tests/support/log_capture.h"
#include "tests/support/world_reset.h"

class StartedMachine : public ::testing::Test {
 protected:
  // May be called again after TearDown, for a fresh machine in a table of cases.
  void SetUp() override {
    log_.reset();  // the old capture gives the stream back before the new one takes it
    log_ = std::make_unique<LogCapture>();
    ResetWorldToProgramStart();
    // The first game's HUD, with its frame-rate line: the lines of text these tests read.
    // The designed HUD's own tests choose it.
    hudStyle = HudStyle::Classic;
    frameRateShown = true;
    StartServices();
  }

  void TearDown() override {
    ResetWorldToProgramStart();
    log_.reset();
  }

  // Window and services on a fresh fake; a test that needs failing files resets the
  // machine, names them, then calls this again.
  void StartServices() {
    window_ = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
    ASSERT_EQ(Init_Direct3D(window_, kScreenWidth, kScreenHeight), 1);
    ASSERT_EQ(Init_DirectSound(window_), 1);
    ASSERT_EQ(Init_DirectInput(window_), 1);
    ASSERT_EQ(Init_Mouse(window_), 1);
    ASSERT_EQ(Init_Keyboard(window_), 1);
    InstallBindings();
    ClearLog();
  }

  void ClearLog() { log_->Clear(); }
  std::string Log() const { return log_->Text(); }
  std::vector<std::string> LogLines() const { return log_->Lines(); }
  // How often `line` (with its newline) was written since the last ClearLog.
  int LogCount(const std::string& line) const { return log_->Count(line); }

  // What the shell releases before it calls Game_End.
  static void ReleaseShellObjects() {
    Release(device);
    Release(direct3d);
    Release(spriteHandler);
    Kill_Keyboard();
    Kill_Mouse();
    Release(directInput);
    device = nullptr;
    direct3d = nullptr;
    spriteHandler = nullptr;
    directInput = nullptr;
  }

  Window* window_ = nullptr;

 private:
  std::unique_ptr<LogCapture> log_;
};
