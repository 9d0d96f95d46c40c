// The crafted pictures: encoded by libjpeg and libpng in memory, then edited at the
// level of their segments and chunks.
#include "tests/media/crafted_pictures.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace crafted {

namespace {

constexpr uint8_t kMarker = 0xFF;
constexpr uint8_t kStartOfFrame = 0xC0;  // baseline
constexpr uint8_t kStartOfScan = 0xDA;
constexpr uint8_t kEndOfImage = 0xD9;
constexpr int kNoiseSide = 64;
constexpr int kDecoyWidth = 1024;
constexpr int kDecoyHeight = 768;
constexpr int kMostRefinedBit = 10;  // the encoder's limit for 8-bit samples
constexpr int kAcCoefficients = 63;
// A fixed seed keeps the noise, and so each picture built from it, the same on every run.
constexpr unsigned kNoiseSeed = 18;

using Sample = std::function<uint8_t(int x, int y, int channel)>;

// The encoder asks for samples row by row, then by column, then by channel, which matters to a
// sampler that keeps state, such as Noise. `components` has to agree with what `input` implies: 1
// for grey, 3 for RGB, 4 for CMYK.
struct JpegRecipe {
  int width;
  int height;
  int components;
  J_COLOR_SPACE input;
  std::vector<jpeg_scan_info> scans;  // empty: the encoder's own (baseline)
  Sample sample;
  bool arithmetic = false;
};

// Runs libjpeg over samples computed on the fly and returns the whole file as bytes. The standard
// error manager exits the process on a fatal error, so a recipe the encoder refuses ends the test
// program instead of returning an empty string.
std::string EncodeJpeg(const JpegRecipe& recipe) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Starting from a null buffer makes libjpeg allocate and grow the memory itself. Pointer and
  // size are final only after jpeg_finish_compress, and the buffer is the caller's to free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = recipe.width;
  info.image_height = recipe.height;
  info.input_components = recipe.components;
  info.in_color_space = recipe.input;
  // The defaults depend on the input colour space, so that is set first. They also reset the scan
  // script and the coding method, so the recipe's own choices have to follow.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  info.arith_code = recipe.arithmetic ? TRUE : FALSE;
  if (!recipe.scans.empty()) {
    // libjpeg keeps this pointer and does not copy the script, so the recipe must outlive the
    // compression. A script whose scans split the coefficients makes the file progressive.
    info.scan_info = recipe.scans.data();
    info.num_scans = static_cast<int>(recipe.scans.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row(static_cast<size_t>(recipe.width) * recipe.components);
  for (int y = 0; y < recipe.height; ++y) {
    for (int x = 0; x < recipe.width; ++x) {
      for (int c = 0; c < recipe.components; ++c) {
        row[static_cast<size_t>(x) * recipe.components + c] = recipe.sample(x, y, c);
      }
    }
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::string bytes(reinterpret_cast<const char*>(buffer), size);
  std::free(buffer);
  return bytes;
}

// Ignores the coordinates and gives the next random byte on each call. The generator sits behind a
// shared pointer so that copies of the sampler go on with one sequence, while each new Noise()
// starts again from the seed.
Sample Noise() {
  auto random = std::make_shared<std::minstd_rand>(kNoiseSeed);
  return [random](int, int, int) { return static_cast<uint8_t>((*random)() & 0xFF); };
}

// A plain char may be signed: without this cast 0xFF could read as -1 and spoil both the marker
// comparisons and the shifts.
uint8_t Byte(const std::string& bytes, size_t at) { return static_cast<uint8_t>(bytes[at]); }

size_t BigEndian16(const std::string& bytes, size_t at) {
  return static_cast<size_t>(Byte(bytes, at)) << 8 | Byte(bytes, at + 1);
}

// Overwrites two bytes in place and keeps only the low 16 bits of the value; the string must
// already reach past `at + 1`.
void PutBigEndian16(std::string* bytes, size_t at, uint32_t value) {
  (*bytes)[at] = static_cast<char>(value >> 8);
  (*bytes)[at + 1] = static_cast<char>(value);
}

// Where the segment with this marker starts, walking the segments before the first scan
// (the encoder writes nothing unusual there).
size_t FindSegment(const std::string& jpeg, uint8_t marker) {
  // The start-of-image marker is two bytes with no length, so the first segment begins right
  // behind it.
  size_t at = 2;
  while (at + 4 <= jpeg.size() && Byte(jpeg, at) == kMarker) {
    if (Byte(jpeg, at + 1) == marker) return at;
    if (Byte(jpeg, at + 1) == kStartOfScan) break;
    // A segment's length counts its own two bytes but not the marker's. A grey frame header has
    // length 11, so the next segment starts 13 bytes on.
    at += 2 + BigEndian16(jpeg, at + 2);
  }
  std::abort();  // the encoder always writes a frame header and a scan
}

// Changes only what the header claims; the coded data still holds the original pixels. Behind the
// marker, the length and one precision byte, the height comes before the width. The search is for
// a baseline frame header, so a progressive file would end in the abort.
std::string WithFrameSize(std::string jpeg, uint16_t width, uint16_t height) {
  const size_t frame = FindSegment(jpeg, kStartOfFrame);
  PutBigEndian16(&jpeg, frame + 5, height);
  PutBigEndian16(&jpeg, frame + 7, width);
  return jpeg;
}

std::string SmallGreyJpeg() { return EncodeJpeg({16, 16, 1, JCS_GRAYSCALE, {}, Noise()}); }

// Gives each of the 64 coefficients scans of its own. Without refinements that is 64 scans; with
// them each coefficient takes a first scan that leaves out the low 10 bits and then ten scans
// adding one bit each, so 64 * 11 = 704.
std::vector<jpeg_scan_info> ProgressiveScript(bool refinements) {
  const int firstBit = refinements ? kMostRefinedBit : 0;
  std::vector<jpeg_scan_info> scans;
  for (int k = 0; k <= kAcCoefficients; ++k) {
    scans.push_back({1, {0}, k, k, 0, firstBit});
    for (int bit = firstBit; bit > 0; --bit) scans.push_back({1, {0}, k, k, bit, bit - 1});
  }
  return scans;
}

// ---- PNG.

void AppendToString(png_structp png, png_bytep data, size_t length) {
  // The pointer libpng hands back is the string EncodePngNoise gave to png_set_write_fn.
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

std::string EncodePngNoise(int side) {
  std::string bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop header = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, AppendToString, nullptr);
  png_set_IHDR(png, header, side, side, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, header);
  // Noise hardly compresses, so the image data stays long enough for a cut in the middle to lose
  // many rows.
  const Sample noise = Noise();
  std::vector<png_byte> row(static_cast<size_t>(side) * 3);
  for (int y = 0; y < side; ++y) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = noise(0, y, 0);
    png_write_row(png, row.data());
  }
  png_write_end(png, header);
  png_destroy_write_struct(&png, &header);
  return bytes;
}

// Length and checksum are not kept, because PngOf works both out again when it writes the chunk.
struct Chunk {
  std::string type;
  std::string data;
};

constexpr size_t kPngSignatureSize = 8;

std::vector<Chunk> PngChunks(const std::string& png) {
  std::vector<Chunk> chunks;
  // Length, type and checksum take 12 bytes around the data, so an empty chunk such as IEND still
  // passes this test with exactly 12 bytes left.
  for (size_t at = kPngSignatureSize; at + 12 <= png.size();) {
    const size_t length = BigEndian16(png, at) << 16 | BigEndian16(png, at + 2);
    chunks.push_back({png.substr(at + 4, 4), png.substr(at + 8, length)});
    at += 12 + length;
  }
  return chunks;
}

std::string BigEndian32(uint32_t value) {
  std::string bytes(4, '\0');
  PutBigEndian16(&bytes, 0, value >> 16);
  PutBigEndian16(&bytes, 2, value & 0xFFFF);
  return bytes;
}

// The checksum covers type and data but not the length. Computing it afresh lets an edited chunk
// pass the reader's checksum test, so the picture is judged by the edit itself.
std::string PngOf(const std::string& signature, const std::vector<Chunk>& chunks) {
  std::string png = signature;
  for (const Chunk& chunk : chunks) {
    const std::string typed = chunk.type + chunk.data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    png += BigEndian32(static_cast<uint32_t>(chunk.data.size())) + typed +
           BigEndian32(static_cast<uint32_t>(crc));
  }
  return png;
}

// A flat RGB PNG of side x side pixels whose image data is the given filtered rows
// (a filter byte, then RGB) followed by `extra` zero bytes, all in one zlib stream.
std::string FlatPng(int side, uint32_t rgb, size_t extra, const std::vector<Chunk>& ancillary) {
  std::string raw;
  for (int y = 0; y < side; ++y) {
    raw += '\0';
    for (int x = 0; x < side; ++x) {
      raw += static_cast<char>(rgb >> 16);
      raw += static_cast<char>(rgb >> 8);
      raw += static_cast<char>(rgb);
    }
  }
  // The extra zeros go in before compression, so the zlib stream is whole and valid and merely
  // unpacks to more than the header's rows need.
  raw.resize(raw.size() + extra, '\0');
  uLongf packedSize = compressBound(raw.size());
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
            reinterpret_cast<const Bytef*>(raw.data()), raw.size(), Z_BEST_COMPRESSION);
  // compress2 has replaced the worst-case size with the real one; the unused tail must not end up
  // in the chunk.
  packed.resize(packedSize);
  const std::string header = BigEndian32(side) + BigEndian32(side) + std::string{8, 2, 0, 0, 0};
  std::vector<Chunk> chunks{{"IHDR", header}};
  // The additional chunks stand before the image data, so a reader meets them before it decodes a
  // row.
  chunks.insert(chunks.end(), ancillary.begin(), ancillary.end());
  chunks.push_back({"IDAT", packed});
  chunks.push_back({"IEND", ""});
  const char signature[] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n'};
  return PngOf(std::string(signature, kPngSignatureSize), chunks);
}

}  // namespace

std::string PngWithDataPastItsRows(uint32_t rgb, size_t extraZeros) {
  return FlatPng(16, rgb, extraZeros, {});
}

// The text is packed once and the same chunk repeated, so the unpacked total grows with the count:
// 40 chunks of 8 MiB come to 320 MiB from a small file.
std::string PngWithCompressedText(uint32_t rgb, int chunks, size_t inflatedBytes) {
  const std::string zeros(inflatedBytes, '\0');
  uLongf packedSize = compressBound(zeros.size());
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
            reinterpret_cast<const Bytef*>(zeros.data()), zeros.size(), Z_BEST_COMPRESSION);
  packed.resize(packedSize);
  // Keyword, its terminator, the compression method (0, zlib), then the text.
  const Chunk text{"zTXt", std::string("Comment") + '\0' + '\0' + packed};
  return FlatPng(16, rgb, 0, std::vector<Chunk>(static_cast<size_t>(chunks), text));
}

std::string JpegOfScans(int scans, uint8_t grey) {
  // The DC scan, then one scan per AC coefficient, the last one taking the rest.
  std::vector<jpeg_scan_info> script{{1, {0}, 0, 0, 0, 0}};
  // For 2 to 64 scans the script covers all the coefficients. With 33, scans for 1 to 31 take one
  // each and the last takes 32 to 63; with 32, the last takes 31 to 63.
  for (int k = 1; k < scans; ++k) {
    script.push_back({1, {0}, k, k + 1 == scans ? kAcCoefficients : k, 0, 0});
  }
  return EncodeJpeg({16, 16, 1, JCS_GRAYSCALE, script, [grey](int, int, int) { return grey; }});
}

std::string ArithmeticJpegWithoutData() {
  const std::string jpeg =
      EncodeJpeg({16, 16, 1, JCS_GRAYSCALE, {}, [](int, int, int) { return uint8_t{0x80}; }, true});
  // Inside coded data a 0xFF byte is followed by a stuffed zero, so the last match is a real scan
  // header and not picture data.
  const size_t scan =
      jpeg.rfind(std::string{static_cast<char>(kMarker), static_cast<char>(kStartOfScan)});
  // Steps over the scan header, so the file keeps every header and loses only the coded data.
  const size_t data = scan + 2 + BigEndian16(jpeg, scan + 2);
  return jpeg.substr(0, data) + static_cast<char>(kMarker) + static_cast<char>(kEndOfImage);
}

std::string JpegWithJunkAfterItsEnd(uint8_t grey, size_t junkBytes) {
  std::string jpeg =
      EncodeJpeg({16, 16, 1, JCS_GRAYSCALE, {}, [grey](int, int, int) { return grey; }});
  std::minstd_rand random(kNoiseSeed);
  for (size_t i = 0; i < junkBytes; ++i) jpeg += static_cast<char>(random() & 0xFF);
  return jpeg;
}

std::string JpegHidingItsFrame(uint8_t parameterless, uint16_t side) {
  const std::string small = SmallGreyJpeg();
  const std::string real = WithFrameSize(small, side, side);
  // The parameterless marker goes right behind the start of the image, with the real segments
  // following it unchanged.
  std::string file = real.substr(0, 2) + static_cast<char>(kMarker) +
                     static_cast<char>(parameterless) + real.substr(2);
  // The walk reads the marker after `parameterless` as its length.
  const size_t decoyAt = 2 + 2 + BigEndian16(file, 4);
  // Resizing below would otherwise cut off part of the real picture. The two bytes read as a
  // length are the next marker, 0xFFE0 for the JFIF header, which puts the decoy at 4 + 65504 =
  // 65508, far past the small file's end.
  if (file.size() > decoyAt) std::abort();
  file.resize(decoyAt, '\0');
  const std::string decoy = WithFrameSize(small, kDecoyWidth, kDecoyHeight);
  const size_t frame = FindSegment(decoy, kStartOfFrame);
  // Only the decoy's frame header is added, so a walk misled by the false length finds a harmless
  // 1024x768 there.
  return file + decoy.substr(frame, 2 + BigEndian16(decoy, frame + 2));
}

std::string ProgressiveJpeg(int side, uint8_t grey, bool refinements) {
  return EncodeJpeg({side, side, 1, JCS_GRAYSCALE, ProgressiveScript(refinements),
                     [grey](int, int, int) { return grey; }});
}

std::string JpegRepeatingItsLastScan(int side, int scans) {
  // A gentle slope: its highest frequency is nothing, so that scan takes a few bytes.
  const std::string jpeg = EncodeJpeg({side, side, 1, JCS_GRAYSCALE, ProgressiveScript(false),
                                       [side](int x, int, int) { return x * 255 / side; }});
  const size_t lastScan =
      jpeg.rfind(std::string{static_cast<char>(kMarker), static_cast<char>(kStartOfScan)});
  const size_t end = jpeg.size() - 2;  // the end-of-image marker
  // The copied piece starts at the scan header. Its Huffman table was defined before that and
  // stays in force for the copies.
  const std::string scan = jpeg.substr(lastScan, end - lastScan);
  std::string file = jpeg.substr(0, end);
  const int written = static_cast<int>(ProgressiveScript(false).size());
  // The encoder has already written 64 scans, so asking for 3000 adds 2936 copies; asking for
  // fewer than 64 adds none.
  for (int i = written; i < scans; ++i) file += scan;
  return file + jpeg.substr(end);
}

std::string ShortJpegWithEndMarker() {
  const std::string jpeg = EncodeJpeg({kNoiseSide, kNoiseSide, 3, JCS_RGB, {}, Noise()});
  const size_t scan =
      jpeg.rfind(std::string{static_cast<char>(kMarker), static_cast<char>(kStartOfScan)});
  // Keeps the headers and about half of the coded data; the end marker added next makes the file
  // look complete.
  const size_t cut = scan + (jpeg.size() - scan) / 2;
  return jpeg.substr(0, cut) + static_cast<char>(kMarker) + static_cast<char>(kEndOfImage);
}

std::string CmykJpeg(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black) {
  // Inks are stored inverted, as Adobe's CMYK JPEGs have them, so a channel shows as stored ink
  // times stored black over 255. Inks 255, 0, 128, 128 are stored as 0, 255, 127, 127 and show as
  // 0, 127, 63, which is 0x007F3F.
  const uint8_t stored[] = {static_cast<uint8_t>(255 - cyan), static_cast<uint8_t>(255 - magenta),
                            static_cast<uint8_t>(255 - yellow), static_cast<uint8_t>(255 - black)};
  return EncodeJpeg({16, 16, 4, JCS_CMYK, {}, [stored](int, int, int c) { return stored[c]; }});
}

// An unknown colour space lets the encoder take two components as they are, without conversion.
std::string TwoComponentJpeg() { return EncodeJpeg({16, 16, 2, JCS_UNKNOWN, {}, Noise()}); }

std::string JpegDeclaring(uint16_t width, uint16_t height) {
  return WithFrameSize(SmallGreyJpeg(), width, height);
}

std::string PngDeclaring(uint32_t width, uint32_t height) {
  const std::string png = EncodePngNoise(16);
  std::vector<Chunk> chunks = PngChunks(png);
  // Width and height are the first eight bytes of the header's data; bit depth, colour type and
  // the rest stay as encoded.
  chunks.front().data.replace(0, 8, BigEndian32(width) + BigEndian32(height));  // IHDR
  return PngOf(png.substr(0, kPngSignatureSize), chunks);
}

std::string ShortPngWithEndChunk() {
  const std::string png = EncodePngNoise(kNoiseSide);
  std::vector<Chunk> kept;
  std::string image;
  for (const Chunk& chunk : PngChunks(png)) {
    if (chunk.type == "IDAT") {
      // The encoder may split its one zlib stream over several chunks, so they are joined before
      // halving; cutting each chunk would damage the stream in the middle instead of ending it
      // early.
      image += chunk.data;
    } else if (chunk.type != "IEND") {
      kept.push_back(chunk);
    }
  }
  kept.push_back({"IDAT", image.substr(0, image.size() / 2)});
  kept.push_back({"IEND", ""});
  return PngOf(png.substr(0, kPngSignatureSize), kept);
}

}  // namespace crafted
