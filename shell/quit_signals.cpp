// A terminal's Ctrl+C or a session's end asks the game to quit as the window's close
// would: the handler only records the request, and the loop does the teardown.
#include "shell/quit_signals.h"

#include <csignal>
#include <iostream>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "media/files/budget.h"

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
// How long a start-up has, after a quit signal, to end by itself between two files.
constexpr unsigned kStartupGraceSeconds = 1;

volatile std::sig_atomic_t caught;       // the last signal caught and not yet taken, or 0
volatile std::sig_atomic_t startingUp;   // between QuitSignals and StartupFinished
volatile std::sig_atomic_t firstCaught;  // the first signal of the run, for the watchdog

#ifdef _WIN32
void (*found[kQuitSignalCount])(int);  // the handlers given back at the end of the run

extern "C" void Catch(int number) {
  caught = number;
  files::StopLoads();
}
#else
struct sigaction found[kQuitSignalCount];  // the handlers given back at the end of the run
struct sigaction foundAlarm;

// Only async-signal-safe calls: a flag, sigaction, alarm and raise.
extern "C" void Catch(int number) {
  caught = number;
  files::StopLoads();
  if (firstCaught != 0) return;
  firstCaught = number;
  // A second quit signal ends the process at once, as if the game had none.
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  for (const QuitSignal& quit : kQuitSignals) {
    sigaction(quit.number, &plain, nullptr);
  }
  // A start-up stuck in the kernel (a file on a dead network share, a display that
  // never answers) is ended by this same signal, its default action, in a second.
  if (startingUp) alarm(kStartupGraceSeconds);
}

extern "C" void EndStuckStartup(int) { raise(firstCaught); }

bool StartedIgnored(int number) {
  struct sigaction current {};
  return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}
#endif

}  // namespace

QuitSignals::QuitSignals() {
  caught = 0;
  firstCaught = 0;
  startingUp = 1;
  files::AllowLoads();
#ifdef _WIN32
  for (int i = 0; i < kQuitSignalCount; ++i) found[i] = std::signal(kQuitSignals[i].number, Catch);
#else
  struct sigaction catching {};
  catching.sa_handler = Catch;
  sigemptyset(&catching.sa_mask);
  for (const QuitSignal& quit : kQuitSignals) sigaddset(&catching.sa_mask, quit.number);
  catching.sa_flags = SA_RESTART;
  for (int i = 0; i < kQuitSignalCount; ++i) {
    sigaction(kQuitSignals[i].number, nullptr, &found[i]);
    if (!StartedIgnored(kQuitSignals[i].number)) {
      sigaction(kQuitSignals[i].number, &catching, nullptr);
    }
  }
  struct sigaction watchdog {};
  watchdog.sa_handler = EndStuckStartup;
  sigemptyset(&watchdog.sa_mask);
  sigaction(SIGALRM, &watchdog, &foundAlarm);
#endif
}

QuitSignals::~QuitSignals() {
#ifdef _WIN32
  for (int i = 0; i < kQuitSignalCount; ++i) {
    if (found[i] != SIG_ERR) std::signal(kQuitSignals[i].number, found[i]);
  }
#else
  alarm(0);
  sigaction(SIGALRM, &foundAlarm, nullptr);
  for (int i = 0; i < kQuitSignalCount; ++i) sigaction(kQuitSignals[i].number, &found[i], nullptr);
#endif
  caught = 0;
  startingUp = 0;
  files::AllowLoads();
}

void StartupFinished() { startingUp = 0; }

bool QuitSignalCaught() { return caught != 0; }

bool TakeQuitSignal() {
  const int number = caught;
  if (number == 0) return false;
  caught = 0;
  for (const QuitSignal& quit : kQuitSignals) {
    if (quit.number == number) std::cerr << quit.line;
  }
  return true;
}

void IgnoreFileSizeSignal() {
#ifdef SIGXFSZ
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}
