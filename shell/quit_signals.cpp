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

volatile std::sig_atomic_t caught;  // the last signal caught and not yet taken, or 0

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

void CatchQuitSignals() {
  for (const QuitSignal& quit : kQuitSignals) {
    if (!StartedIgnored(quit.number)) std::signal(quit.number, Catch);
  }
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
