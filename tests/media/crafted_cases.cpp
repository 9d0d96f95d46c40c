// The crafted pictures' table (crafted_cases.h).
#include "tests/media/crafted_cases.h"

#include <iterator>

#include "tests/media/crafted_pictures.h"

namespace crafted {

namespace {

constexpr uint8_t kRestartMarker = 0xD0;
constexpr uint8_t kTemporaryMarker = 0x01;

const GuardCase kCases[] = {
    // A marker walk of our own once let these through to the decoder, which read the
    // real frame header and asked for gigabytes.
    {"restart_marker_16000", [] { return JpegHidingItsFrame(kRestartMarker, 16000); },
     "declares 16000x16000"},
    {"restart_marker_65500", [] { return JpegHidingItsFrame(kRestartMarker, 65500); },
     "declares 65500x65500"},
    {"ff01_16000", [] { return JpegHidingItsFrame(kTemporaryMarker, 16000); },
     "declares 16000x16000"},
    {"ff01_65500", [] { return JpegHidingItsFrame(kTemporaryMarker, 65500); },
     "declares 65500x65500"},
    // Over the side limit, and inside it but over the area limit; twice a screen's
    // width and height is the most a picture of the game needs.
    {"jpeg_5000", [] { return JpegDeclaring(5000, 5000); }, "declares 5000x5000"},
    {"png_5000", [] { return PngDeclaring(5000, 5000); }, "declares 5000x5000"},
    {"png_8192x2048", [] { return PngDeclaring(8192, 2048); }, "declares 8192x2048"},
    {"jpeg_2048x2049", [] { return JpegDeclaring(2048, 2049); }, "declares 2048x2049"},
    // Long and thin: inside the area limit, over the side limit alone.
    {"png_4096x16", [] { return PngDeclaring(4096, 16); }, "declares 4096x16"},
    {"jpeg_16x4096", [] { return JpegDeclaring(16, 4096); }, "declares 16x4096"},
    // Thousands of scans took minutes of start-up with a black window; scans are
    // counted before the first is decoded.
    {"repeated_scan_3000", [] { return JpegRepeatingItsLastScan(1024, 3000); },
     "more than 32 scans"},
    {"refined_704_scans", [] { return ProgressiveJpeg(64, 0x80, true); }, "more than 32 scans"},
    {"progressive_64_scans", [] { return ProgressiveJpeg(64, 0x80, false); }, "more than 32 scans"},
    {"progressive_33_scans", [] { return JpegOfScans(33, 0x80); }, "more than 32 scans"},
    {"progressive_32_scans", [] { return JpegOfScans(32, 0x80); }, nullptr, 0xFF808080},
    // Arithmetic coding's decoder fills missing data with zeros without a warning: a
    // file with no data passed as a whole grey picture.
    {"arithmetic_without_data", ArithmeticJpegWithoutData, "arithmetic coding"},
    // libpng's reader inflated all the data after the rows: a megabyte of zeros
    // unpacks to a gigabyte, on every draw.
    {"png_data_past_its_rows", [] { return PngWithDataPastItsRows(0x3366CC, 16 << 20); },
     "compressed data in IDAT"},
    // Text chunks were inflated whole, however many: their bytes are capped, and a
    // picture with a little text is drawn.
    {"png_compressed_text_40x8mb", [] { return PngWithCompressedText(0x3366CC, 40, 8 << 20); },
     "besides its image"},
    {"png_compressed_text_1x8mb", [] { return PngWithCompressedText(0x3366CC, 1, 8 << 20); },
     nullptr, 0xFF3366CC},
    // Junk after the end marker is not part of the picture.
    {"jpeg_junk_after_end", [] { return JpegWithJunkAfterItsEnd(0x40, 1 << 20); }, nullptr,
     0xFF404040},
    // Short data behind an end marker was drawn grey.
    {"short_jpeg_with_end_marker", ShortJpegWithEndMarker, "premature end"},
    {"short_png_with_end_chunk", ShortPngWithEndChunk, "Not enough compressed data"},
    // CMYK was drawn in wrong colours; a space without a meaning on screen is refused.
    {"cmyk_red", [] { return CmykJpeg(0, 255, 255, 0); }, nullptr, 0xFFFF0000},
    {"cmyk_dark_teal", [] { return CmykJpeg(255, 0, 128, 128); }, nullptr, 0xFF007F3F},
    {"two_components", TwoComponentJpeg, "not drawn"},
};

}  // namespace

const std::vector<GuardCase>& GuardCases() {
  static const std::vector<GuardCase> cases(std::begin(kCases), std::end(kCases));
  return cases;
}

}  // namespace crafted
