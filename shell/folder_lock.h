// One game per folder: the game writes "Log.txt" where it stands, and a second game
// started there would empty the first one's live log and write over it. The folder
// is locked (an advisory lock, held until the game ends and let go by the system if
// it dies); a game that finds it locked stops before it touches anything. The
// installed launcher starts the game in its own state folder, which the same lock
// covers.
#pragma once

#include <string>

class FolderLock {
 public:
  FolderLock();  // locks the working folder
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False only when another game holds the folder; a folder that cannot be locked at
  // all (no lock support there) is played in unlocked.
  bool Held() const { return !takenByAnother_; }

 private:
  int fd_ = -1;
  bool takenByAnother_ = false;
};
