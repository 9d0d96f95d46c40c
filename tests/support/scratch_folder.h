// A new, empty folder of the test's own, as mkdtemp makes one, through the standard
// library so the same tests build for every platform the game ships on.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// `prefix` followed by a random suffix, created here and by no one else (creating a
// folder that already exists fails, so two tests never share one). Empty when no
// folder could be made.
inline std::filesystem::path MakeScratchFolder(const std::string& prefix) {
  constexpr int kAttempts = 100;
  static std::mt19937_64 names{std::random_device{}()};
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::filesystem::path folder = prefix + std::to_string(names());
    std::error_code error;
    if (std::filesystem::create_directory(folder, error)) return folder;
    if (error) return {};
  }
  return {};
}
