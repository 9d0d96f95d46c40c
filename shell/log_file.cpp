#include "shell/log_file.h"

#ifdef _WIN32
#include <cstdlib>
#include <filesystem>
#endif
#include <string>

namespace {
constexpr const char* kLogName = "Log.txt";

// Where the log goes when the working folder takes no files. On Windows a game
// unzipped under Program Files cannot write beside itself, so its log moves to the
// player's own %LOCALAPPDATA%\Pinefall\. Elsewhere there is no second place: empty.
std::string FallbackLogPath() {
#ifdef _WIN32
  const char* localAppData = std::getenv("LOCALAPPDATA");
  if (!localAppData || !*localAppData) return std::string();
  const std::filesystem::path folder = std::filesystem::path(localAppData) / "Pinefall";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return (folder / kLogName).string();
#else
  return std::string();
#endif
}
}  // namespace

LogFile::LogFile() : file_(kLogName, std::ios::out | std::ios::trunc), savedBuffer_(nullptr) {
  if (!file_.is_open()) {
    const std::string fallback = FallbackLogPath();
    if (!fallback.empty()) file_.open(fallback, std::ios::out | std::ios::trunc);
  }
  // A log that cannot be opened costs only the lines: they stay on the terminal.
  if (file_.is_open()) savedBuffer_ = std::cerr.rdbuf(file_.rdbuf());
  std::cerr << std::unitbuf;
}

LogFile::~LogFile() {
  if (savedBuffer_) std::cerr.rdbuf(savedBuffer_);
}
