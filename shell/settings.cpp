// The settings file: one "name=0" or "name=1" line per choice, every choice present,
// nothing else. Anything else is a damaged file, and the defaults stand in for it.
#include "shell/settings.h"

#ifdef _WIN32
#include <filesystem>
#include <system_error>
#else
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "media/files/regular_file.h"

namespace {

constexpr const char* kFolder = "pinefall";
constexpr const char* kFileName = "settings";
constexpr size_t kMaxFileBytes = 4096;  // a real file is a few dozen
#ifdef _WIN32
constexpr const char* kWindowsFolder = "Pinefall";  // under %APPDATA%, as Windows games do
constexpr const char* kTemporarySuffix = ".new";
#else
constexpr const char* kFallbackConfig = ".config";  // under $HOME, as XDG says
constexpr mode_t kFolderMode = 0755;
constexpr mode_t kFileMode = 0644;
constexpr const char* kTemporaryTemplate = ".XXXXXX";  // mkstemp's six letters
// A temporary this old is a crashed save's; a younger one may be another game's save
// under way (two games in two folders share one settings file).
constexpr time_t kStaleTemporarySeconds = 60;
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

#ifdef _WIN32
// Written beside the old file, then moved over it (std::filesystem's rename replaces an
// existing file there, as rename does on POSIX).
bool WriteAndReplace(const std::string& path, const std::string& text, std::string* why) {
  namespace fs = std::filesystem;
  const fs::path target = fs::u8path(path);
  const fs::path temporary = fs::u8path(path + kTemporarySuffix);
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  if (error) {
    *why = error.message();
    return false;
  }
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      *why = "cannot be written";
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::rename(temporary, target, error);
  if (error) {
    *why = error.message();
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}
#else
std::string Folder(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Each missing folder on the way, as `mkdir -p` would.
bool MakeFolders(const std::string& folder) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), kFolderMode) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Leftovers of saves killed between writing their temporary and renaming it: files
// named as the save names its temporaries, old enough that no save is still at work.
void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = Folder(path);
  const std::string prefix = path.substr(folder.size() + 1) + ".";
  const size_t nameSize = prefix.size() + std::char_traits<char>::length(kTemporaryTemplate) - 1;
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (!listing) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() != nameSize || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string stale = folder + "/" + name;
    struct stat info;
    if (lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        now - info.st_mtime >= kStaleTemporarySeconds) {
      unlink(stale.c_str());
    }
  }
  closedir(listing);
}

bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}
#endif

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
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A file saved by a Windows editor ends its lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t equals = line.find('=');
    const std::string name = line.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : line.substr(equals + 1);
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
#ifdef _WIN32
  return WriteAndReplace(path, text, why);
#else
  if (!MakeFolders(Folder(path))) {
    *why = std::strerror(errno);
    return false;
  }
  RemoveStaleTemporaries(path);
  std::string temporary = path + kTemporaryTemplate;
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  fchmod(fd, kFileMode);  // mkstemp makes it private; the choices are no secret
  const bool written = WriteAll(fd, text) && fsync(fd) == 0;
  const int writeErrno = errno;
  const bool closed = close(fd) == 0;
  if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
    *why = std::strerror(written && closed ? errno : writeErrno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
#endif
}

Settings& CurrentSettings() {
  static Settings current;
  static bool loaded;
  if (!loaded) {
    loaded = true;
    const std::string path = SettingsPath();
    std::string why;
    if (path.empty()) {
      Report("no config folder (neither XDG_CONFIG_HOME nor HOME is set); full screen, sound on");
    } else if (!ReadSettings(path, &current, &why)) {
      Report("settings " + path + ": " + why + "; full screen, sound on");
    }
  }
  return current;
}

namespace {

void Save() {
  const std::string path = SettingsPath();
  std::string why;
  if (path.empty()) {
    Report("no config folder to remember settings in");
  } else if (!WriteSettings(path, CurrentSettings(), &why)) {
    Report("settings " + path + " not saved: " + why);
  }
}

}  // namespace

void RememberFullscreen(bool fullscreen) {
  CurrentSettings().fullscreen = fullscreen;
  Save();
}

void RememberMuted(bool muted) {
  CurrentSettings().muted = muted;
  Save();
}
