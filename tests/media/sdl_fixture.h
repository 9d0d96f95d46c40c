// Shared pieces of the SDL backend's tests: the window made once, a fixture that
// starts the graphics the way the shell does and tears them down in the shell's
// order, pictures written to a scratch folder, and the log caught as text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "media/media.h"
#include "tests/support/log_capture.h"

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;

class MediaEnvironment : public testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
};

Window* TestWindow();
// A fresh path in the scratch folder.
std::string ScratchPath(const std::string& name);
// XDG_CONFIG_HOME for the whole run, inside the scratch folder.
std::string ConfigFolder();

// Pixels are 0xAARRGGBB, row by row.
struct Picture {
  int width;
  int height;
  std::vector<uint32_t> pixels;
  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture MakePicture(int width, int height, uint32_t fill);
// Writes the picture as a PNG (with its alpha) and returns the path.
std::string WritePng(const std::string& name, const Picture& picture);
std::string WriteJpeg(const std::string& name, const Picture& picture);
std::string WriteBytes(const std::string& name, const std::string& bytes);
std::string ReadBytes(const std::string& path);

// Graphics started as the shell starts them; torn down in the shell's order (device,
// video system, sprite batch), then whatever the test loaded, as Game_End does.
class GraphicsTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Released in TearDown after the device, the video system and the sprite batch.
  Surface* Keep(Surface* surface);
  Texture* Keep(Texture* texture);
  Font* Keep(Font* font);
  // The frame last shown, as the player sees it.
  std::vector<uint32_t> ReadFrame();
  // Present, then ReadFrame.
  std::vector<uint32_t> PresentAndRead();
  static uint32_t PixelAt(const std::vector<uint32_t>& frame, int x, int y) {
    return frame[static_cast<size_t>(y) * kFrameWidth + x];
  }
  std::string startLog;

 private:
  std::vector<Surface*> surfaces_;
  std::vector<Texture*> textures_;
  std::vector<Font*> fonts_;
};
