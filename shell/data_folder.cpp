/*
 * Joins the folder path set at build time to the running program's own folder, and returns an
 * empty string whenever a step fails or the platform is not desktop Linux.
 */
#include "shell/data_folder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

#ifndef PINEFALL_DATA_FROM_PROGRAM
#define PINEFALL_DATA_FROM_PROGRAM ""
#endif

std::string InstalledDataFolder() {
  const fs::path fromProgram(PINEFALL_DATA_FROM_PROGRAM);
  if (fromProgram.empty() || fromProgram == ".") return std::string();
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code error;
  // The program itself, with every link resolved: a link to it elsewhere changes nothing.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error || !program.is_absolute()) return std::string();
  // With "../data", a program at /opt/game/bin/run gives /opt/game/bin/../data, which canonical
  // below turns into /opt/game/data.
  const fs::path data = program.parent_path() / fromProgram;
  if (!fs::is_directory(data, error)) return std::string();
  const fs::path canonical = fs::canonical(data, error);
  return error ? std::string() : canonical.string();
#else
  return std::string();
#endif
}
