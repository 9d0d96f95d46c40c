// Collects what the sound services write to the log (the standard error stream) while
// it lives, as the game's log file would receive it.
#pragma once

#include <iostream>
#include <sstream>
#include <string>

class LogCapture {
 public:
  LogCapture() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~LogCapture() { std::cerr.rdbuf(saved_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::string text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* saved_;
};
