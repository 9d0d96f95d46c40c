// The settings file: one "name=0" or "name=1" line per choice, every choice present,
// and at most one "difficulty=<word>" line; nothing else. Anything else is a damaged
// file, and the defaults stand in for it.
#include "shell/settings.h"

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <sys/stat.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "media/files/regular_file.h"
#include "shell/user_files.h"

namespace {

constexpr const char* kFolder = "pinefall";
constexpr const char* kFileName = "settings";
constexpr size_t kMaxFileBytes = 4096;  // a real file is a few dozen
#ifdef _WIN32
constexpr const char* kWindowsFolder = "Pinefall";  // under %APPDATA%, as Windows games do
#else
constexpr const char* kFallbackConfig = ".config";  // under $HOME, as XDG says
#endif

struct Choice {
  const char* name;
  bool Settings::*value;
};

const Choice kChoices[] = {
    {"fullscreen", &Settings::fullscreen},
    {"muted", &Settings::muted},
};
constexpr int kChoiceCount = sizeof kChoices / sizeof kChoices[0];

constexpr const char* kDifficultyName = "difficulty";
constexpr size_t kLongestWord = 16;

// A word of lowercase letters, as the game names its difficulties.
bool IsWord(const std::string& value) {
  if (value.empty() || value.size() > kLongestWord) return false;
  for (char c : value) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// One line on stderr, which the log does not take: its lines stay the game's own.
void Report(const std::string& line) { std::fprintf(stderr, "Pinefall: %s\n", line.c_str()); }

}  // namespace

std::string SettingsPath() {
  std::string config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
#ifdef _WIN32
  // A Windows player's settings live in %APPDATA%, unless XDG names a folder.
  const char* appData = std::getenv("APPDATA");
  if ((!xdg || !*xdg) && appData && *appData) {
    return std::string(appData) + "\\" + kWindowsFolder + "\\" + kFileName;
  }
  if (xdg && std::filesystem::u8path(xdg).is_absolute()) {
    config = xdg;
  } else {
    return std::string();
  }
#else
  const char* home = std::getenv("HOME");
  // XDG asks for an absolute path and says to ignore anything else.
  if (xdg && xdg[0] == '/') {
    config = xdg;
  } else if (home && home[0] == '/') {
    config = std::string(home) + "/" + kFallbackConfig;
  } else {
    return std::string();
  }
#endif
  return config + "/" + kFolder + "/" + kFileName;
}

bool ReadSettings(const std::string& path, Settings* out, std::string* why) {
  std::string text;
  if (!files::ReadRegularFile(path, files::ReadOptions{kMaxFileBytes}, &text, why)) return false;
  if (text.empty() || text.back() != '\n') {
    *why = "cut short";
    return false;
  }

  Settings read;
  bool seen[kChoiceCount] = {};
  bool seenDifficulty = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A file saved by a Windows editor ends its lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    const std::string name = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
    if (name == kDifficultyName) {
      if (seenDifficulty || !IsWord(value)) {
        *why = "damaged";
        return false;
      }
      seenDifficulty = true;
      read.difficulty = value;
      continue;
    }
    int index = -1;
    for (int i = 0; i < kChoiceCount; ++i) {
      if (name == kChoices[i].name) index = i;
    }
    if (index < 0 || seen[index] || (value != "0" && value != "1")) {
      *why = "damaged";
      return false;
    }
    seen[index] = true;
    read.*kChoices[index].value = value == "1";
  }
  for (bool found : seen) {
    if (!found) {
      *why = "incomplete";
      return false;
    }
  }
  *out = read;
  return true;
}

bool WriteSettings(const std::string& path, const Settings& settings, std::string* why) {
  std::string text;
  for (const Choice& choice : kChoices) {
    text += std::string(choice.name) + "=" + (settings.*choice.value ? "1" : "0") + "\n";
  }
  if (IsWord(settings.difficulty))
    text += std::string(kDifficultyName) + "=" + settings.difficulty + "\n";
  return WriteUserFile(path, text, why);
}

namespace {

bool fileMissing;  // at start-up: the file is made at the first change or the quit

bool FileMissing(const std::string& path) {
#ifdef _WIN32
  std::error_code error;
  return !std::filesystem::exists(std::filesystem::u8path(path), error) && !error;
#else
  struct stat status;
  return stat(path.c_str(), &status) != 0 && errno == ENOENT;
#endif
}

}  // namespace

// Read again only when the folder named changes (a test's own config folder).
Settings& CurrentSettings() {
  static Settings current;
  static bool loaded;
  static std::string loadedPath;
  const std::string path = SettingsPath();
  if (!loaded || path != loadedPath) {
    loaded = true;
    loadedPath = path;
    current = Settings{};
    fileMissing = false;
    std::string why;
    if (path.empty()) {
      Report("no config folder (neither XDG_CONFIG_HOME nor HOME is set); full screen, sound on");
    } else if (!ReadSettings(path, &current, &why)) {
      // A first run has no file yet: nothing is wrong, and the terminal stays quiet.
      fileMissing = FileMissing(path);
      if (!fileMissing) Report("settings " + path + ": " + why + "; full screen, sound on");
    }
  }
  return current;
}

namespace {

void Save() {
  fileMissing = false;
  const std::string path = SettingsPath();
  std::string why;
  if (path.empty()) {
    Report("no config folder to remember settings in");
  } else if (!WriteSettings(path, CurrentSettings(), &why)) {
    Report("settings " + path + " not saved: " + why);
  }
}

}  // namespace

void KeepSettingsFile() {
  CurrentSettings();
  if (fileMissing) Save();
}

void RememberFullscreen(bool fullscreen) {
  CurrentSettings().fullscreen = fullscreen;
  Save();
}

void RememberMuted(bool muted) {
  CurrentSettings().muted = muted;
  Save();
}

void RememberDifficulty(const std::string& word) {
  CurrentSettings().difficulty = word;
  Save();
}
