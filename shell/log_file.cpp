#include "shell/log_file.h"

namespace {
constexpr const char* kLogName = "Log.txt";
}

LogFile::LogFile() : file_(kLogName, std::ios::out | std::ios::trunc), savedBuffer_(nullptr) {
  // A log that cannot be opened costs only the lines: they stay on the terminal.
  if (file_.is_open()) savedBuffer_ = std::cerr.rdbuf(file_.rdbuf());
  std::cerr << std::unitbuf;
}

LogFile::~LogFile() {
  if (savedBuffer_) std::cerr.rdbuf(savedBuffer_);
}
