// Quit signals as the message loop sees them: each caught one is taken once, with its
// line in the log; one the game was started with ignored (nohup) stays ignored; the
// handlers found are given back after the run.
#include "shell/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sstream>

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
  QuitSignals catching;
  bool taken = true;
  EXPECT_EQ(Take(&taken), "");
  EXPECT_FALSE(taken) << "nothing caught yet";
  for (const QuitCase& quit : cases) {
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

}  // namespace
