// PNG through libpng: its own header read gives the size, which its user limits and
// ours check before any row is read; every form of PNG comes out as RGBA, 8 bits a
// channel. A file whose image data ends before its rows, or that ends before its end
// chunk, is refused.
#ifndef _WIN32

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "media/pictures/picture_decode.h"

namespace picture {

namespace {

constexpr int kRgbaBytes = 4;
constexpr size_t kMessageSize = 200;

// What the callbacks share; plain C data only, as they leave by longjmp.
struct Reader {
  const uint8_t* bytes;
  size_t size;
  size_t at;
  std::jmp_buf escape;
  char message[kMessageSize];
};

[[noreturn]] void Refuse(png_structp png, png_const_charp message) {
  Reader& reader = *static_cast<Reader*>(png_get_error_ptr(png));
  std::strncpy(reader.message, message, kMessageSize - 1);
  reader.message[kMessageSize - 1] = '\0';
  std::longjmp(reader.escape, 1);
}

// libpng warns of harmless things (an unknown ancillary chunk); real faults are errors.
void IgnoreWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep data, size_t length) {
  Reader& reader = *static_cast<Reader*>(png_get_io_ptr(png));
  if (length > reader.size - reader.at) Refuse(png, "data ends before the picture does");
  std::memcpy(data, reader.bytes + reader.at, length);
  reader.at += length;
}

// The size check, its message kept in the reader; no C++ object may be alive at a
// longjmp.
bool SizeFits(png_structp png, png_infop header, Reader* reader) {
  std::string error;
  if (SizeAllowed(png_get_image_width(png, header), png_get_image_height(png, header), &error)) {
    return true;
  }
  std::strncpy(reader->message, error.c_str(), kMessageSize - 1);
  reader->message[kMessageSize - 1] = '\0';
  return false;
}

// Palette, grey, 16-bit and alpha-less forms, all as RGBA with 8 bits a channel.
void AskForRgba(png_structp png, png_infop header) {
  const png_byte colour = png_get_color_type(png, header);
  png_set_expand(png);
  png_set_strip_16(png);
  if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, header, PNG_INFO_tRNS)) {
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, header);
}

}  // namespace

bool DecodePng(const uint8_t* bytes, size_t size, Decoded* out) {
  Reader reader{bytes, size, 0, {}, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, Refuse, IgnoreWarning);
  if (!png) {
    out->error = "PNG decoder could not start";
    return false;
  }
  png_infop header = png_create_info_struct(png);
  png_bytep* volatile rows = nullptr;  // freed on every way out
  if (setjmp(reader.escape)) {
    png_free(png, rows);
    png_destroy_read_struct(&png, &header, nullptr);
    *out = Decoded{};
    out->error = std::string("PNG ") + reader.message;
    return false;
  }
  if (!header) Refuse(png, "decoder could not start");
  png_set_read_fn(png, &reader, ReadBytes);
  png_set_user_limits(png, kLargestSide, kLargestSide);
  png_read_info(png, header);
  if (!SizeFits(png, header, &reader)) std::longjmp(reader.escape, 1);
  AskForRgba(png, header);
  out->width = png_get_image_width(png, header);
  out->height = png_get_image_height(png, header);
  const size_t pitch = static_cast<size_t>(out->width) * kRgbaBytes;
  if (png_get_rowbytes(png, header) != pitch) Refuse(png, "rows of an unexpected size");
  out->rgba.resize(pitch * out->height);
  png_bytep* const rowList =
      static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * out->height));
  rows = rowList;
  for (uint32_t y = 0; y < out->height; ++y) rowList[y] = out->rgba.data() + pitch * y;
  png_read_image(png, rowList);
  png_read_end(png, nullptr);
  png_free(png, rows);
  png_destroy_read_struct(&png, &header, nullptr);
  return true;
}

}  // namespace picture

#endif  // _WIN32
