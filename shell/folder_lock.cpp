/*
 * The constructor tries for an exclusive hold on the working folder, and the descriptor keeps it
 * until the destructor closes it. Only a refusal caused by another holder sets the flag.
 */
#include "shell/folder_lock.h"

#include <fcntl.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr const char* kLockName = "Log.txt.lock";  // Windows locks files, not folders
#endif

}  // namespace

#ifdef _WIN32
// A file opened for writing with no sharing: a second game's open is refused.
FolderLock::FolderLock() {
  HANDLE lock = CreateFileA(kLockName, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (lock == INVALID_HANDLE_VALUE) {
    takenByAnother_ = GetLastError() == ERROR_SHARING_VIOLATION;
    return;
  }
  fd_ = _open_osfhandle(reinterpret_cast<intptr_t>(lock), 0);
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) _close(fd_);
}
#else
FolderLock::FolderLock() {
  fd_ = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return;
  int locked;
  do {
    // Non-blocking, so a folder already held is reported at once instead of waited for; a call
    // interrupted by a signal is tried again.
    locked = flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0 && errno == EWOULDBLOCK) takenByAnother_ = true;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) close(fd_);
}
#endif
