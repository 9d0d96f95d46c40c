// The terminal: fd 2 written directly, past std::cerr (which the log file takes).
#include "media/terminal.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <mutex>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

constexpr int kTerminal = 2;
std::atomic<bool> failed{false};

// What was said, from the start: a windowed program's failed start-up shows it, having
// no terminal. Kept up to a size a message shows, so a long run's lines cost nothing.
constexpr size_t kTranscriptBytes = 2048;
std::mutex transcriptLock;
std::string transcript;

void KeepInTranscript(const std::string& text) {
  std::lock_guard<std::mutex> hold(transcriptLock);
  if (transcript.size() < kTranscriptBytes) {
    transcript.append(text, 0, kTranscriptBytes - transcript.size());
  }
}

bool WriteAll(const char* text, size_t size) {
  while (size > 0) {
#ifdef _WIN32
    const long written = ::_write(kTerminal, text, static_cast<unsigned>(size));
#else
    const long written = static_cast<long>(::write(kTerminal, text, size));
#endif
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

void SayOnTerminal(const std::string& text) {
  KeepInTranscript(text);
  if (failed.load() || WriteAll(text.data(), text.size())) return;
  const int reason = errno;
  if (failed.exchange(true)) return;
  std::cerr << "Writing to the terminal failed (" << std::strerror(reason)
            << "); its lines are lost from here on." << std::endl;
}

bool TerminalWriteFailed() { return failed.load(); }

std::string TerminalTranscript() {
  std::lock_guard<std::mutex> hold(transcriptLock);
  return transcript;
}

void ClearTerminalTranscript() {
  std::lock_guard<std::mutex> hold(transcriptLock);
  transcript.clear();
}
