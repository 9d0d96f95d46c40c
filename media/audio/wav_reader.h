// Reading RIFF WAVE files for the sound clips: the file's chunks are walked with every
// length checked against the bytes really there, then the sound is converted once to
// the mixer's interleaved stereo 16-bit samples at the output rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace wav {

enum class Encoding { Integer, Float };  // integer PCM (8 bits unsigned) or IEEE float

struct Wave {
  Encoding encoding;
  int channels;
  int rate;             // frames per second
  int bits;             // per sample, as stored
  const uint8_t* data;  // points into the parsed file
  size_t bytes;         // whole frames only
};

// Each step below that fails says why in `why`, when given, in a few words for the
// player ("a rate of 500 Hz, outside 1000 to 768000").

// Finds the format and the sound in a file's bytes. A data chunk whose size is 0 or
// runs past the end holds the rest of the file. False when the bytes are not a WAVE,
// another chunk runs past the end, the format is not PCM we can play, or there is no
// whole frame of sound.
bool ParseWave(const uint8_t* file, size_t size, Wave* wave, std::string* why = nullptr);

// Interleaved stereo 16-bit samples at `rate`. False when the sound is longer than a
// clip may be or cannot be converted.
bool ConvertWave(const Wave& wave, int rate, std::vector<int16_t>* samples,
                 std::string* why = nullptr);

// Both of the above over the file at `path`; false also when it cannot be read.
bool ReadWaveFile(const char* path, int rate, std::vector<int16_t>* samples,
                  std::string* why = nullptr);

}  // namespace wav
