// A scratch folder that looks like the staged game to the program run in it: each
// entry of the staged folder linked in, so "Log.txt" lands in the scratch folder and
// the staged game stays as it was.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string MakeScratchGameDir(const std::string& stagedDir) {
  namespace fs = std::filesystem;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/pinefall-bench-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
  for (const auto& entry : fs::directory_iterator(stagedDir)) {
    const std::string name = entry.path().filename().string();
    if (name == "Log.txt" || name == "pinefall") continue;
    fs::create_symlink(fs::absolute(entry.path()), fs::path(pattern) / name);
  }
  return pattern;
}

inline void RemoveScratchGameDir(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
