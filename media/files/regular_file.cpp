// Non-blocking, regular-only opens. The non-blocking flag matters for the open alone
// (a FIFO's open waits for a writer); a regular file's reads never wait on it.
#include "media/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>

#include "media/files/utf16.h"
#else
#include <unistd.h>
#endif

namespace files {

namespace {

#ifdef _WIN32
// The wide open: a path the code page cannot spell (a non-ASCII profile) opens too.
int OpenWithoutWaiting(const std::string& path, bool /*followLinks*/) {
  return ::_wopen(Utf16Of(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
bool IsRegular(int fd, uint64_t* size) {
  struct _stat64 info;
  if (_fstat64(fd, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return false;
  *size = static_cast<uint64_t>(info.st_size);
  return true;
}
long ReadSome(int fd, void* into, size_t size) {
  constexpr size_t kMostAtOnce = 1u << 30;  // _read takes an unsigned int
  return ::_read(fd, into, static_cast<unsigned>(size < kMostAtOnce ? size : kMostAtOnce));
}
void CloseFile(int fd) { ::_close(fd); }
#else
int OpenWithoutWaiting(const std::string& path, bool followLinks) {
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW);
  int fd;
  do {
    fd = ::open(path.c_str(), flags);
  } while (fd < 0 && errno == EINTR);
  return fd;
}
bool IsRegular(int fd, uint64_t* size) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return false;
  *size = static_cast<uint64_t>(info.st_size);
  return true;
}
long ReadSome(int fd, void* into, size_t size) {
  ssize_t got;
  do {
    got = ::read(fd, into, size);
  } while (got < 0 && errno == EINTR);
  return static_cast<long>(got);
}
void CloseFile(int fd) { ::close(fd); }
#endif

}  // namespace

RegularFile::RegularFile(const std::string& path, const ReadOptions& options) {
  const int fd = OpenWithoutWaiting(path, options.followLinks);
  if (fd < 0) {
    why_ = std::strerror(errno);
    return;
  }
  uint64_t size = 0;
  if (!IsRegular(fd, &size)) {
    why_ = "not a regular file";
  } else if (size > options.mostBytes) {
    why_ = "over " + std::to_string(options.mostBytes) + " bytes";
  } else {
    fd_ = fd;
    size_ = size;
    return;
  }
  CloseFile(fd);
}

RegularFile::~RegularFile() {
  if (fd_ >= 0) CloseFile(fd_);
}

long RegularFile::Read(void* into, size_t size) { return ReadSome(fd_, into, size); }

bool RegularFile::ReadExactly(void* into, size_t size) {
  auto* at = static_cast<uint8_t*>(into);
  while (size > 0) {
    const long got = Read(at, size);
    if (got <= 0) return false;
    at += got;
    size -= static_cast<size_t>(got);
  }
  return true;
}

namespace {

// Reads the file whole into a container of bytes or chars, sized by fstat. A file
// that changed size since (grew or shrank while read) is refused: its bytes are not
// the ones checked.
template <typename Container>
bool ReadWhole(const std::string& path, const ReadOptions& options, Container* into,
               std::string* why) {
  into->clear();
  RegularFile file(path, options);
  if (!file.Opened()) {
    *why = file.Why();
    return false;
  }
  into->resize(static_cast<size_t>(file.Size()));
  char extra;
  if (!file.ReadExactly(into->data(), into->size()) || file.Read(&extra, 1) != 0) {
    into->clear();
    *why = "cannot be read whole";
    return false;
  }
  return true;
}

}  // namespace

bool ReadRegularFile(const std::string& path, const ReadOptions& options,
                     std::vector<uint8_t>* bytes, std::string* why) {
  return ReadWhole(path, options, bytes, why);
}

bool ReadRegularFile(const std::string& path, const ReadOptions& options, std::string* text,
                     std::string* why) {
  return ReadWhole(path, options, text, why);
}

}  // namespace files
