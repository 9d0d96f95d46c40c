// Graphics start-up and picture loading, step by step with a log line for each
// outcome. The steps themselves are the backend's (platform.h).
#include <iostream>

#include "media/media.h"
#include "media/paths.h"
#include "media/platform.h"

Direct3D* direct3d;
Device* device;
Surface* backBuffer;
SpriteHandler* spriteHandler;

namespace {

constexpr const char* kHardwareLine = "Using Hardware Vertex Processing\n";
constexpr const char* kSoftwareLine = "Using Software Vertex Processing\n";

constexpr platform::RendererChoice kRendererOrder[] = {
    platform::RendererChoice::Accelerated,
    platform::RendererChoice::SoftwareDirect,
    platform::RendererChoice::SoftwareWindowFramebuffer,
    platform::RendererChoice::AnyOffered,
};

// The device on the first renderer of kRendererOrder that works; the accelerated one is
// tried only where a graphics device exists. With none, null, and `hardware` tells
// whether a graphics device was there to be wanted.
Device* CreateDeviceOnFirstRenderer(Window* window, int width, int height, bool graphicsDevice,
                                    bool* hardware) {
  for (platform::RendererChoice choice : kRendererOrder) {
    if (choice == platform::RendererChoice::Accelerated && !graphicsDevice) continue;
    bool accelerated = false;
    Device* made = platform::CreateDevice(direct3d, window, width, height, choice, &accelerated);
    if (made) {
      *hardware = accelerated;
      return made;
    }
  }
  *hardware = graphicsDevice;
  return nullptr;
}

}  // namespace

int Init_Direct3D(Window* window, int width, int height) {
  direct3d = platform::CreateDirect3D();
  if (!direct3d) {
    std::cerr << "Error creating Direct3D object\n";
    return 0;
  }
  bool graphicsDevice = false;
  if (!platform::GetDeviceCaps(direct3d, &graphicsDevice)) {
    std::cerr << "Error getting device capabilities\n";
    return 0;
  }
  bool hardware = false;
  device = CreateDeviceOnFirstRenderer(window, width, height, graphicsDevice, &hardware);
  // Named after the choice, so the line tells what is really used. When nothing works
  // it names the renderer wanted first, as it always did before the error.
  std::cerr << (hardware ? kHardwareLine : kSoftwareLine);
  if (!device) {
    std::cerr << "Error creating Direct3D device\n";
    return 0;
  }
  Clear(device, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  backBuffer = platform::GetBackBuffer(device);
  spriteHandler = platform::CreateSprite(device);
  if (!spriteHandler) {
    std::cerr << "Error Creating sprite handler\n";
    return 0;
  }
  std::cerr << "Sprite Handler Created\n";
  std::cerr << "Direct3D objects initialized\n";
  return 1;
}

Surface* LoadSurface(const char* filename, D3DCOLOR transcolor) {
  const std::string path = PlatformPath(filename);
  platform::ImageInfo info{};
  if (!platform::GetImageInfoFromFile(path.c_str(), &info)) {
    std::cerr << "D3DXGetImageInfoFromFile Failed on file " << filename << std::endl;
    return nullptr;
  }
  Surface* surface = platform::CreateOffscreenPlainSurface(device, info.width, info.height);
  if (!surface) {
    std::cerr << "CreateOffscreenPlainSurface failed\n";
    return nullptr;
  }
  if (!platform::LoadSurfaceFromFile(surface, path.c_str(), transcolor)) {
    Release(surface);  // no partial picture is handed out
    std::cerr << "D3DXLoadSurfaceFromFile failed on file " << filename << std::endl;
    return nullptr;
  }
  std::cerr << "LoadSurface() from " << filename << " successful\n";
  return surface;
}

Texture* LoadTexture(const char* filename, D3DCOLOR transcolor) {
  const std::string path = PlatformPath(filename);
  platform::ImageInfo info{};
  if (!platform::GetImageInfoFromFile(path.c_str(), &info)) {
    std::cerr << "D3DXGetImageInfoFromFile failed on file " << filename << std::endl;
    return nullptr;
  }
  Texture* texture = platform::CreateTextureFromFile(device, path.c_str(), info, transcolor);
  if (!texture) {
    std::cerr << "CreateTextureFromFileEx failed on file " << filename << std::endl;
    return nullptr;
  }
  std::cerr << "LoadTexture() from " << filename << " Successful\n";
  return texture;
}

void PreparePicture(Surface* picture) {
  if (picture) platform::PreparePicture(picture);
}

int DrawSurfaceText(const char* text, int x, int y, D3DCOLOR color, Surface* surface) {
  if (!surface || !platform::SurfaceGetDC(surface)) {
    std::cerr << "Error in GetDC" << std::endl;
    return 0;
  }
  platform::SurfaceTextOut(surface, text, x, y, color);
  platform::SurfaceReleaseDC(surface);
  return 1;
}
