// "Log.txt": every part of the game reports by writing to the standard error stream,
// which the entry points at this file for the run, flushing after every insertion.
#pragma once

#include <fstream>
#include <iostream>

class LogFile {
 public:
  LogFile();
  ~LogFile();  // gives the standard error stream its own buffer back, then closes
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

 private:
  std::ofstream file_;
  std::streambuf* savedBuffer_;
};
