// The preload queue and its workers.
#include "media/sdl/preload.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "media/files/budget.h"

namespace sdl {

namespace {

constexpr unsigned kMostWorkers = 4;  // the files are few; more threads only contend

}  // namespace

void Preloader::Start(const std::vector<PreloadFile>& files, unsigned workers) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return;
    started_ = true;
    for (const PreloadFile& file : files) entries_.emplace_back(file);
  }
  const size_t count = std::min<size_t>(workers, files.size());
  for (size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Run(); });
}

void Preloader::Work(Entry* entry) { entry->result = entry->file.work(entry->file.path); }

std::unique_ptr<Preloaded> Preloader::Take(const std::string& path, PreloadWork work) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return !entry.taken && entry.file.work == work && entry.file.path == path;
  });
  if (found == entries_.end()) return nullptr;
  Entry* entry = &*found;
  entry->taken = true;
  if (!entry->claimed) {
    entry->claimed = true;
    lock.unlock();
    Work(entry);
    lock.lock();
    entry->done = true;
  }
  doneChanged_.wait(lock, [entry] { return entry->done; });
  held_ -= entry->held;
  entry->held = 0;
  if (entry->dropped) {
    // A worker found no room for it in the budget: done here, in the game's order.
    entry->dropped = false;
    lock.unlock();
    Work(entry);
    lock.lock();
  }
  return std::move(entry->result);
}

void Preloader::Stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

// The workers give way to the main thread and the window system, which make the
// window meanwhile; they use what processor time those leave.
void Preloader::Run() {
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    auto next = std::find_if(entries_.begin(), entries_.end(),
                             [](const Entry& entry) { return !entry.claimed; });
    if (stopping_ || files::LoadsStopped() || next == entries_.end()) return;
    Entry& entry = *next;
    entry.claimed = true;
    lock.unlock();
    Work(&entry);
    lock.lock();
    // Results wait for their loads, which take them from the budget in the game's
    // order; meanwhile they may hold no more than the budget has left. One that would
    // is dropped, and its load does it again; this worker stops.
    const size_t held = entry.result ? entry.result->HeldBytes() : 0;
    const bool room = files::BudgetInUse() + held_ + held <= files::kDecodedBudgetBytes;
    if (room) {
      entry.held = held;
      held_ += held;
    } else {
      entry.result.reset();
      entry.dropped = true;
    }
    entry.done = true;
    doneChanged_.notify_all();
    if (!room) return;
  }
}

Preloader& GamePreloader() {
  static Preloader preloader;
  return preloader;
}

void PreloadFiles(const std::vector<PreloadFile>& files) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  GamePreloader().Start(files, std::min(cores, kMostWorkers));
}

}  // namespace sdl
