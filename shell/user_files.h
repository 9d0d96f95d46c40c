// The player's own files beside the game: where they live, read with care (a regular
// file only, never waiting on a FIFO, never past a size, through a link only where the
// player made it) and written whole (beside the old one, synced, then renamed over it).
#pragma once

#include <string>
#include <vector>

// The folder for a kind of file: $<xdgVariable>/pinefall, else ~/<homeFallback>/pinefall,
// on Windows %<windowsVariable>%\Pinefall unless the XDG variable names a Windows
// folder (shell/windows_paths.h). Empty when none can be named.
std::string UserFolder(const char* xdgVariable, const char* homeFallback,
                       const char* windowsVariable);

// Whether a link in the file's own place is gone through.
enum class FileLinks {
  // A file the game names and makes itself, in a folder others might write: never.
  kRefused,
  // The player's settings or scores: a link that the player owns, in a folder no one
  // else can write, is the player's own doing (dotfiles kept elsewhere) and is followed;
  // a write goes to its target, so the link stays a link.
  kPlayersOwn,
  // A file the player named on the command line: taken as given.
  kFollowed,
};

// `name` in `folder`, joined with the system's separator.
std::string PathInFolder(const std::string& folder, const std::string& name);

// The file's whole text; false with the reason in `why` when it is missing, not a
// regular file, a link not to be followed, unreadable, longer than `maxBytes`, or more
// than the memory left can hold.
bool ReadUserFile(const std::string& path, size_t maxBytes, std::string* text, std::string* why,
                  FileLinks links = FileLinks::kRefused);
// Writes `text` as the whole file, making its folder if needed; a failed write (a full
// disk, a size limit) leaves the old file as it was and no temporary behind.
bool WriteUserFile(const std::string& path, const std::string& text, std::string* why,
                   FileLinks links = FileLinks::kRefused);

// The names of the regular files in `folder` (not links), sorted; empty when it cannot
// be listed.
std::vector<std::string> FilesIn(const std::string& folder);
bool RemoveUserFile(const std::string& path);

// One line on stderr, which the log does not take: its lines stay the game's own.
void ReportToPlayer(const std::string& line);
