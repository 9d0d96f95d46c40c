// Feeds arbitrary bytes to the picture loader as if they were one of the game's files:
// read as a sprite sheet with the magenta key, then as a full-screen picture. Any
// input must either load or fail with the loader's line; nothing may read or write
// outside its memory, and whatever loads is released again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "media/media.h"

namespace {

constexpr int kFrameWidth = 1024;
constexpr int kFrameHeight = 768;
constexpr D3DCOLOR kSheetKey = 0xFFFF00FF;
constexpr D3DCOLOR kNoKey = 0;

std::string path;  // the "file" each input is written to

// Swallows the loader's log lines, which would otherwise fill the fuzzer's output.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c == EOF ? 0 : c; }
};
NullBuffer quiet;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::cerr.rdbuf(&quiet);
  const char* dir = std::getenv("TMPDIR");
  path = std::string(dir && *dir ? dir : "/tmp") + "/pinefall-fuzz-picture-" +
         std::to_string(getpid());
  std::atexit([] { std::remove(path.c_str()); });
  Window* window = CreateMainWindow("Pinefall", kFrameWidth, kFrameHeight);
  if (!window || !Init_Direct3D(window, kFrameWidth, kFrameHeight)) {
    std::fprintf(stderr, "no renderer to load pictures with\n");
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
  std::fclose(file);

  // Whatever loads is drawn once, as the render pass would: the picture over the
  // whole frame, the sheet whole at the top-left corner.
  Texture* texture = LoadTexture(path.c_str(), kSheetKey);
  Surface* surface = LoadSurface(path.c_str(), kNoKey);
  if (texture || surface) {
    BeginScene(device);
    if (surface) StretchRect(device, surface, backBuffer, D3DTEXF_NONE);
    SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
    if (texture) SpriteDraw(spriteHandler, texture, nullptr, 0.0f, 0.0f, 0.0f, 0xFFFFFFFF);
    SpriteEnd(spriteHandler);
    EndScene(device);
    Present(device);
  }
  if (texture) Release(texture);
  if (surface) Release(surface);
  return 0;
}
