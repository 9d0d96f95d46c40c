// Quit signals as the message loop sees them: each caught one is taken once, with its
// line in the log; one the game was started with ignored (nohup) stays ignored.
#include "shell/quit_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sstream>

namespace {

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
  CatchQuitSignals();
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
  CatchQuitSignals();
  ASSERT_EQ(std::raise(SIGHUP), 0);  // the test process lives on only if it is ignored
  bool taken = true;
  EXPECT_EQ(Take(&taken), "");
  EXPECT_FALSE(taken);
}

}  // namespace
