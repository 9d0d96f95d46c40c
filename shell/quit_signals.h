// A hang-up (the terminal closed, the session ended), an interrupt or a termination
// request quits the game as the quit key does: the teardown runs between two frames,
// after a line that says why. During start-up the loads stop at the next file; a
// start-up stuck in the kernel is ended by the signal's own default action within a
// second. After the first signal a second one ends the game at once.
#pragma once

// Catches the quit signals while it lives (the whole run, from before the window
// exists), then gives back the handlers it found, so a process that runs the game
// more than once (the tests) is interrupted as usual between runs. A signal the game
// was started with ignored (nohup) stays ignored.
class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;
};

// True once for each signal caught, after writing its line to the log; the message
// loop then asks for the teardown.
bool TakeQuitSignal();

// Whether a signal is caught and not yet taken (a start-up that failed asks).
bool QuitSignalCaught();

// The start-up is over: a stuck load can no longer hold the game.
void StartupFinished();

// A write past the process's file size limit (`ulimit -f`, a quota) fails as on a full
// disk, with the file's own report, instead of ending the game mid-save (SIGXFSZ).
// Once, before any file is written.
void IgnoreFileSizeSignal();
