// PNG and JPEG through SDL_image, for builds without libjpeg-turbo and libpng (the
// Windows build, whose SDL_image decodes with stb_image). SDL_image gives no size
// before it decodes, so the size limits only refuse the result here; the guard that
// reads stb's own header parse first (stbi_info_from_memory) belongs in this file.
#ifdef _WIN32

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "media/pictures/picture_decode.h"

namespace picture {

namespace {

constexpr int kRgbaBytes = 4;

bool DecodeTyped(const uint8_t* bytes, size_t size, const char* type, Decoded* out) {
  SDL_Surface* raw = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes, static_cast<int>(size)), 1, type);
  if (!raw) {
    out->error = std::string(type) + " " + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    out->error = std::string(type) + " " + SDL_GetError();
    return false;
  }
  const bool sized = SizeAllowed(rgba->w, rgba->h, &out->error);
  if (sized) {
    out->width = rgba->w;
    out->height = rgba->h;
    const size_t pitch = static_cast<size_t>(rgba->w) * kRgbaBytes;
    out->rgba.resize(pitch * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
      std::memcpy(out->rgba.data() + pitch * y,
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  pitch);
    }
  }
  SDL_FreeSurface(rgba);
  return sized;
}

}  // namespace

bool DecodeJpeg(const uint8_t* bytes, size_t size, Decoded* out) {
  return DecodeTyped(bytes, size, "JPG", out);
}

bool DecodePng(const uint8_t* bytes, size_t size, Decoded* out) {
  return DecodeTyped(bytes, size, "PNG", out);
}

}  // namespace picture

#endif  // _WIN32
