// Catches everything written to the log (the standard error stream) while it lives,
// as the game's log file would receive it, and reads it back as text or lines.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

class LogCapture {
 public:
  LogCapture() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~LogCapture() { std::cerr.rdbuf(saved_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::string Text() const { return text_.str(); }
  void Clear() { text_.str(""); }

  std::vector<std::string> Lines() const {
    std::istringstream in(text_.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // How often `text` was written since the last Clear.
  int Count(const std::string& text) const {
    const std::string all = text_.str();
    int count = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) {
      ++count;
    }
    return count;
  }

 private:
  std::ostringstream text_;
  std::streambuf* saved_;
};
