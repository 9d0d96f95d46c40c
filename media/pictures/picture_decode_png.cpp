// PNG through libpng's progressive reader: its own header read gives the size, which
// its user limits and ours check before any row is read; every form of PNG comes out
// as RGBA, 8 bits a channel. The progressive reader stops inflating one row past the
// last (its sequential reader inflates every byte the stream holds after the rows,
// gigabytes from a megabyte of zeros), and that warning refuses the file here. A file
// whose image data ends before its rows, or that ends before its end chunk, is
// refused. Text and colour-profile chunks are compressed too: libpng skips every
// ancillary chunk but transparency unread (libpng's own list), and their total is capped before
// libpng sees the file.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "media/pictures/picture_decode.h"

namespace picture {

namespace {

constexpr int kRgbaBytes = 4;
constexpr size_t kMessageSize = 200;
constexpr size_t kSignatureBytes = 8;
constexpr size_t kChunkFrameBytes = 12;  // length, type, then the CRC after the data
constexpr uint8_t kAncillaryBit = 0x20;  // set in a chunk type's first letter
// Where each of the seven interlace passes starts, in rows and in columns.
constexpr uint32_t kPassFirstRow[] = {0, 0, 4, 0, 2, 0, 1};
constexpr uint32_t kPassFirstColumn[] = {0, 4, 0, 2, 0, 1, 0};
constexpr int kPasses = 7;

// What the callbacks share; plain C data only, as they leave by longjmp.
struct Reader {
  Decoded* out;
  png_bytep* rows;
  int lastPass;
  bool rowsDone;
  bool ended;
  std::jmp_buf escape;
  char message[kMessageSize];
};

Reader& ReaderOf(png_structp png) { return *static_cast<Reader*>(png_get_error_ptr(png)); }

void Keep(Reader* reader, const char* message) {
  std::strncpy(reader->message, message, kMessageSize - 1);
  reader->message[kMessageSize - 1] = '\0';
}

[[noreturn]] void Refuse(png_structp png, png_const_charp message) {
  Reader& reader = ReaderOf(png);
  Keep(&reader, message);
  std::longjmp(reader.escape, 1);
}

// libpng warns of harmless things (an unknown chunk skipped) and of image data left
// once the last row is whole, which is a damaged or a crafted file.
void RefuseExtraData(png_structp png, png_const_charp message) {
  if (std::strstr(message, "Too much") || std::strstr(message, "Extra compressed") ||
      std::strstr(message, "IDAT")) {
    Refuse(png, message);
  }
}

// The last pass that holds pixels: the only one of a plain file, else the last of the
// seven that a picture this small has rows and columns in.
int LastPass(png_structp png, png_infop header, uint32_t width, uint32_t height) {
  if (png_get_interlace_type(png, header) == PNG_INTERLACE_NONE) return 0;
  int last = 0;
  for (int pass = 0; pass < kPasses; ++pass) {
    if (width > kPassFirstColumn[pass] && height > kPassFirstRow[pass]) last = pass;
  }
  return last;
}

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The bytes up to and with the end chunk, walked chunk by chunk; 0 (the reason in
// `error`) when a chunk runs past the file or the ancillary chunks hold over the cap.
// Only lengths are read here; the size and every check of content are libpng's.
size_t BytesThroughEnd(const uint8_t* bytes, size_t size, std::string* error) {
  size_t at = kSignatureBytes;
  uint64_t ancillary = 0;
  while (size - at >= kChunkFrameBytes) {
    const uint32_t length = Read32(bytes + at);
    const uint8_t* type = bytes + at + 4;
    if (length > size - at - kChunkFrameBytes) break;
    at += kChunkFrameBytes + length;
    if (type[0] & kAncillaryBit) ancillary += length;
    if (ancillary > kMostAncillaryBytes) {
      *error = "holds over " + std::to_string(kMostAncillaryBytes) + " bytes besides its image";
      return 0;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return at;
  }
  *error = "data ends before the picture does";
  return 0;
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

// The size check, its message kept in the reader; no C++ object may be alive at a
// longjmp.
bool SizeFits(png_structp png, png_infop header, Reader* reader) {
  std::string error;
  if (SizeAllowed(png_get_image_width(png, header), png_get_image_height(png, header), &error)) {
    return true;
  }
  Keep(reader, error.c_str());
  return false;
}

// The header is read: the size is checked and the pixel buffer made, before any row.
void HeaderRead(png_structp png, png_infop header) {
  Reader& reader = ReaderOf(png);
  if (!SizeFits(png, header, &reader)) std::longjmp(reader.escape, 1);
  AskForRgba(png, header);
  Decoded& out = *reader.out;
  out.width = png_get_image_width(png, header);
  out.height = png_get_image_height(png, header);
  const size_t pitch = static_cast<size_t>(out.width) * kRgbaBytes;
  if (png_get_rowbytes(png, header) != pitch) Refuse(png, "rows of an unexpected size");
  out.rgba.assign(pitch * out.height, 0);
  reader.rows = static_cast<png_bytep*>(png_malloc(png, sizeof(png_bytep) * out.height));
  for (uint32_t y = 0; y < out.height; ++y) reader.rows[y] = out.rgba.data() + pitch * y;
  reader.lastPass = LastPass(png, header, out.width, out.height);
}

// Each row of each pass as it is inflated; interlaced passes fill in the rows between.
void RowRead(png_structp png, png_bytep row, png_uint_32 number, int pass) {
  Reader& reader = ReaderOf(png);
  if (number >= reader.out->height) return;
  if (row) png_progressive_combine_row(png, reader.rows[number], row);
  if (number + 1 == reader.out->height && pass >= reader.lastPass) reader.rowsDone = true;
}

void EndRead(png_structp png, png_infop) { ReaderOf(png).ended = true; }

}  // namespace

namespace {

// The file up to its end chunk, decoded; the longjmp target lives here alone.
bool DecodeThroughEnd(const uint8_t* bytes, size_t used, Decoded* out) {
  Reader reader{out, nullptr, 0, false, false, {}, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reader, Refuse, RefuseExtraData);
  if (!png) {
    out->error = "PNG decoder could not start";
    return false;
  }
  png_infop header = png_create_info_struct(png);
  if (setjmp(reader.escape)) {
    png_free(png, reader.rows);
    png_destroy_read_struct(&png, &header, nullptr);
    *out = Decoded{};
    out->error = std::string("PNG ") + reader.message;
    return false;
  }
  if (!header) Refuse(png, "decoder could not start");
  png_set_chunk_malloc_max(png, kMostAncillaryBytes);
  // Every ancillary chunk but transparency is skipped unread: none of them changes the
  // pixels drawn, and text and profiles would be inflated.
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_progressive_read_fn(png, &reader, HeaderRead, RowRead, EndRead);
  png_process_data(png, header, const_cast<png_bytep>(bytes), used);
  if (!reader.rowsDone) Refuse(png, "Not enough image data");
  if (!reader.ended) Refuse(png, "data ends before the picture does");
  png_free(png, reader.rows);
  png_destroy_read_struct(&png, &header, nullptr);
  out->used = used;
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* bytes, size_t size, Decoded* out) {
  std::string walked;
  const size_t used = BytesThroughEnd(bytes, size, &walked);
  if (used == 0) {
    out->error = "PNG " + walked;
    return false;
  }
  return DecodeThroughEnd(bytes, used, out);
}

}  // namespace picture
