// Feeds arbitrary bytes to the WAV reader as if they were a file on disk: parsing must
// never read outside them, and whatever parses must convert without fault.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/audio/wav_reader.h"

namespace {
constexpr int kRate = 22050;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so reading past the end is caught by the sanitizer.
  const std::vector<uint8_t> file(data, data + size);
  wav::Wave wave{};
  if (!wav::ParseWave(file.data(), file.size(), &wave)) return 0;
  if (wave.data < file.data() || wave.bytes > file.size() ||
      wave.data + wave.bytes > file.data() + file.size()) {
    __builtin_trap();  // the sound must lie inside the file
  }
  std::vector<int16_t> samples;
  if (wav::ConvertWave(wave, kRate, &samples) && samples.size() % 2 != 0) __builtin_trap();
  return 0;
}
