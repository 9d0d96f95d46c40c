// Pictures from PNG and JPEG files: full-screen pictures (surfaces) copied whole onto
// the frame, and sprite sheets (textures) drawn by the sprite batch. Every file is
// decoded once at start-up (picture_decode.h): reading its size keeps the pixels for
// the load that follows. A sheet keeps them as its texture; a full-screen picture keeps
// its file's bytes and is decoded again into a texture when drawn.
#include "media/sdl/pictures.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "media/media.h"
#include "media/platform.h"
#include "media/sdl/objects.h"
#include "media/sdl/picture_decode.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kTransparentBlack = 0x00000000;
constexpr Sint64 kLargestFile = 64 * 1024 * 1024;  // far beyond any picture of the game
// Full-screen pictures held as textures: the current screen's and the two before it,
// so that going back and forth between two screens (pause, help) decodes nothing.
constexpr size_t kPicturesKeptAsTextures = 3;

// The picture decoded by the last size query, waiting for its load.
struct DecodedPicture {
  std::string path;
  SDL_Surface* pixels = nullptr;
  std::vector<uint8_t> bytes;  // the file's
  void Clear() {
    if (pixels) SDL_FreeSurface(pixels);
    pixels = nullptr;
    path.clear();
    std::vector<uint8_t>().swap(bytes);
  }
  ~DecodedPicture() { Clear(); }
};
DecodedPicture waiting;
std::string lastRefusal;  // why the last file that failed was refused
// Full-screen pictures with a texture made from their bytes, the one drawn last at the end.
std::vector<Surface*> picturesAsTextures;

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

// ARGB pixels, one uint32 each, or null (the reason in lastRefusal) when the bytes are
// none, not a PNG or JPEG, or refused by the decoder's checks.
SDL_Surface* Decode(const std::vector<uint8_t>& bytes) {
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

// The caller owns the result. The file's bytes go to `bytes` when it is not null.
SDL_Surface* TakePicture(const char* path, std::vector<uint8_t>* bytes = nullptr) {
  if (waiting.pixels && waiting.path == path) {
    SDL_Surface* pixels = waiting.pixels;
    waiting.pixels = nullptr;
    if (bytes) *bytes = std::move(waiting.bytes);
    waiting.Clear();
    return pixels;
  }
  std::vector<uint8_t> read = ReadFile(path);
  SDL_Surface* pixels = Decode(read);
  if (bytes) *bytes = std::move(read);
  return pixels;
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

// Decoded pixels keyed and fitted, ready to upload (they replace `picture`); null on
// failure.
SDL_Surface* KeyAndFit(SDL_Surface* picture, D3DCOLOR key, bool opaque, int width, int height) {
  if (!picture) return nullptr;
  ApplyColourKey(picture, key, opaque);
  return FitPicture(picture, width, height);
}

// The decoded, keyed and fitted pixels of a file, ready to upload; null on failure.
SDL_Surface* ReadyPixels(const char* path, D3DCOLOR key, bool opaque, int width, int height) {
  return KeyAndFit(TakePicture(path), key, opaque, width, height);
}

// A plain texture of the picture's pixels; only text written into it ever makes it a
// render target.
SDL_Texture* MakePictureTexture(Device* dev, SDL_Surface* picture) {
  SDL_Texture* texture = SDL_CreateTexture(dev->renderer, sdl::PictureFormat(dev),
                                           SDL_TEXTUREACCESS_STATIC, picture->w, picture->h);
  if (texture && SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch) != 0) {
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  if (texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  }
  return texture;
}

void ForgetPictureTexture(Surface* surface) {
  picturesAsTextures.erase(
      std::remove(picturesAsTextures.begin(), picturesAsTextures.end(), surface),
      picturesAsTextures.end());
}

// Back to bytes alone; it is made again when next drawn.
void SetAside(Surface* surface) {
  ForgetPictureTexture(surface);
  SDL_DestroyTexture(surface->texture);
  surface->texture = nullptr;
}

}  // namespace

namespace sdl {

const std::string& LastPictureRefusal() { return lastRefusal; }

bool EnsurePictureTexture(Surface* surface) {
  if (!surface || !surface->dev) return false;
  if (!surface->texture) {
    if (surface->packed.empty()) return false;
    SDL_Surface* picture =
        KeyAndFit(Decode(surface->packed), surface->key, true, surface->width, surface->height);
    if (!picture) return false;
    surface->texture = MakePictureTexture(surface->dev, picture);
    SDL_FreeSurface(picture);
    if (!surface->texture) return false;
  }
  if (surface->target) return true;  // holds text: never set aside
  ForgetPictureTexture(surface);
  picturesAsTextures.push_back(surface);
  if (picturesAsTextures.size() > kPicturesKeptAsTextures) SetAside(picturesAsTextures.front());
  return true;
}

void KeepPictureTexture(Surface* surface) {
  ForgetPictureTexture(surface);
  std::vector<uint8_t>().swap(surface->packed);
}

}  // namespace sdl

namespace platform {

bool GetImageInfoFromFile(const char* path, ImageInfo* info) {
  waiting.Clear();
  lastRefusal.clear();
  if (!path || !info) return false;
  std::vector<uint8_t> bytes = ReadFile(path);
  SDL_Surface* pixels = Decode(bytes);
  if (!pixels) return false;
  info->width = pixels->w;
  info->height = pixels->h;
  waiting.path = path;
  waiting.pixels = pixels;
  waiting.bytes = std::move(bytes);
  return true;
}

Surface* CreateOffscreenPlainSurface(Device* dev, int width, int height) {
  if (!dev || width <= 0 || height <= 0) return nullptr;
  sdl::RetainDevice(dev);
  return new Surface{dev, nullptr, false, width, height, sdl::NextSerial(), nullptr};
}

// The picture is decoded, keyed and fitted here as a check, then only the file's bytes
// are kept: the texture is made from them when the picture is drawn.
bool LoadSurfaceFromFile(Surface* surface, const char* path, D3DCOLOR key) {
  if (!surface || !surface->dev || !path) return false;
  std::vector<uint8_t> bytes;
  SDL_Surface* picture =
      KeyAndFit(TakePicture(path, &bytes), key, true, surface->width, surface->height);
  if (!picture) return false;
  SDL_FreeSurface(picture);
  if (surface->texture) SetAside(surface);
  surface->target = false;
  surface->packed = std::move(bytes);
  surface->key = key;
  surface->serial = sdl::NextSerial();
  return true;
}

void PreparePicture(Surface* surface) { sdl::EnsurePictureTexture(surface); }

Texture* CreateTextureFromFile(Device* dev, const char* path, const ImageInfo& info, D3DCOLOR key) {
  if (!dev || !path || info.width <= 0 || info.height <= 0) return nullptr;
  SDL_Surface* picture = ReadyPixels(path, key, false, info.width, info.height);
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
  ForgetPictureTexture(object);
  if (object->texture) SDL_DestroyTexture(object->texture);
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
