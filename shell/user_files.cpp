// Reading and writing the player's files with the care a file in a shared folder
// needs: another program may have put a link, a FIFO or a huge file in its place.
#include "shell/user_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "media/terminal.h"

#ifdef _WIN32
#include "shell/windows_paths.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
constexpr const char* kTemporarySuffix = ".new";
constexpr char kSeparator = '\\';
#else
constexpr const char* kFolder = "pinefall";
constexpr char kSeparator = '/';
constexpr mode_t kFileMode = 0644;
constexpr size_t kReadChunk = 4096;
constexpr const char* kTemporaryTemplate = ".XXXXXX";  // mkstemp's six letters
// A temporary this old is a crashed save's; a younger one may be another game's save
// under way (two games in two folders share one settings file).
constexpr time_t kStaleTemporarySeconds = 60;
#endif

#ifndef _WIN32
// Leftovers of saves killed between writing their temporary and renaming it: files
// named as the save names its temporaries, old enough that no save is still at work.
void RemoveStaleTemporaries(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
  const std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + ".";
  const size_t nameSize = prefix.size() + std::char_traits<char>::length(kTemporaryTemplate) - 1;
  DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
  if (!listing) return;
  const time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name.size() != nameSize || name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string stale = (folder.empty() ? std::string() : folder + "/") + name;
    struct stat info;
    if (lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        now - info.st_mtime >= kStaleTemporarySeconds) {
      unlink(stale.c_str());
    }
  }
  closedir(listing);
}

// A link the player made: theirs, in a folder of theirs that no one else may write.
// Anyone who could plant a link there could as well change the file itself.
bool PlayersOwnLink(const std::string& path) {
  struct stat link {};
  if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid != geteuid()) {
    return false;
  }
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  struct stat holder {};
  return stat(folder.c_str(), &holder) == 0 && holder.st_uid == geteuid() &&
         (holder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool FollowsLink(const std::string& path, FileLinks links) {
  return links == FileLinks::kFollowed || (links == FileLinks::kPlayersOwn && PlayersOwnLink(path));
}

// Where a link followed for writing leads: its target, even one not made yet.
std::string LinkTarget(const std::string& path) {
  std::error_code error;
  const fs::path target = fs::read_symlink(path, error);
  if (error) return path;
  const fs::path resolved = target.is_absolute() ? target : fs::path(path).parent_path() / target;
  const fs::path whole = fs::weakly_canonical(resolved, error);
  return (error ? resolved : whole).string();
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

}  // namespace

void ReportToPlayer(const std::string& line) { SayOnTerminal("Pinefall: " + line + "\n"); }

std::string UserFolder(const char* xdgVariable, const char* homeFallback,
                       const char* windowsVariable) {
#ifdef _WIN32
  (void)homeFallback;
  return WindowsUserFolder(xdgVariable, windowsVariable);
#else
  (void)windowsVariable;
  const char* xdg = std::getenv(xdgVariable);
  // XDG asks for an absolute path and says to ignore anything else.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + kFolder;
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/" + homeFallback + "/" + kFolder;
  return std::string();
#endif
}

std::string PathInFolder(const std::string& folder, const std::string& name) {
  return folder + kSeparator + name;
}

bool ReadUserFile(const std::string& path, size_t maxBytes, std::string* text, std::string* why,
                  FileLinks links) {
  try {
#ifdef _WIN32
    (void)links;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(fs::u8path(path), error);
    if (error || !fs::exists(status)) {
      *why = "missing";
      return false;
    }
    if (!fs::is_regular_file(status)) {
      *why = "not a regular file";
      return false;
    }
    std::ifstream file(fs::u8path(path), std::ios::binary);
    if (!file) {
      *why = "cannot be opened";
      return false;
    }
    std::string read(maxBytes + 1, '\0');
    file.read(&read[0], static_cast<std::streamsize>(maxBytes + 1));
    if (file.bad()) {
      *why = "cannot be read";
      return false;
    }
    read.resize(static_cast<size_t>(file.gcount()));
#else
    // No link is followed unless it may be, and a FIFO does not block the open; only a
    // regular file is read.
    const int noFollow = FollowsLink(path, links) ? 0 : O_NOFOLLOW;
    const int fd = open(path.c_str(), O_RDONLY | noFollow | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
      *why = errno == ELOOP ? "a link, not a file" : std::strerror(errno);
      return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd);
      *why = "not a regular file";
      return false;
    }
    std::string read;
    read.reserve(std::min(static_cast<size_t>(info.st_size), maxBytes) + 1);
    char chunk[kReadChunk];
    for (;;) {
      const ssize_t got = ::read(fd, chunk, sizeof chunk);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) {
        *why = std::strerror(errno);
        close(fd);
        return false;
      }
      if (got == 0) break;
      read.append(chunk, static_cast<size_t>(got));
      if (read.size() > maxBytes) break;
    }
    close(fd);
#endif
    if (read.size() > maxBytes) {
      *why = "too long";
      return false;
    }
    *text = std::move(read);
    return true;
  } catch (const std::bad_alloc&) {
    *why = "too big for the memory left";
    return false;
  }
}

bool WriteUserFile(const std::string& givenPath, const std::string& text, std::string* why,
                   FileLinks links) {
#ifdef _WIN32
  (void)links;
  const std::string& path = givenPath;
#else
  const std::string path = FollowsLink(givenPath, links) ? LinkTarget(givenPath) : givenPath;
#endif
  std::error_code error;
  const fs::path target = fs::u8path(path);
  fs::create_directories(target.parent_path(), error);
  if (error) {
    *why = error.message();
    return false;
  }
#ifdef _WIN32
  const fs::path temporary = fs::u8path(path + kTemporarySuffix);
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
#else
  RemoveStaleTemporaries(path);
  std::string temporary = path + kTemporaryTemplate;
  const int fd = mkstemp(&temporary[0]);
  if (fd < 0) {
    *why = std::strerror(errno);
    return false;
  }
  fchmod(fd, kFileMode);  // mkstemp makes it private; scores and replays are no secret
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

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(fs::u8path(folder), error), end; !error && it != end;
       it.increment(error)) {
    std::error_code statusError;
    if (it->symlink_status(statusError).type() == fs::file_type::regular) {
      names.push_back(it->path().filename().u8string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool RemoveUserFile(const std::string& path) {
  std::error_code error;
  return fs::remove(fs::u8path(path), error);
}
