#include "shell/std_streams.h"

#include <fcntl.h>

#include <cerrno>
#include <csignal>

#ifndef _WIN32
#include <unistd.h>
#endif

void SetUpStandardStreams() {
#ifndef _WIN32
  // In order: open() takes the lowest free number, which is the one just found closed.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
#endif
}
