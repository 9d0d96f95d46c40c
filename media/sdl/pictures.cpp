// Pictures from PNG and JPEG files: full-screen pictures (surfaces) copied whole onto
// the frame, and sprite sheets (textures) drawn by the sprite batch. Every file is
// decoded once at start-up as a check, on a worker thread where the game named it
// beforehand (preload_picture.h): reading its size keeps the outcome for the load that
// follows. A sheet keeps its pixels as its texture; a full-screen picture keeps its
// file's bytes and is decoded again into a texture when drawn.
//
#include "media/sdl/pictures.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "media/files/budget.h"
#include "media/media.h"
#include "media/pictures/picture_check.h"
#include "media/pictures/picture_decode.h"
#include "media/platform.h"
#include "media/sdl/objects.h"
#include "media/sdl/preload_picture.h"
#include "media/terminal.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kTransparentBlack = 0x00000000;
// Full-screen pictures held as textures: the current screen's and the two before it,
// so that going back and forth between two screens (pause, help) decodes nothing.
constexpr size_t kPicturesKeptAsTextures = 3;
constexpr int kRgbaBytes = 4;

// The outcome of the last size query, waiting for its load.
picture::CheckedPicture waiting;
std::string waitingPath;
size_t waitingBudget = 0;  // taken for the waiting picture; its load keeps it
std::string lastRefusal;   // why the last file that failed was refused
// Full-screen pictures with a texture made from their bytes, the one drawn last at the end.
std::vector<Surface*> picturesAsTextures;

// RGBA bytes become ARGB pixels, one uint32 each, in the same memory. Key 0 keys
// nothing; otherwise each pixel of exactly that colour becomes transparent black.
// `opaque` drops the file's own alpha, as a full-screen picture has none.
void ToKeyedArgb(uint8_t* rgba, size_t count, D3DCOLOR key, bool opaque) {
  for (size_t i = 0; i < count; ++i, rgba += kRgbaBytes) {
    uint32_t argb = static_cast<uint32_t>(rgba[3]) << 24 | static_cast<uint32_t>(rgba[0]) << 16 |
                    static_cast<uint32_t>(rgba[1]) << 8 | rgba[2];
    if (key != 0 && argb == key) {
      argb = kTransparentBlack;
    } else if (opaque) {
      argb |= kOpaque;
    }
    std::memcpy(rgba, &argb, sizeof argb);
  }
}

// A surface over pixels made ARGB and keyed in place, at exactly width x height: the
// pixels themselves (the surface borrows them), or a nearest-scaled copy. The caller
// frees it; null if it cannot be made.
SDL_Surface* KeyAndFit(uint8_t* rgba, uint32_t pictureWidth, uint32_t pictureHeight, D3DCOLOR key,
                       bool opaque, int width, int height) {
  ToKeyedArgb(rgba, static_cast<size_t>(pictureWidth) * pictureHeight, key, opaque);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
      rgba, static_cast<int>(pictureWidth), static_cast<int>(pictureHeight), 32,
      static_cast<int>(pictureWidth) * kRgbaBytes, SDL_PIXELFORMAT_ARGB8888);
  if (!picture) lastRefusal = SDL_GetError();
  if (!picture || (picture->w == width && picture->h == height)) return picture;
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

// The checked picture's pixels: its own when it kept them, else decoded again into
// this thread's buffer. Null when they cannot be had.
uint8_t* PixelsOf(picture::CheckedPicture& checked) {
  if (!checked.rgba.empty()) return checked.rgba.data();
  picture::Decoded* decoded = picture::DecodeInScratch(checked.bytes, &lastRefusal);
  return decoded ? decoded->rgba.data() : nullptr;
}

// The pixels of the picture checked last, if it was `path`, keyed and fitted; null on
// failure.
SDL_Surface* ReadyPixels(const char* path, D3DCOLOR key, bool opaque, int width, int height) {
  if (waitingPath != path) {
    waitingPath = path;
    waiting = picture::CheckPicture(path);
  }
  if (!waiting.decoded) {
    lastRefusal = waiting.error;
    return nullptr;
  }
  uint8_t* pixels = PixelsOf(waiting);
  if (!pixels) return nullptr;
  return KeyAndFit(pixels, waiting.width, waiting.height, key, opaque, width, height);
}

void ClearWaiting() {
  files::GiveBackToBudget(waitingBudget);
  waitingBudget = 0;
  waiting = picture::CheckedPicture{};
  waitingPath.clear();
}

// The waiting picture's budget, handed to the object its load made.
size_t TakeWaitingBudget() {
  const size_t taken = waitingBudget;
  waitingBudget = 0;
  return taken;
}

// Why a file was refused, for the player; the log keeps the loader's own line.
void SayRefusal(const std::string& path) {
  SayOnTerminal("Pinefall: " + path + " refused: " + lastRefusal + "\n");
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
    picture::Decoded* decoded =
        surface->packed.empty() ? nullptr : picture::DecodeInScratch(surface->packed, &lastRefusal);
    if (!decoded) return false;
    SDL_Surface* picture = KeyAndFit(decoded->rgba.data(), decoded->width, decoded->height,
                                     surface->key, true, surface->width, surface->height);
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
  ClearWaiting();
  lastRefusal.clear();
  if (!path || !info) return false;
  waitingPath = path;
  if (files::LoadsStopped()) {
    lastRefusal = "the game is quitting";
    ClearWaiting();
    return false;
  }
  if (!sdl::TakePreloadedPicture(waitingPath, &waiting)) {
    waiting = picture::CheckPicture(waitingPath);
  }
  const size_t decodedBytes = static_cast<size_t>(waiting.width) * waiting.height * kRgbaBytes;
  if (waiting.decoded && !files::TakeFromBudget(decodedBytes)) {
    waiting.decoded = false;
    waiting.error = "its " + std::to_string(decodedBytes) +
                    " decoded bytes would take the game over its budget of " +
                    std::to_string(files::kDecodedBudgetBytes);
  }
  if (!waiting.decoded) {
    lastRefusal = waiting.error;
    SayRefusal(waitingPath);
    ClearWaiting();
    return false;
  }
  waitingBudget = decodedBytes;
  info->width = static_cast<int>(waiting.width);
  info->height = static_cast<int>(waiting.height);
  return true;
}

Surface* CreateOffscreenPlainSurface(Device* dev, int width, int height) {
  if (!dev || width <= 0 || height <= 0) return nullptr;
  sdl::RetainDevice(dev);
  return new Surface{dev, nullptr, false, width, height, sdl::NextSerial(), nullptr};
}

// The picture was decoded as a check when its size was read; a picture of another
// size is fitted here as well. Only the file's bytes are kept: the texture is made
// from them when the picture is drawn.
bool LoadSurfaceFromFile(Surface* surface, const char* path, D3DCOLOR key) {
  if (!surface || !surface->dev || !path) return false;
  const bool fits = waitingPath == path && waiting.decoded &&
                    static_cast<int>(waiting.width) == surface->width &&
                    static_cast<int>(waiting.height) == surface->height;
  if (!fits) {
    SDL_Surface* picture = ReadyPixels(path, key, true, surface->width, surface->height);
    if (!picture) {
      ClearWaiting();
      return false;
    }
    SDL_FreeSurface(picture);
  }
  if (surface->texture) SetAside(surface);
  surface->target = false;
  surface->packed = std::move(waiting.bytes);
  surface->key = key;
  files::GiveBackToBudget(surface->budgeted);
  surface->budgeted = TakeWaitingBudget();
  surface->serial = sdl::NextSerial();
  ClearWaiting();
  return true;
}

void PreparePicture(Surface* surface) { sdl::EnsurePictureTexture(surface); }

Texture* CreateTextureFromFile(Device* dev, const char* path, const ImageInfo& info, D3DCOLOR key) {
  if (!dev || !path || info.width <= 0 || info.height <= 0) return nullptr;
  SDL_Surface* picture = ReadyPixels(path, key, false, info.width, info.height);
  SDL_Texture* texture = picture
                             ? SDL_CreateTexture(dev->renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STATIC, info.width, info.height)
                             : nullptr;
  if (texture && SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch) != 0) {
    SDL_DestroyTexture(texture);
    texture = nullptr;
  }
  if (picture) SDL_FreeSurface(picture);
  const size_t budgeted = texture ? TakeWaitingBudget() : 0;
  ClearWaiting();  // its pixels are keyed now: a second load reads the file again
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  sdl::RetainDevice(dev);
  return new Texture{dev, texture, info.width, info.height, sdl::NextSerial(), budgeted};
}

}  // namespace platform

// The back buffer belongs to its device and is never released on its own.
void Release(Surface* object) {
  if (!object || !object->dev) return;
  if (object->dcFont) platform::SurfaceReleaseDC(object);
  ForgetObject(*object->dev->record, object);
  ForgetPictureTexture(object);
  if (object->texture) SDL_DestroyTexture(object->texture);
  files::GiveBackToBudget(object->budgeted);
  sdl::ReleaseDevice(object->dev);
  delete object;
}

void Release(Texture* object) {
  if (!object) return;
  ForgetObject(*object->dev->record, object);
  SDL_DestroyTexture(object->texture);
  files::GiveBackToBudget(object->budgeted);
  sdl::ReleaseDevice(object->dev);
  delete object;
}
