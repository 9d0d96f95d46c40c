// The settings file: one "name=0" or "name=1" line per switch ("fullscreen", "muted",
// "fps"); one "music=<percent>", one "effects=<percent>" and one "voices=<percent>"
// line (0 to 100); and one
// "difficulty=<word>", one "prompts=<word>" and one "hud=<word>" line; nothing else.
// Any of them may be missing (an older file, or one written by hand): each missing
// line keeps its default, and the next change writes the file whole. A line given
// twice must say the same both times. Anything else is a damaged file, and the
// defaults stand in for it.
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
#include <string>

#include "media/files/regular_file.h"
#include "shell/user_files.h"

namespace {

constexpr const char* kFileName = "settings";
constexpr size_t kMaxFileBytes = 4096;              // a real file is a few dozen
constexpr const char* kFallbackConfig = ".config";  // under $HOME, as XDG says
#ifdef _WIN32
constexpr const char* kNoFolder =
    "no config folder (neither XDG_CONFIG_HOME nor APPDATA names a Windows folder)";
#else
constexpr const char* kFolder = "pinefall";
constexpr const char* kNoFolder = "no config folder (neither XDG_CONFIG_HOME nor HOME is set)";
#endif

// Every line of the file is one of these, each at most once, written in this order.
enum class Kind { Switch, Percent, Word };
struct Line {
  const char* name;
  Kind kind;
  bool Settings::*onOff;
  int Settings::*percent;
  std::string Settings::*word;
};

const Line kLines[] = {
    {"fullscreen", Kind::Switch, &Settings::fullscreen, nullptr, nullptr},
    {"muted", Kind::Switch, &Settings::muted, nullptr, nullptr},
    {"fps", Kind::Switch, &Settings::frameRateShown, nullptr, nullptr},
    {"music", Kind::Percent, nullptr, &Settings::musicVolume, nullptr},
    {"effects", Kind::Percent, nullptr, &Settings::effectsVolume, nullptr},
    {"voices", Kind::Percent, nullptr, &Settings::voicesVolume, nullptr},
    {"difficulty", Kind::Word, nullptr, nullptr, &Settings::difficulty},
    {"prompts", Kind::Word, nullptr, nullptr, &Settings::prompts},
    {"hud", Kind::Word, nullptr, nullptr, &Settings::hud},
};
constexpr int kLineCount = sizeof kLines / sizeof kLines[0];

constexpr size_t kLongestWord = 16;
constexpr int kWholePercent = 100;
constexpr size_t kLongestPercent = 3;  // "100"

// A word of lowercase letters, as the game names its difficulties.
bool IsWord(const std::string& value) {
  if (value.empty() || value.size() > kLongestWord) return false;
  for (char c : value) {
    if (c < 'a' || c > 'z') return false;
  }
  return true;
}

// A whole percent from 0 to 100 in plain digits.
bool ReadPercent(const std::string& value, int* out) {
  if (value.empty() || value.size() > kLongestPercent) return false;
  int read = 0;
  for (char c : value) {
    if (c < '0' || c > '9') return false;
    read = read * 10 + (c - '0');
  }
  if (read > kWholePercent) return false;
  *out = read;
  return true;
}

// The value of one line into `read`; false when it is not a value of its kind.
bool ReadValue(const Line& line, const std::string& value, Settings* read) {
  switch (line.kind) {
    case Kind::Switch:
      if (value != "0" && value != "1") return false;
      read->*line.onOff = value == "1";
      return true;
    case Kind::Percent:
      return ReadPercent(value, &(read->*line.percent));
    case Kind::Word:
      if (!IsWord(value)) return false;
      read->*line.word = value;
      return true;
  }
  return false;
}

// One line on stderr, which the log does not take: its lines stay the game's own.
void Report(const std::string& line) { std::fprintf(stderr, "Pinefall: %s\n", line.c_str()); }

}  // namespace

std::string SettingsPath() {
#ifdef _WIN32
  // A Windows player's settings live in %APPDATA%, unless XDG names a Windows folder.
  const std::string folder = UserFolder("XDG_CONFIG_HOME", kFallbackConfig, "APPDATA");
  return folder.empty() ? folder : PathInFolder(folder, kFileName);
#else
  std::string config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // XDG asks for an absolute path and says to ignore anything else.
  if (xdg && xdg[0] == '/') {
    config = xdg;
  } else if (home && home[0] == '/') {
    config = std::string(home) + "/" + kFallbackConfig;
  } else {
    return std::string();
  }
  return config + "/" + kFolder + "/" + kFileName;
#endif
}

bool ReadSettings(const std::string& path, Settings* out, std::string* why) {
  std::string text;
  if (!files::ReadRegularFile(path, files::ReadOptions{kMaxFileBytes}, &text, why)) return false;
  if (text.empty() || text.back() != '\n') {
    *why = "cut short";
    return false;
  }

  Settings read;
  bool seen[kLineCount] = {};
  std::string said[kLineCount];  // each line's value as first given
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A file saved by a Windows editor ends its lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    const std::string name = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
    int index = -1;
    for (int i = 0; i < kLineCount; ++i) {
      if (name == kLines[i].name) index = i;
    }
    if (index < 0 || !ReadValue(kLines[index], value, &read) ||
        (seen[index] && value != said[index])) {
      *why = "damaged";
      return false;
    }
    seen[index] = true;
    said[index] = value;
  }
  *out = read;
  return true;
}

bool WriteSettings(const std::string& path, const Settings& settings, std::string* why) {
  std::string text;
  for (const Line& line : kLines) {
    std::string value;
    switch (line.kind) {
      case Kind::Switch:
        value = settings.*line.onOff ? "1" : "0";
        break;
      case Kind::Percent:
        if (settings.*line.percent < 0 || settings.*line.percent > kWholePercent) continue;
        value = std::to_string(settings.*line.percent);
        break;
      case Kind::Word:
        value = settings.*line.word;
        if (!IsWord(value)) continue;  // none chosen yet
        break;
    }
    text += std::string(line.name) + "=" + value + "\n";
  }
  return WriteUserFile(path, text, why, FileLinks::kPlayersOwn);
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
      Report(std::string(kNoFolder) + "; full screen, sound on");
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

void RememberOptions(const OptionChoices& choices) {
  Settings& settings = CurrentSettings();
  settings.musicVolume = choices.musicVolume;
  settings.effectsVolume = choices.effectsVolume;
  settings.voicesVolume = choices.voicesVolume;
  settings.frameRateShown = choices.frameRateShown;
  settings.prompts = choices.prompts;
  settings.hud = choices.hud;
  Save();
}
