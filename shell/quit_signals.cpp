// A terminal's Ctrl+C or a session's end asks the game to quit as the window's close
// would: the handler only records the request, and the loop does the teardown.
#include "shell/quit_signals.h"

#include <csignal>
#include <iostream>

namespace {

struct QuitSignal {
  int number;
  const char* line;
};

const QuitSignal kQuitSignals[] = {
#ifdef SIGHUP
    {SIGHUP, "Hang-up signal: quitting\n"},
#endif
    {SIGINT, "Interrupt signal: quitting\n"},
    {SIGTERM, "Termination signal: quitting\n"},
};

constexpr int kQuitSignalCount = sizeof kQuitSignals / sizeof kQuitSignals[0];

volatile std::sig_atomic_t caught;     // the last signal caught and not yet taken, or 0
void (*found[kQuitSignalCount])(int);  // the handlers given back at the end of the run

extern "C" void Catch(int number) { caught = number; }

bool StartedIgnored(int number) {
#ifdef _WIN32
  (void)number;
  return false;
#else
  struct sigaction current {};
  return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
#endif
}

}  // namespace

QuitSignals::QuitSignals() {
  caught = 0;
  for (int i = 0; i < kQuitSignalCount; ++i) {
    found[i] = StartedIgnored(kQuitSignals[i].number) ? SIG_IGN
                                                      : std::signal(kQuitSignals[i].number, Catch);
  }
}

QuitSignals::~QuitSignals() {
  for (int i = 0; i < kQuitSignalCount; ++i) {
    if (found[i] != SIG_ERR) std::signal(kQuitSignals[i].number, found[i]);
  }
  caught = 0;
}

bool TakeQuitSignal() {
  const int number = caught;
  if (number == 0) return false;
  caught = 0;
  for (const QuitSignal& quit : kQuitSignals) {
    if (quit.number == number) std::cerr << quit.line;
  }
  return true;
}
