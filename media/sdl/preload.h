// Reading and decoding the game's files on worker threads while the main thread makes
// the window and the renderer. The game names its start-up files before its window is
// made; each load then takes its file's result here, in the game's own order, so every
// log line and every failure stays where it was. A file never named, or named fewer
// times than it is loaded, is loaded by the caller as before.
//
// A picture is checked as picture_check.h says; a sound is converted whole.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "media/sdl/picture_check.h"

namespace sdl {

// Files in load order, claimed front to back by the workers and taken by the loads in
// that same order. A load that finds its file not yet claimed does it itself rather
// than wait behind the files before it.
class Preloader {
 public:
  Preloader() = default;
  Preloader(const Preloader&) = delete;
  Preloader& operator=(const Preloader&) = delete;
  ~Preloader() { Stop(); }

  // Queues these files (the platform's form), in this order, and starts `workers`
  // threads on them; files ending in ".wav" are sounds, the rest pictures. Only the
  // first call does anything.
  void Start(const std::vector<std::string>& paths, unsigned workers);

  // The next untaken result for `path`, waited for, or done here if no worker has
  // started it. False when no such file is queued.
  bool TakePicture(const std::string& path, CheckedPicture* picture);
  // `converted` tells whether the file was a sound that converted; `samples` holds it.
  bool TakeSound(const std::string& path, bool* converted, std::vector<int16_t>* samples);

  // Lets the workers finish the file each is on and end; the files no worker has
  // started are still done by whoever takes them.
  void Stop();

 private:
  struct Entry {
    explicit Entry(std::string file) : path(std::move(file)) {}
    std::string path;
    bool claimed = false;  // a thread is on it, or has done it
    bool done = false;
    bool taken = false;
    bool dropped = false;  // done, but let go for want of budget: its load does it again
    size_t held = 0;       // bytes its result holds while it waits
    CheckedPicture picture;
    bool converted = false;
    std::vector<int16_t> samples;
  };

  static void Work(Entry* entry);  // the file read and decoded, off the lock
  static size_t HeldBytes(const Entry& entry);
  Entry* Take(const std::string& path);
  void Run();

  std::mutex mutex_;
  std::condition_variable doneChanged_;
  std::deque<Entry> entries_;  // a deque: entries stay put while the queue grows
  std::vector<std::thread> workers_;
  bool started_ = false;
  bool stopping_ = false;
  size_t held_ = 0;  // bytes the waiting results hold
};

// The game's preloader, with a worker a core (at most a few).
void PreloadFiles(const std::vector<std::string>& paths);
bool TakePreloadedPicture(const std::string& path, CheckedPicture* picture);
bool TakePreloadedSound(const std::string& path, bool* converted, std::vector<int16_t>* samples);

}  // namespace sdl
