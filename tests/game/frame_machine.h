// A started machine for the game's own tests: window, video, sound and input up on
// the fake, the world at program start, and the log caught in a string so a test can
// read the lines the game wrote.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "media/fake/fake_media.h"
#include "tests/support/world_reset.h"

class StartedMachine : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorldToProgramStart();
    savedLog_ = std::cerr.rdbuf(log_.rdbuf());
    StartServices();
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
    ClearLog();
  }

  void TearDown() override {
    std::cerr.rdbuf(savedLog_);
    ResetWorldToProgramStart();
  }

  void ClearLog() { log_.str(""); }
  std::string Log() const { return log_.str(); }

  std::vector<std::string> LogLines() const {
    std::istringstream in(log_.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // How often `line` (with its newline) was written since the last ClearLog.
  int LogCount(const std::string& line) const {
    const std::string text = log_.str();
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) {
      ++count;
    }
    return count;
  }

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
  std::ostringstream log_;
  std::streambuf* savedLog_ = nullptr;
};
