// Tiny WAV files the sound tests write for themselves: a header of our choosing over
// raw sample bytes, plus helpers to lay samples out and to name temporary files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace wavfiles {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagAdpcm = 2;

struct Format {
  uint16_t tag;
  uint16_t channels;
  uint32_t rate;
  uint16_t bits;
};

inline void Put16(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

inline void Put32(std::vector<uint8_t>* out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

inline void PutId(std::vector<uint8_t>* out, const char* id) {
  out->insert(out->end(), id, id + 4);
}

// A whole RIFF WAVE file. `declaredDataBytes` lets a test lie about the data chunk.
inline std::vector<uint8_t> MakeWav(const Format& f, const std::vector<uint8_t>& data,
                                    int64_t declaredDataBytes = -1) {
  const uint32_t dataBytes = declaredDataBytes < 0 ? static_cast<uint32_t>(data.size())
                                                   : static_cast<uint32_t>(declaredDataBytes);
  const uint16_t blockAlign = static_cast<uint16_t>(f.channels * f.bits / 8);
  std::vector<uint8_t> out;
  PutId(&out, "RIFF");
  Put32(&out, 4 + 8 + 16 + 8 + dataBytes);
  PutId(&out, "WAVE");
  PutId(&out, "fmt ");
  Put32(&out, 16);
  Put16(&out, f.tag);
  Put16(&out, f.channels);
  Put32(&out, f.rate);
  Put32(&out, f.rate * blockAlign);
  Put16(&out, blockAlign);
  Put16(&out, f.bits);
  PutId(&out, "data");
  Put32(&out, dataBytes);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

inline std::vector<uint8_t> Bytes16(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> out;
  for (int16_t s : samples) Put16(&out, static_cast<uint16_t>(s));
  return out;
}

// Interleaved stereo frames: left i+1, right -(i+1), scaled, so order and channel show.
inline std::vector<int16_t> StereoRamp(int frames, int scale) {
  std::vector<int16_t> out;
  for (int i = 0; i < frames; ++i) {
    out.push_back(static_cast<int16_t>((i + 1) * scale));
    out.push_back(static_cast<int16_t>(-(i + 1) * scale));
  }
  return out;
}

// `frames` stereo frames of one value per channel: a steady tone of the mix's own.
inline std::vector<int16_t> SteadyStereo(int frames, int16_t left, int16_t right) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i) {
    samples.push_back(left);
    samples.push_back(right);
  }
  return samples;
}

inline std::string TempPath(const std::string& name) {
  return testing::TempDir() + "pinefall_sound_" + std::to_string(getpid()) + "_" + name;
}

inline std::string WriteTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
  const std::string path = TempPath(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace wavfiles
