// The video system, the renderer with its 1024x768 frame (the back buffer), and the
// scene calls of the render pass. The frame is composed in a target texture and
// shown letterboxed in the window at Present, which never waits for the retrace.
#include <SDL.h>

#include <cstring>
#include <utility>

#include "media/media.h"
#include "media/platform.h"
#include "media/sdl/draw.h"
#include "media/sdl/objects.h"

namespace {

constexpr const char* kSoftwareDriver = "software";
constexpr uint32_t kShownFrameBackground = 0xFF000000;  // the letterbox bars

void SetDrawColor(SDL_Renderer* renderer, D3DCOLOR color) {
  SDL_SetRenderDrawColor(renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF,
                         color >> 24);
}

void ShowFrame(Device* dev) {
  SDL_Renderer* renderer = dev->renderer;
  SDL_SetRenderTarget(renderer, nullptr);
  SetDrawColor(renderer, kShownFrameBackground);
  SDL_RenderClear(renderer);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const SDL_Rect place =
      sdl::Letterbox(width, height, dev->backBuffer.width, dev->backBuffer.height);
  SDL_RenderCopy(renderer, dev->frame, nullptr, &place);
  SDL_RenderPresent(renderer);
}

}  // namespace

namespace platform {

Direct3D* CreateDirect3D() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  return new Direct3D{1};
}

bool GetDeviceCaps(Direct3D* d3d, bool* hardwareVertexProcessing) {
  if (!d3d || !hardwareVertexProcessing) return false;
  const int drivers = SDL_GetNumRenderDrivers();
  if (drivers <= 0) return false;
  bool hardware = false;
  for (int i = 0; i < drivers; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) != 0) continue;
    if (std::strcmp(info.name, kSoftwareDriver) != 0 && (info.flags & SDL_RENDERER_ACCELERATED)) {
      hardware = true;
    }
  }
  *hardwareVertexProcessing = hardware;
  return true;
}

Device* CreateDevice(Direct3D* d3d, Window* window, int width, int height, bool hardware) {
  if (!d3d || !window || width <= 0 || height <= 0) return nullptr;
  SDL_Renderer* renderer = nullptr;
  if (hardware) {
    renderer = SDL_CreateRenderer(window->window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  }
  // A machine whose graphics driver lets us down still gets a picture.
  if (!renderer) {
    renderer =
        SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  }
  if (!renderer) return nullptr;
  SDL_Texture* frame = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_TARGET, width, height);
  if (!frame) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  SDL_SetTextureBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(frame, SDL_ScaleModeNearest);
  SDL_SetRenderTarget(renderer, frame);

  Device* dev = new Device{};
  dev->refs = 1;
  dev->d3d = d3d;
  ++d3d->refs;
  dev->window = window;
  dev->renderer = renderer;
  dev->frame = frame;
  dev->backBuffer = Surface{nullptr, frame, width, height, sdl::NextSerial(), nullptr};
  dev->record = &dev->frames[0];
  dev->shown = &dev->frames[1];
  ResetRecord(*dev->record);
  ResetRecord(*dev->shown);
  dev->shown->complete = false;  // the window shows nothing of ours yet
  return dev;
}

Surface* GetBackBuffer(Device* dev) { return dev ? &dev->backBuffer : nullptr; }

}  // namespace platform

namespace sdl {

uint64_t NextSerial() {
  static uint64_t serial;
  return ++serial;
}

void RetainDevice(Device* dev) { ++dev->refs; }

void ReleaseDevice(Device* dev) {
  if (--dev->refs > 0) return;
  if (::backBuffer == &dev->backBuffer) ::backBuffer = nullptr;
  SDL_DestroyTexture(dev->frame);
  SDL_DestroyRenderer(dev->renderer);
  Direct3D* d3d = dev->d3d;
  delete dev;
  Release(d3d);
}

// Draws wait in the record until Present. A frame too busy for the record draws
// what it has so far at once; it then matches no other frame.
void Submit(Device* dev, const DrawCommand& command, const char* text, uint32_t textLength) {
  FrameRecord& record = *dev->record;
  if (AppendDraw(record, command, text, textLength)) return;
  Replay(dev, record);
  ResetRecord(record);
  record.complete = false;
  DrawCommand now = command;
  now.textLength = textLength;
  Execute(dev, now, text);
}

void Replay(Device* dev, const FrameRecord& record) {
  for (int i = 0; i < record.count; ++i) {
    const DrawCommand& command = record.commands[i];
    Execute(dev, command, record.text + command.textOffset);
  }
}

void Execute(Device* dev, const DrawCommand& command, const char* text) {
  SDL_SetRenderTarget(dev->renderer, dev->frame);
  switch (command.op) {
    case DrawOp::Clear:
      SetDrawColor(dev->renderer, command.color);
      SDL_RenderClear(dev->renderer);
      break;
    case DrawOp::Stretch: {
      const Surface* source = static_cast<const Surface*>(command.object);
      SDL_RenderCopy(dev->renderer, source->texture, nullptr, nullptr);
      break;
    }
    case DrawOp::Sprite:
      ExecuteSprite(dev, command);
      break;
    case DrawOp::Text:
      ExecuteText(dev, command, text);
      break;
    case DrawOp::None:
      break;
  }
}

}  // namespace sdl

void Release(Direct3D* object) {
  if (!object || --object->refs > 0) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  delete object;
}

void Release(Device* object) {
  if (object) sdl::ReleaseDevice(object);
}

long BeginScene(Device* dev) { return dev ? 0 : -1; }

long EndScene(Device* dev) { return dev ? 0 : -1; }

long Clear(Device* dev, uint32_t flags, D3DCOLOR color, float, uint32_t) {
  if (!dev) return -1;
  if (flags & D3DCLEAR_TARGET) {
    DrawCommand command{};
    command.op = DrawOp::Clear;
    command.color = color;
    sdl::Submit(dev, command, nullptr, 0);
  }
  return 0;
}

// Only the back buffer is a target; the picture covers it whole, nearest-scaled.
long StretchRect(Device* dev, Surface* source, Surface* target, uint32_t) {
  if (!dev || !source || !source->texture || target != &dev->backBuffer) return -1;
  DrawCommand command{};
  command.op = DrawOp::Stretch;
  command.object = source;
  command.serial = source->serial;
  sdl::Submit(dev, command, nullptr, 0);
  return 0;
}

// Without a graphics card showing a frame costs milliseconds of processor time, and
// most screens of the game stand still: a frame that draws exactly what the window
// already shows, with the window untouched since, is left as it is.
long Present(Device* dev) {
  if (!dev) return -1;
  const bool windowStale = sdl::TakeWindowStale();
  if (windowStale || !SameFrame(*dev->record, *dev->shown)) {
    sdl::Replay(dev, *dev->record);
    ShowFrame(dev);
    ++dev->framesShown;
    std::swap(dev->record, dev->shown);
  }
  ResetRecord(*dev->record);
  return 0;
}
