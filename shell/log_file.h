// "Log.txt": every part of the game reports by writing to the standard error stream,
// which the entry points at this file for the run, flushing after every insertion.
// The file is never opened through a link, nor written when it is someone else's:
// such an entry is replaced. When it cannot be opened or written, the terminal says
// why once and the lines go on there.
#pragma once

#include <iostream>
#include <memory>
#include <string>

class LogFile {
 public:
  LogFile();
  ~LogFile();  // gives the standard error stream its own buffer back, then closes
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Whether "Log.txt" was opened; if not, the lines go to the terminal.
  bool Opened() const;
  // The whole path of the file the lines go to, for the player; empty when none opened.
  const std::string& Where() const { return where_; }
  // The last whole line written, empty before any: a failed step's own line.
  const std::string& LastLine() const;

  // The file's stream buffer: what it is given goes to `fd` (which it closes), or,
  // once a write has failed, to `terminal` after one line saying why.
  class Writer : public std::streambuf {
   public:
    Writer(int fd, int terminal);
    ~Writer() override;

    const std::string& LastLine() const { return lastLine_; }

   protected:
    int overflow(int c) override;
    int sync() override;

   private:
    void KeepLines(const char* text, size_t size);
    static constexpr int kBufferSize = 1024;
    static constexpr size_t kLongestKeptLine = 200;
    std::string line_;      // the line being written
    std::string lastLine_;  //
    int fd_;
    int terminal_;
    bool failed_ = false;
    char buffer_[kBufferSize];
  };

 private:
  std::unique_ptr<Writer> writer_;
  std::string where_;
  std::streambuf* savedBuffer_;
};
