// Pictures from PNG and JPEG files: full-screen pictures (surfaces) copied whole onto
// the frame, and sprite sheets (textures) drawn by the sprite batch. Every file is
// decoded once: reading its size keeps the pixels for the load that follows.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "media/media.h"
#include "media/platform.h"
#include "media/sdl/objects.h"

namespace {

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kTransparentBlack = 0x00000000;
constexpr Sint64 kLargestFile = 64 * 1024 * 1024;  // far beyond any picture of the game
constexpr uint8_t kMarkerByte = 0xFF;              // JPEG markers: 0xFF and a code
constexpr uint8_t kStartOfImage = 0xD8;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint32_t kLargestSide = 8192;  // px; the game's pictures are at most 1024 wide
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kPngSizeAt = 16;  // width and height, big-endian, in the IHDR chunk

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

bool HasMarker(const std::vector<uint8_t>& bytes, size_t at, uint8_t marker) {
  return bytes[at] == kMarkerByte && bytes[at + 1] == marker;
}

// The JPEG decoder pads a file cut short with grey and calls it a picture. A whole
// file ends its last scan with the end-of-image marker, which cannot occur inside
// scan data, so a cut file is one with no end marker after its last scan header.
bool IsCutShortJpeg(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 2 || !HasMarker(bytes, 0, kStartOfImage)) return false;
  size_t lastScan = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (HasMarker(bytes, i, kStartOfScan)) lastScan = i;
  }
  for (size_t i = lastScan; i + 1 < bytes.size(); ++i) {
    if (HasMarker(bytes, i, kEndOfImage)) return false;
  }
  return true;
}

uint32_t BigEndian16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) << 8 | bytes[at + 1];
}

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return BigEndian16(bytes, at) << 16 | BigEndian16(bytes, at + 2);
}

bool IsPng(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= kPngSizeAt + 8 &&
         std::equal(std::begin(kPngSignature), std::end(kPngSignature), bytes.begin());
}

// The size a JPEG declares in its frame header, found by walking its segments.
bool JpegSize(const std::vector<uint8_t>& bytes, uint32_t* width, uint32_t* height) {
  size_t at = 2;  // past the start-of-image marker
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != kMarkerByte) return false;
    const uint8_t marker = bytes[at + 1];
    if (marker == kMarkerByte) {  // fill byte
      ++at;
      continue;
    }
    // Start-of-frame markers C0-CF, except C4 (tables), C8 (reserved), CC (coding).
    const bool startOfFrame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (startOfFrame) {
      if (at + 9 > bytes.size()) return false;
      *height = BigEndian16(bytes, at + 5);
      *width = BigEndian16(bytes, at + 7);
      return true;
    }
    at += 2 + BigEndian16(bytes, at + 2);
  }
  return false;
}

// Only the two kinds of picture the game ships are decoded, and only at a sane size:
// SDL_image would otherwise try any format it knows, and a picture that declares an
// enormous size takes gigabytes and minutes before it fails.
const char* PictureType(const std::vector<uint8_t>& bytes) {
  uint32_t width = 0;
  uint32_t height = 0;
  const char* type = nullptr;
  if (IsPng(bytes)) {
    width = BigEndian32(bytes, kPngSizeAt);
    height = BigEndian32(bytes, kPngSizeAt + 4);
    type = "PNG";
  } else if (bytes.size() >= 2 && HasMarker(bytes, 0, kStartOfImage) &&
             JpegSize(bytes, &width, &height)) {
    type = "JPG";
  }
  if (!type || width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) {
    return nullptr;
  }
  return type;
}

// ARGB pixels, one uint32 each, or null when the file is missing, unreadable,
// corrupt, cut short, not a PNG or JPEG, or declares an enormous size.
SDL_Surface* Decode(const char* path) {
  const std::vector<uint8_t> bytes = ReadFile(path);
  if (bytes.empty() || IsCutShortJpeg(bytes)) return nullptr;
  const char* type = PictureType(bytes);
  if (!type) return nullptr;
  SDL_Surface* raw =
      IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, type);
  if (!raw) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(raw);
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

namespace platform {

bool GetImageInfoFromFile(const char* path, ImageInfo* info) {
  waiting.Clear();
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
  SDL_Texture* texture = SDL_CreateTexture(dev->renderer, SDL_PIXELFORMAT_ARGB8888,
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
