// Opening a file the game reads (a picture, a sound, the settings, a font, the scores,
// a replay) so that nothing in its place can hold the game up: the open never waits
// (a FIFO or a device would wait for a writer for ever), and the file must be a plain
// regular file, no larger than its caller allows, before a byte of it is read.
//
// Plain C++ over the system's calls: used by the platform layer and the shell alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace files {

struct ReadOptions {
  size_t mostBytes;         // larger files are refused unread
  bool followLinks = true;  // false: a symbolic link in the file's own place is refused
};

// An open regular file, closed when it goes. `size` is what fstat gave at the open.
class RegularFile {
 public:
  // Opens `path` (the platform's form) for reading without blocking, then checks with
  // fstat that it is a regular file of at most `options.mostBytes`. On failure
  // `Opened()` is false and `Why()` says why, in a few words ("not a regular file").
  RegularFile(const std::string& path, const ReadOptions& options);
  ~RegularFile();
  RegularFile(const RegularFile&) = delete;
  RegularFile& operator=(const RegularFile&) = delete;

  bool Opened() const { return fd_ >= 0; }
  const std::string& Why() const { return why_; }
  uint64_t Size() const { return size_; }
  int Descriptor() const { return fd_; }

  // Up to `size` bytes at the current place; the count read, 0 at the end, -1 on error.
  long Read(void* into, size_t size);
  // Exactly `size` bytes, or false (short file, read error).
  bool ReadExactly(void* into, size_t size);

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
  std::string why_;
};

// The whole regular file at `path` into `bytes` (resized to it; its memory is kept
// for the caller's next file). False with `why` set, and `bytes` empty, when it cannot
// be opened, is no regular file, is over the limit, or cannot be read whole.
bool ReadRegularFile(const std::string& path, const ReadOptions& options,
                     std::vector<uint8_t>* bytes, std::string* why);
// The same, as text.
bool ReadRegularFile(const std::string& path, const ReadOptions& options, std::string* text,
                     std::string* why);

}  // namespace files
