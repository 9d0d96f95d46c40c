// The log file: opened once, written a line at a time and flushed as it goes, so a
// crash or a kill leaves every line written before it.
#include "shell/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>

#include "media/files/utf16.h"
#include "shell/windows_paths.h"
#else
#include <unistd.h>
#endif

namespace {

constexpr const char* kLogName = "Log.txt";
constexpr int kTerminal = 2;  // the process's own standard error, whatever std::cerr holds

// All of the text, or false with errno set.
bool WriteAll(int fd, const char* text, size_t size) {
  while (size > 0) {
    const auto written = ::write(fd, text, static_cast<unsigned>(size));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void SayOnTerminal(const std::string& text) { WriteAll(kTerminal, text.data(), text.size()); }

std::filesystem::path FileSystemPath(const std::string& path) {
#ifdef _WIN32
  return files::NativePath(path);
#else
  return std::filesystem::path(path);
#endif
}

#ifdef _WIN32
// Where the log goes when the working folder takes no files: a game unzipped under
// Program Files cannot write beside itself, so its log moves to the player's own
// %LOCALAPPDATA%\Pinefall\. Empty when there is no such folder.
std::string FallbackLogPath() {
  const std::string folder = WindowsGameFolder("LOCALAPPDATA");
  if (folder.empty()) return folder;
  std::error_code error;
  std::filesystem::create_directories(files::NativePath(folder), error);
  return folder + "\\" + kLogName;
}

int OpenLogAt(const std::string& path) {
  return ::_wopen(files::Utf16Of(path).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY,
                  _S_IREAD | _S_IWRITE);
}

int OpenLog(std::string* opened) {
  *opened = kLogName;
  const int fd = OpenLogAt(*opened);
  if (fd >= 0) return fd;
  *opened = FallbackLogPath();
  return opened->empty() ? -1 : OpenLogAt(*opened);
}
#else
constexpr mode_t kLogMode = 0644;

// Our own plain file with no other name. Anything else (a link, a second name of some
// other file, a pipe, someone else's file) must not be written through.
bool IsOurOwnFile(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
         info.st_nlink == 1;
}

// "Log.txt" opened for writing and emptied; -1 with errno set when it cannot be.
int OpenLog(std::string* opened) {
  *opened = kLogName;
  // Non-blocking only so that a pipe put in its place cannot hold the start-up.
  const int earlier = open(kLogName, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (earlier >= 0) {
    if (IsOurOwnFile(earlier) && ftruncate(earlier, 0) == 0) return earlier;
    close(earlier);
  }
  // Replaced, never followed: a new file of ours takes the name.
  if (unlink(kLogName) != 0 && errno != ENOENT) return -1;
  return open(kLogName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kLogMode);
}
#endif

}  // namespace

LogFile::Writer::Writer(int fd, int terminal) : fd_(fd), terminal_(terminal) {
  setp(buffer_, buffer_ + sizeof buffer_);
}

LogFile::Writer::~Writer() {
  sync();
  if (fd_ >= 0) ::close(fd_);
}

// The last line ended, kept for a failed start-up's message; a line longer than a
// message shows is cut.
void LogFile::Writer::KeepLines(const char* text, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    if (text[i] == '\n') {
      if (!line_.empty()) lastLine_ = line_;
      line_.clear();
    } else if (line_.size() < kLongestKeptLine) {
      line_ += text[i];
    }
  }
}

int LogFile::Writer::overflow(int c) {
  sync();
  if (!traits_type::eq_int_type(c, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
  }
  return traits_type::not_eof(c);
}

// Every insertion ends here (the stream is unit-buffered), so each reaches the file
// at once. After a write error (a full disk) the terminal says so once and takes the
// lines from then on, the failed one included.
int LogFile::Writer::sync() {
  const size_t size = static_cast<size_t>(pptr() - pbase());
  KeepLines(pbase(), size);
  if (size > 0 && (failed_ || !WriteAll(fd_, pbase(), size))) {
    if (!failed_) {
      failed_ = true;
      const std::string said = std::string("Pinefall: writing ") + kLogName + " failed (" +
                               std::strerror(errno) + "); its lines go on here.\n";
      WriteAll(terminal_, said.data(), said.size());
    }
    WriteAll(terminal_, pbase(), size);
  }
  setp(buffer_, buffer_ + sizeof buffer_);
  return 0;
}

LogFile::LogFile() : savedBuffer_(nullptr) {
  std::string opened;
  const int fd = OpenLog(&opened);
  const int reason = errno;
  if (fd >= 0) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(FileSystemPath(opened), error);
    where_ = error ? opened : full.u8string();
    writer_ = std::make_unique<Writer>(fd, kTerminal);
    savedBuffer_ = std::cerr.rdbuf(writer_.get());
  } else {
    // A log that cannot be opened costs only the file: the lines stay on the terminal.
    SayOnTerminal(std::string("Pinefall: cannot open ") + kLogName + " (" + std::strerror(reason) +
                  "); its lines go to the terminal.\n");
  }
  std::cerr << std::unitbuf;
}

LogFile::~LogFile() {
  if (savedBuffer_) std::cerr.rdbuf(savedBuffer_);
}

bool LogFile::Opened() const { return writer_ != nullptr; }

const std::string& LogFile::LastLine() const {
  static const std::string none;
  return writer_ ? writer_->LastLine() : none;
}
