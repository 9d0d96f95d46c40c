// Pictures from PNG and JPEG files: full-screen pictures (surfaces) copied whole onto
// the frame, and sprite sheets (textures) drawn by the sprite batch. Every file is
// decoded once (picture_decode.h): reading its size keeps the pixels for the load
// that follows.
#include "media/sdl/pictures.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "media/media.h"
#include "media/platform.h"
#include "media/sdl/objects.h"
#include "media/sdl/picture_decode.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kTransparentBlack = 0x00000000;
constexpr Sint64 kLargestFile = 64 * 1024 * 1024;  // far beyond any picture of the game

// The picture decoded by the last size query, waiting for its load.
struct DecodedPicture {
  std::string path;
  SDL_Surface* pixels = nullptr;
  void Clear() {
    if (pixels) SDL_FreeSurface(pixels);
    pixels = nullptr;
    path.clear();
  }
  ~DecodedPicture() { Clear(); }
};
DecodedPicture waiting;
std::string lastRefusal;  // why the last file that failed was refused

// The whole file, or empty when it cannot be read.
std::vector<uint8_t> ReadFile(const char* path) {
  std::vector<uint8_t> bytes;
  SDL_RWops* file = SDL_RWFromFile(path, "rb");
  if (!file) return bytes;
  const Sint64 size = SDL_RWsize(file);
  if (size > 0 && size <= kLargestFile) {
    bytes.resize(static_cast<size_t>(size));
    if (SDL_RWread(file, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
  }
  SDL_RWclose(file);
  return bytes;
}

// ARGB pixels, one uint32 each, or null (the reason in lastRefusal) when the file is
// missing, unreadable, not a PNG or JPEG, or refused by the decoder's checks.
SDL_Surface* Decode(const char* path) {
  const std::vector<uint8_t> bytes = ReadFile(path);
  if (bytes.empty()) {
    lastRefusal = "cannot be read, or is empty or over " + std::to_string(kLargestFile) + " bytes";
    return nullptr;
  }
  picture::Decoded decoded;
  if (!picture::Decode(bytes.data(), bytes.size(), &decoded)) {
    lastRefusal = decoded.error;
    return nullptr;
  }
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(
      decoded.rgba.data(), static_cast<int>(decoded.width), static_cast<int>(decoded.height), 32,
      static_cast<int>(decoded.width * 4), SDL_PIXELFORMAT_RGBA32);
  if (!rgba) {
    lastRefusal = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rgba);
  if (!argb) lastRefusal = SDL_GetError();
  return argb;
}

// The caller owns the result.
SDL_Surface* TakePicture(const char* path) {
  if (waiting.pixels && waiting.path == path) {
    SDL_Surface* pixels = waiting.pixels;
    waiting.pixels = nullptr;
    waiting.path.clear();
    return pixels;
  }
  return Decode(path);
}

// Key 0 keys nothing; otherwise each pixel of exactly that colour becomes transparent
// black. `opaque` drops the file's own alpha, as a full-screen picture has none.
void ApplyColourKey(SDL_Surface* picture, D3DCOLOR key, bool opaque) {
  for (int y = 0; y < picture->h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(picture->pixels) +
                                                static_cast<size_t>(y) * picture->pitch);
    for (int x = 0; x < picture->w; ++x) {
      if (key != 0 && row[x] == key) {
        row[x] = kTransparentBlack;
      } else if (opaque) {
        row[x] |= kOpaque;
      }
    }
  }
}

// The picture at exactly width x height: itself, or a nearest-scaled copy of it (which
// replaces it). Null if the copy cannot be made.
SDL_Surface* FitPicture(SDL_Surface* picture, int width, int height) {
  if (picture->w == width && picture->h == height) return picture;
  SDL_Surface* fitted =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (fitted) {
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (SDL_BlitScaled(picture, nullptr, fitted, nullptr) != 0) {
      SDL_FreeSurface(fitted);
      fitted = nullptr;
    }
  }
  SDL_FreeSurface(picture);
  return fitted;
}

// The decoded, keyed and fitted pixels of a file, ready to upload; null on failure.
SDL_Surface* PreparePicture(const char* path, D3DCOLOR key, bool opaque, int width, int height) {
  SDL_Surface* picture = TakePicture(path);
  if (!picture) return nullptr;
  ApplyColourKey(picture, key, opaque);
  return FitPicture(picture, width, height);
}

}  // namespace

namespace sdl {

const std::string& LastPictureRefusal() { return lastRefusal; }

}  // namespace sdl

namespace platform {

bool GetImageInfoFromFile(const char* path, ImageInfo* info) {
  waiting.Clear();
  lastRefusal.clear();
  if (!path || !info) return false;
  SDL_Surface* pixels = Decode(path);
  if (!pixels) return false;
  info->width = pixels->w;
  info->height = pixels->h;
  waiting.path = path;
  waiting.pixels = pixels;
  return true;
}

Surface* CreateOffscreenPlainSurface(Device* dev, int width, int height) {
  if (!dev || width <= 0 || height <= 0) return nullptr;
  // A plain texture: the picture is uploaded once, and only text written into it
  // ever makes it a render target.
  SDL_Texture* texture = SDL_CreateTexture(dev->renderer, sdl::PictureFormat(dev),
                                           SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  sdl::RetainDevice(dev);
  return new Surface{dev, texture, false, width, height, sdl::NextSerial(), nullptr};
}

bool LoadSurfaceFromFile(Surface* surface, const char* path, D3DCOLOR key) {
  if (!surface || !surface->dev || !path) return false;
  SDL_Surface* picture = PreparePicture(path, key, true, surface->width, surface->height);
  if (!picture) return false;
  const bool loaded =
      SDL_UpdateTexture(surface->texture, nullptr, picture->pixels, picture->pitch) == 0;
  SDL_FreeSurface(picture);
  surface->serial = sdl::NextSerial();
  return loaded;
}

Texture* CreateTextureFromFile(Device* dev, const char* path, const ImageInfo& info, D3DCOLOR key) {
  if (!dev || !path || info.width <= 0 || info.height <= 0) return nullptr;
  SDL_Surface* picture = PreparePicture(path, key, false, info.width, info.height);
  if (!picture) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(dev->renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, info.width, info.height);
  if (texture && SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  SDL_FreeSurface(picture);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  sdl::RetainDevice(dev);
  return new Texture{dev, texture, info.width, info.height, sdl::NextSerial()};
}

}  // namespace platform

// The back buffer belongs to its device and is never released on its own.
void Release(Surface* object) {
  if (!object || !object->dev) return;
  if (object->dcFont) platform::SurfaceReleaseDC(object);
  ForgetObject(*object->dev->record, object);
  SDL_DestroyTexture(object->texture);
  sdl::ReleaseDevice(object->dev);
  delete object;
}

void Release(Texture* object) {
  if (!object) return;
  ForgetObject(*object->dev->record, object);
  SDL_DestroyTexture(object->texture);
  sdl::ReleaseDevice(object->dev);
  delete object;
}
