// JPEG through libjpeg-turbo. Its decoder goes on after a fault: it pads data that ends
// early with grey, reads past repeated scans and warns on corrupt data, all of which
// would show a wrong picture. Here every warning refuses the file. Once the decoder
// has read the header, the rest of the file's markers are walked to count its scans,
// so a file with more than any real picture's is refused before one is decoded.
// Arithmetic coding is refused too: its decoder fills missing data with zeros without
// a warning, so a file with no data at all would pass as a picture. (Lossless and
// hierarchical files the library refuses itself.)
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

// After the headers that declare size_t and FILE, which it needs.
// clang-format off
#include <jpeglib.h>
// clang-format on

#include "media/pictures/picture_decode.h"

namespace picture {

namespace {

constexpr int kRgbaBytes = 4;  // the decoder writes RGBA, or CMYK, four bytes a pixel
constexpr unsigned kFull = 255;
constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr uint8_t kFirstRestart = 0xD0;
constexpr uint8_t kLastRestart = 0xD7;

// Everything the decoder and its callbacks share; plain C data only, as the callbacks
// leave by longjmp.
struct Reader {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
};

Reader& ReaderOf(j_common_ptr common) { return *static_cast<Reader*>(common->client_data); }

[[noreturn]] void Refuse(j_common_ptr common) {
  Reader& reader = ReaderOf(common);
  (*common->err->format_message)(common, reader.message);
  std::longjmp(reader.escape, 1);
}

// Level -1 is a warning: corrupt data, data that ends early, an impossible scan order.
// Higher levels are trace messages.
void RefuseWarnings(j_common_ptr common, int level) {
  if (level < 0) Refuse(common);
}

void StopScansOverLimit(j_common_ptr common) {
  Reader& reader = ReaderOf(common);
  if (reader.info.input_scan_number > kMostScans) {
    std::snprintf(reader.message, sizeof reader.message, "holds more than %d scans", kMostScans);
    std::longjmp(reader.escape, 1);
  }
}

// The scans in the file from `at` (just after the first scan's header) on: one, and one
// more for each start-of-scan marker in what follows, up to the end of image. Entropy-
// coded data holds no marker but restarts (0xFF is stuffed as 0xFF 0x00); every other
// marker carries its length. More than `most` stops the count.
int CountScans(const uint8_t* at, const uint8_t* end, int most) {
  int scans = 1;
  while (scans <= most) {
    at = static_cast<const uint8_t*>(std::memchr(at, kMarker, static_cast<size_t>(end - at)));
    if (!at || end - at < 2) break;
    const uint8_t marker = at[1];
    if (marker == 0 || marker == kMarker || (marker >= kFirstRestart && marker <= kLastRestart)) {
      at += marker == kMarker ? 1 : 2;  // stuffed byte, fill byte or restart: no length
      continue;
    }
    if (marker == kEndOfImage || end - at < 4) break;
    if (marker == kStartOfScan) ++scans;
    at += 2 + (at[2] << 8 | at[3]);
    if (at > end) break;
  }
  return scans;
}

// Adobe's CMYK JPEGs (every one with the Adobe marker) store each ink inverted, which
// is the light it leaves; red is the light cyan and black leave, and so on.
void CmykToRgba(uint8_t* pixels, size_t count, bool inverted) {
  for (size_t i = 0; i < count; ++i, pixels += kRgbaBytes) {
    unsigned light[4];
    for (int c = 0; c < 4; ++c) light[c] = inverted ? pixels[c] : kFull - pixels[c];
    for (int c = 0; c < 3; ++c) pixels[c] = static_cast<uint8_t>(light[c] * light[3] / kFull);
    pixels[3] = kFull;
  }
}

// Picks the output for the file's colour space; false for one that is not drawn.
bool ChooseOutput(jpeg_decompress_struct* info) {
  switch (info->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      info->out_color_space = JCS_EXT_RGBA;
      return true;
    case JCS_CMYK:
    case JCS_YCCK:
      info->out_color_space = JCS_CMYK;
      return true;
    default:
      return false;
  }
}

}  // namespace

bool DecodeJpeg(const uint8_t* bytes, size_t size, Decoded* out) {
  Reader reader;
  jpeg_decompress_struct& info = reader.info;
  info.err = jpeg_std_error(&reader.errors);
  reader.errors.error_exit = Refuse;
  reader.errors.emit_message = RefuseWarnings;
  reader.progress.progress_monitor = StopScansOverLimit;
  reader.message[0] = '\0';
  info.client_data = &reader;
  if (setjmp(reader.escape)) {
    jpeg_destroy_decompress(&info);
    *out = Decoded{};
    out->error = std::string("JPEG ") + reader.message;
    return false;
  }
  jpeg_create_decompress(&info);
  info.mem->max_memory_to_use = kMostDecoderMemory;
  info.progress = &reader.progress;
  jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);

  const bool sized = SizeAllowed(info.image_width, info.image_height, &out->error);
  const uint8_t* const end = bytes + size;
  if (sized && info.arith_code) {
    out->error = "arithmetic coding, which is not decoded";
  } else if (sized && CountScans(info.src->next_input_byte, end, kMostScans) > kMostScans) {
    out->error = "holds more than " + std::to_string(kMostScans) + " scans";
  } else if (sized && !ChooseOutput(&info)) {
    out->error = "colours in a space that is not drawn";
  }
  if (!out->error.empty()) {
    jpeg_destroy_decompress(&info);
    out->error = "JPEG " + out->error;
    return false;
  }
  jpeg_start_decompress(&info);
  out->width = info.output_width;
  out->height = info.output_height;
  const size_t pitch = static_cast<size_t>(out->width) * kRgbaBytes;
  out->rgba.resize(pitch * out->height);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = out->rgba.data() + pitch * info.output_scanline;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
  }
  const bool whole = info.output_scanline == info.output_height;
  if (whole) jpeg_finish_decompress(&info);
  if (whole) out->used = size - info.src->bytes_in_buffer;
  if (whole && info.out_color_space == JCS_CMYK) {
    CmykToRgba(out->rgba.data(), static_cast<size_t>(out->width) * out->height,
               info.saw_Adobe_marker);
  }
  jpeg_destroy_decompress(&info);
  if (!whole) {
    *out = Decoded{};
    out->error = "JPEG data ends before its rows do";
  }
  return whole;
}

}  // namespace picture
