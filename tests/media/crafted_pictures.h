// Pictures made to break a picture loader, each built here from a small picture that
// libjpeg or libpng encodes: the big ones are only big in what they declare.
#pragma once

#include <cstdint>
#include <string>

namespace crafted {

// A file that hides its real frame header from a marker walk that gives every marker a
// length: after the start of image comes `parameterless` (a restart marker 0xD0-0xD7
// or 0x01), whose "length" is the next marker's bytes; the walk jumps that far onto a
// decoy 1024x768 frame header. The real frame declares side x side pixels.
std::string JpegHidingItsFrame(uint8_t parameterless, uint16_t side);

// A valid greyscale progressive JPEG of side x side pixels of one grey level, with its
// DC and each AC coefficient sent in one scan each (64 scans), or, with
// `refinements`, each also refined bit by bit (704 scans).
std::string ProgressiveJpeg(int side, uint8_t grey, bool refinements);

// The 64-scan picture above with its last scan repeated until it holds `scans`.
std::string JpegRepeatingItsLastScan(int side, int scans);

// A colour JPEG of noise whose data is cut short, then closed with an end marker.
std::string ShortJpegWithEndMarker();

// A CMYK JPEG (with Adobe's marker, so inks stored inverted) of one colour.
std::string CmykJpeg(uint8_t cyan, uint8_t magenta, uint8_t yellow, uint8_t black);

// A JPEG of two components, a colour space no screen draws.
std::string TwoComponentJpeg();

// A JPEG or a PNG of the given picture size; only its header says so.
std::string JpegDeclaring(uint16_t width, uint16_t height);
std::string PngDeclaring(uint32_t width, uint32_t height);

// A PNG of noise whose image data stops halfway, followed by its end chunk.
std::string ShortPngWithEndChunk();

// A 16x16 PNG of one colour (0xRRGGBB) whose image data goes on past its rows with
// `extraZeros` zero bytes, which compress to almost nothing.
std::string PngWithDataPastItsRows(uint32_t rgb, size_t extraZeros);

// A 16x16 PNG of one colour with `chunks` compressed text chunks, each of which
// inflates to `inflatedBytes` zero bytes.
std::string PngWithCompressedText(uint32_t rgb, int chunks, size_t inflatedBytes);

// A valid 16x16 grey progressive JPEG of exactly `scans` scans (2 to 64).
std::string JpegOfScans(int scans, uint8_t grey);

// An arithmetic-coded 16x16 JPEG whose only scan holds no data at all.
std::string ArithmeticJpegWithoutData();

// A valid 16x16 grey JPEG followed by `junkBytes` of noise after its end marker.
std::string JpegWithJunkAfterItsEnd(uint8_t grey, size_t junkBytes);

}  // namespace crafted
