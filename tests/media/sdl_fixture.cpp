// The shared test pieces.
#include "tests/media/sdl_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/sdl/frame_access.h"

namespace {

// Keeps one window and one scratch folder for the whole test run. The environment's SetUp fills
// both, and the helpers and fixtures below read them, so it has to run first. Each GraphicsTest
// then starts the graphics anew on that same window and, at its end, releases them along with
// whatever the test handed to Keep.
Window* window;
std::filesystem::path scratch;

// A surface that borrows the picture's pixels.
SDL_Surface* Wrap(const Picture& picture) {
  // SDL does not copy these pixels, so the picture must outlive the surface. The pitch is in
  // bytes: a picture 64 wide has rows of 256.
  return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()),
                                            picture.width, picture.height, 32, picture.width * 4,
                                            SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

void MediaEnvironment::SetUp() {
  std::string pattern = testing::TempDir() + "pinefall_media_XXXXXX";
  // mkdtemp writes the folder's final name over the six X's, so it needs a string it can change.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  scratch = pattern;
  // The window reads and F11 writes the remembered choices: keep them in here.
  setenv("XDG_CONFIG_HOME", ConfigFolder().c_str(), 1);
  window = CreateMainWindow("Pinefall", kFrameWidth, kFrameHeight);
  ASSERT_NE(window, nullptr) << SDL_GetError();
}

void MediaEnvironment::TearDown() {
  // Taking an error code keeps a failed clean-up from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
}

Window* TestWindow() { return window; }

std::string ScratchPath(const std::string& name) { return (scratch / name).string(); }

std::string ConfigFolder() { return ScratchPath("config"); }

Picture MakePicture(int width, int height, uint32_t fill) {
  return Picture{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, fill)};
}

std::string WritePng(const std::string& name, const Picture& picture) {
  const std::string path = ScratchPath(name);
  SDL_Surface* surface = Wrap(picture);
  // An EXPECT, since ASSERT cannot return from a function with a result; a failed save still frees
  // the surface.
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
  return path;
}

std::string WriteJpeg(const std::string& name, const Picture& picture) {
  const std::string path = ScratchPath(name);
  SDL_Surface* surface = Wrap(picture);
  EXPECT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << SDL_GetError();
  SDL_FreeSurface(surface);
  return path;
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
  const std::string path = ScratchPath(name);
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void GraphicsTest::SetUp() {
  LogCapture log;
  ASSERT_EQ(Init_Direct3D(TestWindow(), kFrameWidth, kFrameHeight), 1) << log.Text();
  startLog = log.Text();
}

void GraphicsTest::TearDown() {
  LogCapture log;
  if (device) Release(device);
  device = nullptr;
  if (direct3d) Release(direct3d);
  direct3d = nullptr;
  if (spriteHandler) Release(spriteHandler);
  spriteHandler = nullptr;
  for (Surface* surface : surfaces_) Release(surface);
  for (Texture* texture : textures_) Release(texture);
  for (Font* font : fonts_) Release(font);
}

Surface* GraphicsTest::Keep(Surface* surface) {
  // Null is passed back but not stored, so a test can wrap a load in Keep and check the result
  // afterwards.
  if (surface) surfaces_.push_back(surface);
  return surface;
}

Texture* GraphicsTest::Keep(Texture* texture) {
  if (texture) textures_.push_back(texture);
  return texture;
}

Font* GraphicsTest::Keep(Font* font) {
  if (font) fonts_.push_back(font);
  return font;
}

std::vector<uint32_t> GraphicsTest::PresentAndRead() {
  Present(device);
  return ReadFrame();
}

std::vector<uint32_t> GraphicsTest::ReadFrame() {
  std::vector<uint32_t> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight);
  EXPECT_TRUE(ReadBackBuffer(device, frame.data()));
  return frame;
}
