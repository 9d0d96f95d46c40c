// The video system, the renderer with its 1024x768 frame (the back buffer), and the
// scene calls of the render pass. The frame is drawn straight into the window, which
// SDL letterboxes and scales; Present never waits for the retrace.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "media/media.h"
#include "media/platform.h"
#include "media/sdl/draw.h"
#include "media/sdl/objects.h"
#include "media/sdl/renderer_choice.h"

namespace {

constexpr const char* kSoftwareDriver = "software";
constexpr const char* kNearestScaling = "nearest";
constexpr uint32_t kShownFrameBackground = 0xFF000000;  // the letterbox bars
// A change over more of the frame than this (in hundredths) is drawn whole.
constexpr int kLargestPartialChange = 25;

void SetDrawColor(SDL_Renderer* renderer, D3DCOLOR color) {
  SDL_SetRenderDrawColor(renderer, (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF,
                         color >> 24);
}

// A full-screen picture that replaces every pixel of the frame.
bool CoversTheFrame(const DrawCommand& command) {
  if (command.op != DrawOp::Stretch) return false;
  const Surface* source = static_cast<const Surface*>(command.object);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  return source && source->texture && SDL_GetTextureBlendMode(source->texture, &mode) == 0 &&
         mode == SDL_BLENDMODE_NONE;
}

// Black over the whole window, bars included.
void ClearWindow(SDL_Renderer* renderer) {
  SetDrawColor(renderer, kShownFrameBackground);
  SDL_RenderClear(renderer);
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
  *hardwareVertexProcessing = hardware && sdl::HasGraphicsDevice();
  return true;
}

Device* CreateDevice(Direct3D* d3d, Window* window, int width, int height, RendererChoice choice,
                     bool* hardware) {
  if (!d3d || !window || !hardware || width <= 0 || height <= 0) return nullptr;
  // Sharp pixels whatever the window's size.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, kNearestScaling);
  SDL_Renderer* renderer = sdl::CreateRenderer(window->window, choice, hardware);
  if (!renderer) return nullptr;
  if (SDL_RenderSetLogicalSize(renderer, width, height) != 0) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }

  Device* dev = new Device{};
  dev->refs = 1;
  dev->d3d = d3d;
  ++d3d->refs;
  dev->window = window;
  dev->renderer = renderer;
  SDL_RendererInfo info;
  dev->keepsFrame =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  dev->pictureFormat =
      dev->keepsFrame && SDL_GetWindowPixelFormat(window->window) == SDL_PIXELFORMAT_RGB888
          ? SDL_PIXELFORMAT_RGB888
          : SDL_PIXELFORMAT_ARGB8888;
  dev->backBuffer = Surface{nullptr, nullptr, false, width, height, sdl::NextSerial(), nullptr};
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

Uint32 PictureFormat(const Device* dev) { return dev->pictureFormat; }

void RetainDevice(Device* dev) { ++dev->refs; }

void ReleaseDevice(Device* dev) {
  if (--dev->refs > 0) return;
  if (::backBuffer == &dev->backBuffer) ::backBuffer = nullptr;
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

// A clear straight before a picture copied over the whole frame without blending is
// never seen: filling the frame costs as much as the copy itself on the processor.
void Replay(Device* dev, const FrameRecord& record) {
  for (int i = 0; i < record.count; ++i) {
    const DrawCommand& command = record.commands[i];
    if (command.op == DrawOp::Clear && i + 1 < record.count &&
        CoversTheFrame(record.commands[i + 1])) {
      continue;
    }
    Execute(dev, command, record.text + command.textOffset);
  }
}

// A clear covers the whole window, so with bars showing it is done black and the
// game's clear colour is filled over the frame alone.
void BeginDrawing(Device* dev) {
  if (dev->drawing) return;
  dev->drawing = true;
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(dev->renderer, &width, &height);
  if (width != dev->backBuffer.width || height != dev->backBuffer.height) {
    ClearWindow(dev->renderer);
  }
}

void Execute(Device* dev, const DrawCommand& command, const char* text) {
  BeginDrawing(dev);
  switch (command.op) {
    case DrawOp::Clear:
      SetDrawColor(dev->renderer, command.color);
      SDL_SetRenderDrawBlendMode(dev->renderer, SDL_BLENDMODE_NONE);
      SDL_RenderFillRect(dev->renderer, nullptr);
      break;
    case DrawOp::Stretch: {
      // A picture set aside (back to its bytes) since its draw was recorded is made again.
      Surface* source = static_cast<Surface*>(const_cast<void*>(command.object));
      if (sdl::EnsurePictureTexture(source)) {
        SDL_RenderCopy(dev->renderer, source->texture, nullptr, nullptr);
      }
      break;
    }
    case DrawOp::Sprite:
      ExecuteSprite(dev, command);
      break;
    case DrawOp::Text:
      ExecuteText(dev, command, text);
      break;
    case DrawOp::Fill:
      ExecuteFill(dev, command);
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
  if (!dev || !source || target != &dev->backBuffer || !sdl::EnsurePictureTexture(source)) {
    return -1;
  }
  DrawCommand command{};
  command.op = DrawOp::Stretch;
  command.object = source;
  command.serial = source->serial;
  sdl::Submit(dev, command, nullptr, 0);
  return 0;
}

namespace {

// Where on the window, in its own pixels, a part of the frame is shown, with a pixel
// to spare on every side for the scaling's rounding.
SDL_Rect WindowArea(SDL_Renderer* renderer, const RECT& area) {
  int left = 0, top = 0, right = 0, bottom = 0, width = 0, height = 0;
  SDL_RenderLogicalToWindow(renderer, static_cast<float>(area.left), static_cast<float>(area.top),
                            &left, &top);
  SDL_RenderLogicalToWindow(renderer, static_cast<float>(area.right),
                            static_cast<float>(area.bottom), &right, &bottom);
  SDL_GetRendererOutputSize(renderer, &width, &height);
  left = std::max(left - 1, 0);
  top = std::max(top - 1, 0);
  right = std::min(right + 1, width);
  bottom = std::min(bottom + 1, height);
  return SDL_Rect{left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Whether the window shows the frame pixel for pixel. A scaled copy cut to a part of
// the frame may pick its source pixels a little differently from the whole copy.
bool ShownOneToOne(Device* dev) {
  int width = 0;
  int height = 0;
  return SDL_GetRendererOutputSize(dev->renderer, &width, &height) == 0 &&
         width == dev->backBuffer.width && height == dev->backBuffer.height;
}

// Draws the frame again inside the part that changed and shows only that part. Only a
// window whose pixels stay as drawn and that shows the frame unscaled can do it. False
// when the whole frame has to be drawn.
bool PresentChangedPart(Device* dev) {
  const RECT frame{0, 0, dev->backBuffer.width, dev->backBuffer.height};
  RECT changed{};
  if (!dev->keepsFrame || dev->drawing || !ShownOneToOne(dev) ||
      !ChangedArea(*dev->record, *dev->shown, frame, kLargestPartialChange, &changed)) {
    return false;
  }
  const SDL_Rect clip{changed.left, changed.top, changed.right - changed.left,
                      changed.bottom - changed.top};
  SDL_RenderSetClipRect(dev->renderer, &clip);
  dev->drawing = true;  // no clear of the whole window
  sdl::Replay(dev, *dev->record);
  SDL_RenderSetClipRect(dev->renderer, nullptr);
  SDL_RenderFlush(dev->renderer);
  const SDL_Rect shown = WindowArea(dev->renderer, changed);
  SDL_UpdateWindowSurfaceRects(dev->window->window, &shown, 1);
  ++dev->framesShownInPart;
  return true;
}

}  // namespace

// Without a graphics card showing a frame costs milliseconds of processor time, and
// most screens of the game stand still: a frame that draws exactly what the window
// already shows, with the window untouched since, is left as it is, and one in which
// only a few sprites or lines of text changed is drawn and shown there alone.
long Present(Device* dev) {
  if (!dev) return -1;
  const bool windowStale = sdl::TakeWindowStale();
  if (!windowStale && !SameFrame(*dev->record, *dev->shown) && PresentChangedPart(dev)) {
    dev->drawing = false;
    ++dev->framesShown;
    std::swap(dev->record, dev->shown);
  } else if (windowStale || !SameFrame(*dev->record, *dev->shown)) {
    sdl::Replay(dev, *dev->record);
    if (!dev->drawing) ClearWindow(dev->renderer);  // a frame of no draws is black
    SDL_RenderPresent(dev->renderer);
    dev->drawing = false;
    ++dev->framesShown;
    std::swap(dev->record, dev->shown);
  }
  ResetRecord(*dev->record);
  return 0;
}
