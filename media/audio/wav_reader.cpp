// RIFF WAVE reading and the one conversion to the output format. Only the chunk walk is
// our own; the channel mixing and resampling are SDL's audio stream.
#include "media/audio/wav_reader.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "media/files/regular_file.h"

namespace wav {

namespace {

constexpr size_t kRiffHeaderBytes = 12;    // "RIFF", size, "WAVE"
constexpr size_t kChunkHeaderBytes = 8;    // id, size
constexpr uint32_t kFmtBytes = 16;         // the plain PCM format chunk
constexpr uint32_t kExtensibleBytes = 40;  // with the extension holding the sub-format
constexpr uint16_t kExtensionBytes = 22;
constexpr size_t kSubFormatOffset = 24;
// The sub-format GUID's bytes after its first two (the format tag), as every
// KSDATAFORMAT_SUBTYPE_* for a plain tag stores them: xxxx0000-0000-0010-8000-00AA00389B71.
constexpr uint8_t kSubFormatTail[] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
constexpr uint16_t kTagExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
// Rates outside these no recorder writes; such a header is taken as damaged.
constexpr int kMinRate = 1000;
constexpr int kMaxRate = 768000;
constexpr int kOutputChannels = 2;
constexpr size_t kMaxFileBytes = 64u << 20;  // far above any sound of the game
constexpr size_t kMaxClipSeconds = 180;      // the longest music loop is half a minute
constexpr int kPieceFrames = 4096;           // read from the converter at a time
constexpr size_t kPaddingFrames = 2048;      // more than the converter ever keeps back
constexpr uint8_t kSilenceU8 = 0x80;         // 8-bit samples are unsigned

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool IsId(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

bool Refuse(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

std::string Number(uint64_t n) { return std::to_string(n); }

bool ParseFormat(const uint8_t* chunk, uint32_t size, Wave* wave, std::string* why) {
  if (size < kFmtBytes) return Refuse(why, "a format chunk of " + Number(size) + " bytes");
  uint16_t tag = Read16(chunk);
  if (tag == kTagExtensible) {
    if (size < kExtensibleBytes || Read16(chunk + 16) < kExtensionBytes) {
      return Refuse(why, "an extensible format chunk cut short");
    }
    // Another GUID names a format of its own, whatever its first bytes say.
    if (std::memcmp(chunk + kSubFormatOffset + 2, kSubFormatTail, sizeof kSubFormatTail) != 0) {
      return Refuse(why, "an extensible format that is neither PCM nor float");
    }
    tag = Read16(chunk + kSubFormatOffset);
  }
  wave->channels = Read16(chunk + 2);
  const uint32_t rate = Read32(chunk + 4);
  wave->bits = Read16(chunk + 14);
  if (wave->channels < 1 || wave->channels > kMaxChannels) {
    return Refuse(why, Number(wave->channels) + " channels, outside 1 to " + Number(kMaxChannels));
  }
  if (rate < static_cast<uint32_t>(kMinRate) || rate > static_cast<uint32_t>(kMaxRate)) {
    return Refuse(why, "a rate of " + Number(rate) + " Hz, outside " + Number(kMinRate) + " to " +
                           Number(kMaxRate));
  }
  wave->rate = static_cast<int>(rate);
  bool played = false;
  switch (tag) {
    case kTagPcm:
      wave->encoding = Encoding::Integer;
      played = wave->bits == 8 || wave->bits == 16 || wave->bits == 24 || wave->bits == 32;
      break;
    case kTagFloat:
      wave->encoding = Encoding::Float;
      played = wave->bits == 32 || wave->bits == 64;
      break;
    default:
      return Refuse(why, "compressed sound (format " + Number(tag) + "), not PCM");
  }
  return played || Refuse(why, Number(wave->bits) + "-bit samples");
}

struct StreamDeleter {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// SDL streams take 8, 16 and 32-bit integers and 32-bit floats; the other stored
// forms are widened or narrowed to one of those first.
SDL_AudioFormat StreamFormat(const Wave& wave, std::vector<uint8_t>* recoded) {
  const size_t samples = wave.bytes / (wave.bits / 8);
  if (wave.encoding == Encoding::Float) {
    if (wave.bits == 32) return AUDIO_F32LSB;
    recoded->resize(samples * sizeof(float));
    for (size_t i = 0; i < samples; ++i) {
      uint64_t raw = 0;
      for (int b = 0; b < 8; ++b) raw |= static_cast<uint64_t>(wave.data[i * 8 + b]) << (8 * b);
      double value;
      std::memcpy(&value, &raw, sizeof value);
      // Full scale is 1; clamping first also keeps huge values and NaN out of the cast.
      const float sample = value >= -1.0 && value <= 1.0 ? static_cast<float>(value)
                           : value > 1.0                 ? 1.0f
                           : value < -1.0                ? -1.0f
                                                         : 0.0f;
      std::memcpy(recoded->data() + i * sizeof(float), &sample, sizeof sample);
    }
    return AUDIO_F32SYS;
  }
  switch (wave.bits) {
    case 8:
      return AUDIO_U8;
    case 16:
      return AUDIO_S16LSB;
    case 32:
      return AUDIO_S32LSB;
    default:  // 24: the three bytes become the top of a 32-bit sample
      recoded->resize(samples * sizeof(int32_t));
      for (size_t i = 0; i < samples; ++i) {
        const uint8_t* p = wave.data + i * 3;
        const uint32_t raw = static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                             static_cast<uint32_t>(p[2]) << 24;
        std::memcpy(recoded->data() + i * sizeof(raw), &raw, sizeof raw);
      }
      return AUDIO_S32SYS;
  }
}

}  // namespace

bool ParseWave(const uint8_t* file, size_t size, Wave* wave, std::string* why) {
  if (!file || size < kRiffHeaderBytes || !IsId(file, "RIFF") || !IsId(file + 8, "WAVE")) {
    return Refuse(why, "not a RIFF WAVE file");
  }
  // The RIFF size is often wrong in the wild; the chunks are walked to the file's end.
  bool haveFormat = false;
  const uint8_t* data = nullptr;
  size_t dataBytes = 0;
  size_t pos = kRiffHeaderBytes;
  while ((!haveFormat || !data) && size - pos >= kChunkHeaderBytes) {
    const uint8_t* chunk = file + pos;
    const uint32_t length = Read32(chunk + 4);
    const size_t body = pos + kChunkHeaderBytes;
    if (IsId(chunk, "data") && !data && (length == 0 || length > size - body)) {
      // Streaming recorders leave the size at 0 or 0xFFFFFFFF, and a cut-short copy
      // claims more than it holds: either way the sound runs to the end of the file.
      data = file + body;
      dataBytes = size - body;
      break;
    }
    if (length > size - body) return Refuse(why, "a chunk that runs past the end of the file");
    if (IsId(chunk, "fmt ") && !haveFormat) {
      if (!ParseFormat(file + body, length, wave, why)) return false;
      haveFormat = true;
    } else if (IsId(chunk, "data") && !data) {
      data = file + body;
      dataBytes = length;
    }
    pos = body + length;
    if (length % 2 != 0) {
      if (pos == size) break;  // a missing pad byte at the very end is harmless
      ++pos;
    }
  }
  if (!haveFormat) return Refuse(why, "no format chunk");
  if (!data) return Refuse(why, "no data chunk");
  const size_t frameBytes = static_cast<size_t>(wave->channels) * (wave->bits / 8);
  wave->data = data;
  wave->bytes = dataBytes / frameBytes * frameBytes;
  return wave->bytes > 0 || Refuse(why, "not one whole frame of sound");
}

bool ConvertWave(const Wave& wave, int rate, std::vector<int16_t>* samples, std::string* why) {
  const size_t frameBytes = static_cast<size_t>(wave.channels) * (wave.bits / 8);
  const size_t frames = wave.bytes / frameBytes;
  const size_t maxFrames = kMaxClipSeconds * static_cast<size_t>(rate);
  if (frames == 0 || rate <= 0) return Refuse(why, "no sound");
  if (frames * rate / wave.rate > maxFrames) {
    return Refuse(why, "over " + Number(kMaxClipSeconds) + " s long, the longest clip played");
  }
  const std::string unconverted = "a sound the converter refused";
  std::vector<uint8_t> recoded;
  const SDL_AudioFormat format = StreamFormat(wave, &recoded);
  const uint8_t* source = recoded.empty() ? wave.data : recoded.data();
  const size_t sourceBytes = recoded.empty() ? wave.bytes : recoded.size();
  if (sourceBytes > static_cast<size_t>(std::numeric_limits<int>::max())) {
    return Refuse(why, unconverted);
  }

  std::unique_ptr<SDL_AudioStream, StreamDeleter> stream(SDL_NewAudioStream(
      format, static_cast<Uint8>(wave.channels), wave.rate, AUDIO_S16SYS, kOutputChannels, rate));
  // The sound goes through the converter a piece at a time, each piece's output taken
  // at once, so the converter never queues the whole clip in memory of its own. SDL's
  // converter keeps its last block of frames back even through a flush, so the sound
  // is followed by silence, and what comes out is cut to the sound's length.
  if (!stream) return Refuse(why, unconverted);
  const size_t wanted = (frames * static_cast<size_t>(rate) + wave.rate / 2) / wave.rate;
  const int outFrameBytes = kOutputChannels * static_cast<int>(sizeof(int16_t));
  samples->clear();
  samples->reserve((wanted + kPieceFrames) * kOutputChannels);
  int16_t piece[kPieceFrames * kOutputChannels];
  auto takeOutput = [&]() {
    for (;;) {
      const int got = SDL_AudioStreamGet(stream.get(), piece, sizeof piece);
      if (got <= 0) return got == 0;
      samples->insert(samples->end(), piece, piece + got / outFrameBytes * kOutputChannels);
    }
  };
  const size_t storedFrameBytes = sourceBytes / frames;
  const size_t pieceBytes = kPieceFrames * storedFrameBytes;
  for (size_t at = 0; at < sourceBytes; at += pieceBytes) {
    const size_t bytes = std::min(pieceBytes, sourceBytes - at);
    if (SDL_AudioStreamPut(stream.get(), source + at, static_cast<int>(bytes)) != 0 ||
        !takeOutput()) {
      return Refuse(why, unconverted);
    }
  }
  const std::vector<uint8_t> padding(kPaddingFrames * storedFrameBytes,
                                     format == AUDIO_U8 ? kSilenceU8 : 0);
  if (SDL_AudioStreamPut(stream.get(), padding.data(), static_cast<int>(padding.size())) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0 || !takeOutput()) {
    return Refuse(why, unconverted);
  }
  if (samples->size() > wanted * kOutputChannels) samples->resize(wanted * kOutputChannels);
  return !samples->empty() || Refuse(why, unconverted);
}

bool ReadWaveFile(const char* path, int rate, std::vector<int16_t>* samples, std::string* why) {
  if (!path) return Refuse(why, "no file name");
  files::RegularFile in(path, files::ReadOptions{kMaxFileBytes});
  const size_t length = static_cast<size_t>(in.Size());
  if (!in.Opened()) return Refuse(why, in.Why());
  if (length == 0) return Refuse(why, "is empty");
  // One buffer per thread, grown as needed and never given back: a file read into
  // fresh memory pays a page fault every 4 KB, and the game reads its sounds one
  // after another at start-up.
  thread_local std::vector<uint8_t> file;
  if (file.size() < length) file.resize(length);
  if (!in.ReadExactly(file.data(), length)) return Refuse(why, "cannot be read whole");
  Wave wave{};
  return ParseWave(file.data(), length, &wave, why) && ConvertWave(wave, rate, samples, why);
}

}  // namespace wav
