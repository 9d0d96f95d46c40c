// The standard streams as the game finds them: closed ones are opened on the null
// device before anything else takes their numbers, and a terminal whose reader has
// gone costs one line in the log, not the game.
#include "shell/std_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <sstream>

#include "media/terminal.h"

namespace {

// Runs `body` in a child; its exit status (0 when every check held), or -1 when a
// signal ended it.
int InChild(int (*body)()) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool IsNullDevice(int fd) {
  struct stat opened {
  }, null{};
  return fstat(fd, &opened) == 0 && stat("/dev/null", &null) == 0 &&
         opened.st_rdev == null.st_rdev && S_ISCHR(opened.st_mode);
}

// Started with standard error closed, the game's first file (then the X connection)
// took fd 2, and terminal lines went into it.
TEST(StandardStreams, AClosedStandardErrorIsOpenedOnTheNullDevice) {
  EXPECT_EQ(InChild([] {
              close(2);
              SetUpStandardStreams();
              const int next = open("/dev/zero", O_RDONLY);
              if (next == 2) return 1;
              return IsNullDevice(2) ? 0 : 2;
            }),
            0);
}

TEST(StandardStreams, AllThreeClosedAreAllOpened) {
  EXPECT_EQ(InChild([] {
              close(0);
              close(1);
              close(2);
              SetUpStandardStreams();
              for (int fd = 0; fd <= 2; ++fd) {
                if (!IsNullDevice(fd)) return 10 + fd;
              }
              return 0;
            }),
            0);
}

// `pinefall 2>&1 | head -1`: once head has gone, a terminal line once killed the game
// with SIGPIPE. Now the game lives on, and its log says so once.
TEST(StandardStreams, ADeadPipeIsSaidOnceInTheLogAndTheGamePlaysOn) {
  EXPECT_EQ(
      InChild([] {
        int ends[2];
        if (pipe(ends) != 0) return 1;
        close(ends[0]);  // the reader has gone
        dup2(ends[1], 2);
        SetUpStandardStreams();
        std::ostringstream log;
        std::cerr.rdbuf(log.rdbuf());
        SayOnTerminal("Pinefall: a first line\n");
        SayOnTerminal("Pinefall: a second line\n");
        const std::string said = log.str();
        const std::string expected =
            "Writing to the terminal failed (Broken pipe); its lines are lost from here on.\n";
        if (said != expected) return 2;
        return TerminalWriteFailed() ? 0 : 3;
      }),
      0);
}

}  // namespace
