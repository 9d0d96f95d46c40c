// The preload queue and its workers.
#include "media/sdl/preload.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "media/files/budget.h"
#include "media/platform.h"
#include "media/sdl/wav_reader.h"

namespace sdl {

namespace {

constexpr unsigned kMostWorkers = 4;  // the files are few; more threads only contend
constexpr const char* kSoundEnding = ".wav";

bool IsSound(const std::string& path) {
  const size_t n = std::char_traits<char>::length(kSoundEnding);
  return path.size() >= n && path.compare(path.size() - n, n, kSoundEnding) == 0;
}

Preloader& TheGamesPreloader() {
  static Preloader preloader;  // its end at exit joins the workers
  return preloader;
}

}  // namespace

void Preloader::Start(const std::vector<std::string>& paths, unsigned workers) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (started_) return;
    started_ = true;
    for (const std::string& path : paths) entries_.emplace_back(path);
  }
  const size_t count = std::min<size_t>(workers, paths.size());
  for (size_t i = 0; i < count; ++i) workers_.emplace_back([this] { Run(); });
}

void Preloader::Work(Entry* entry) {
  if (IsSound(entry->path)) {
    entry->converted = wav::ReadWaveFile(entry->path.c_str(), kSoundClipRate, &entry->samples);
  } else {
    entry->picture = CheckPicture(entry->path);
  }
}

size_t Preloader::HeldBytes(const Entry& entry) {
  return entry.picture.rgba.size() + entry.picture.bytes.size() +
         entry.samples.size() * sizeof(int16_t);
}

Preloader::Entry* Preloader::Take(const std::string& path) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& entry) { return !entry.taken && entry.path == path; });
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
  return entry;
}

bool Preloader::TakePicture(const std::string& path, CheckedPicture* picture) {
  if (IsSound(path)) return false;
  Entry* entry = Take(path);
  if (!entry) return false;
  *picture = std::move(entry->picture);
  return true;
}

bool Preloader::TakeSound(const std::string& path, bool* converted, std::vector<int16_t>* samples) {
  if (!IsSound(path)) return false;
  Entry* entry = Take(path);
  if (!entry) return false;
  *converted = entry->converted;
  *samples = std::move(entry->samples);
  return true;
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
    const size_t held = HeldBytes(entry);
    const bool room = files::BudgetInUse() + held_ + held <= files::kDecodedBudgetBytes;
    if (room) {
      entry.held = held;
      held_ += held;
    } else {
      entry.picture = CheckedPicture{};
      std::vector<int16_t>().swap(entry.samples);
      entry.dropped = true;
    }
    entry.done = true;
    doneChanged_.notify_all();
    if (!room) return;
  }
}

void PreloadFiles(const std::vector<std::string>& paths) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  TheGamesPreloader().Start(paths, std::min(cores, kMostWorkers));
}

bool TakePreloadedPicture(const std::string& path, CheckedPicture* picture) {
  return TheGamesPreloader().TakePicture(path, picture);
}

bool TakePreloadedSound(const std::string& path, bool* converted, std::vector<int16_t>* samples) {
  return TheGamesPreloader().TakeSound(path, converted, samples);
}

}  // namespace sdl

namespace platform {

void PreloadFiles(const std::vector<std::string>& paths) { sdl::PreloadFiles(paths); }

}  // namespace platform
