// Reading and decoding the game's files on worker threads while the main thread makes
// the window and the renderer. The game names its start-up files before its window is
// made; each load then takes its file's result here, in the game's own order, so every
// log line and every failure stays where it was. A file never named, or named fewer
// times than it is loaded, is loaded by the caller as before.
//
// The queue knows no kind of file: each kind gives the work that reads one file and
// takes its own results (preload_sound.h, preload_picture.h), so the sound backend
// builds without the picture decoders.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdl {

// What the work made of one file; each kind of file derives its own.
struct Preloaded {
  virtual ~Preloaded() = default;
  // The bytes it holds while it waits for its load, which the budget must allow for.
  virtual size_t HeldBytes() const = 0;
};

// Reads and decodes the file at `path` (the platform's form). Safe on any thread.
using PreloadWork = std::unique_ptr<Preloaded> (*)(const std::string& path);

struct PreloadFile {
  std::string path;
  PreloadWork work;
};

// Files in load order, claimed front to back by the workers and taken by the loads in
// that same order. A load that finds its file not yet claimed does it itself rather
// than wait behind the files before it.
class Preloader {
 public:
  Preloader() = default;
  Preloader(const Preloader&) = delete;
  Preloader& operator=(const Preloader&) = delete;
  ~Preloader() { Stop(); }

  // Queues these files, in this order, and starts `workers` threads on them. Only the
  // first call does anything.
  void Start(const std::vector<PreloadFile>& files, unsigned workers);

  // The next untaken result for `path` queued with this `work`, waited for, or done here
  // if no worker has started it. Null when no such file is queued.
  std::unique_ptr<Preloaded> Take(const std::string& path, PreloadWork work);

  // Lets the workers finish the file each is on and end; the files no worker has
  // started are still done by whoever takes them.
  void Stop();

 private:
  struct Entry {
    explicit Entry(PreloadFile queued) : file(std::move(queued)) {}
    PreloadFile file;
    bool claimed = false;  // a thread is on it, or has done it
    bool done = false;
    bool taken = false;
    std::unique_ptr<Preloaded> result;
    bool dropped = false;  // done, but let go for want of budget: its load does it again
    size_t held = 0;       // bytes its result holds while it waits
  };

  static void Work(Entry* entry);  // the file read and decoded, off the lock
  void Run();

  std::mutex mutex_;
  std::condition_variable doneChanged_;
  std::deque<Entry> entries_;  // a deque: entries stay put while the queue grows
  std::vector<std::thread> workers_;
  bool started_ = false;
  bool stopping_ = false;
  size_t held_ = 0;  // bytes the waiting results hold
};

// The game's preloader; its end at exit joins the workers.
Preloader& GamePreloader();

// Starts the game's preloader on these files, with a worker a core (at most a few).
void PreloadFiles(const std::vector<PreloadFile>& files);

}  // namespace sdl
