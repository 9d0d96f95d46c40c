// Quit signals as the message loop sees them: each caught one is taken once, with its
// line in the log; one the game was started with ignored (nohup) stays ignored; the
// handlers found are given back after the run.
#include "shell/quit_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

namespace {

volatile std::sig_atomic_t counted;

class QuitSignalsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (int number : {SIGHUP, SIGINT, SIGTERM}) std::signal(number, SIG_DFL);
    std::cerr.rdbuf(saved_);
  }
  // The lines written while taking a signal.
  std::string Take(bool* taken) {
    std::ostringstream log;
    std::cerr.rdbuf(log.rdbuf());
    *taken = TakeQuitSignal();
    std::cerr.rdbuf(saved_);
    return log.str();
  }
  std::streambuf* saved_ = std::cerr.rdbuf();
};

struct QuitCase {
  int number;
  const char* line;
};

TEST_F(QuitSignalsTest, EachIsTakenOnceWithItsLine) {
  const QuitCase cases[] = {{SIGHUP, "Hang-up signal: quitting\n"},
                            {SIGINT, "Interrupt signal: quitting\n"},
                            {SIGTERM, "Termination signal: quitting\n"}};
  for (const QuitCase& quit : cases) {
    // A run catches its first signal; a second would end the process (below).
    QuitSignals catching;
    bool taken = true;
    EXPECT_EQ(Take(&taken), "");
    EXPECT_FALSE(taken) << "nothing caught yet";
    ASSERT_EQ(std::raise(quit.number), 0);
    EXPECT_EQ(Take(&taken), quit.line);
    EXPECT_TRUE(taken);
    EXPECT_EQ(Take(&taken), "");
    EXPECT_FALSE(taken) << quit.line << " taken twice";
  }
}

TEST_F(QuitSignalsTest, AHangUpIgnoredAtStartStaysIgnored) {
  std::signal(SIGHUP, SIG_IGN);
  QuitSignals catching;
  ASSERT_EQ(std::raise(SIGHUP), 0);  // the test process lives on only if it is ignored
  bool taken = true;
  EXPECT_EQ(Take(&taken), "");
  EXPECT_FALSE(taken);
}

extern "C" void Count(int) { ++counted; }

TEST_F(QuitSignalsTest, TheHandlersFoundAreGivenBackAfterTheRun) {
  counted = 0;
  std::signal(SIGTERM, Count);
  {
    QuitSignals catching;
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_EQ(counted, 0) << "caught by the game while it runs";
  }
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_EQ(counted, 1);
  bool taken = true;
  EXPECT_EQ(Take(&taken), "");
  EXPECT_FALSE(taken) << "a signal of the run is not left over for the next";
}

int readyFd = -1;  // the child writes a byte here when ready for the next signal

void SayReady() {
  const char go = 'g';
  if (write(readyFd, &go, 1) != 1) _exit(2);
}

// Runs `body` in a child process that catches the quit signals, and sends it `number`
// `count` times, each once the child says it is ready; the child's status, or -1 when
// it is still alive `seconds` after the last.
int StatusAfterSignals(void (*body)(), int number, int count, int seconds) {
  sigset_t childEnded;
  sigemptyset(&childEnded);
  sigaddset(&childEnded, SIGCHLD);
  sigset_t saved;
  sigprocmask(SIG_BLOCK, &childEnded, &saved);
  int ready[2];
  if (pipe(ready) != 0) return -2;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    readyFd = ready[1];
    QuitSignals catching;
    SayReady();
    body();
    _exit(0);
  }
  close(ready[1]);
  for (int i = 0; i < count; ++i) {
    char go = 0;
    if (read(ready[0], &go, 1) != 1) break;
    kill(child, number);
  }
  close(ready[0]);
  int status = -1;
  const timespec wait{seconds, 0};
  if (sigtimedwait(&childEnded, nullptr, &wait) == SIGCHLD) {
    waitpid(child, &status, 0);
  } else {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  return status;
}

std::string fifoPath;

// A load stuck in the kernel: a blocking open of a FIFO that no one writes.
void OpenAFifoNoOneWrites() {
  const int fd = open(fifoPath.c_str(), O_RDONLY);
  if (fd >= 0) close(fd);
}

// Before, only SIGKILL ended a start-up stuck on a file: the handler set its flag and
// the open went on waiting.
TEST(QuitSignalsDuringStartup, ASignalEndsAStartupStuckInTheKernel) {
  fifoPath = testing::TempDir() + "quit_signals_fifo_" + std::to_string(getpid());
  ASSERT_EQ(mkfifo(fifoPath.c_str(), 0600), 0);
  const int status = StatusAfterSignals(OpenAFifoNoOneWrites, SIGTERM, 1, 10);
  unlink(fifoPath.c_str());
  ASSERT_NE(status, -1) << "still stuck 10 s after the signal";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

// One that is not stuck ends by itself; a second signal ends it at once.
void WaitForever() {
  for (;;) {
    pause();
    SayReady();
  }
}

TEST(QuitSignalsDuringStartup, ASecondSignalEndsTheGameAtOnce) {
  StartupFinished();  // no watchdog: only the second signal can end the child
  const int status = StatusAfterSignals(
      [] {
        StartupFinished();
        WaitForever();
      },
      SIGINT, 2, 10);
  ASSERT_NE(status, -1) << "a second interrupt did not end it";
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
}

}  // namespace
