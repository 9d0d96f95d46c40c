// The budget is shared by the loader threads and the main thread: a plain atomic.
#include "media/files/budget.h"

#include <atomic>
#include <csignal>

namespace files {

namespace {

std::atomic<size_t> inUse{0};
volatile std::sig_atomic_t stopped = 0;

}  // namespace

bool TakeFromBudget(size_t bytes) {
  size_t now = inUse.load();
  do {
    if (bytes > kDecodedBudgetBytes - now) return false;
  } while (!inUse.compare_exchange_weak(now, now + bytes));
  return true;
}

void GiveBackToBudget(size_t bytes) { inUse.fetch_sub(bytes); }

size_t BudgetInUse() { return inUse.load(); }

void StopLoads() { stopped = 1; }
bool LoadsStopped() { return stopped != 0; }
void AllowLoads() { stopped = 0; }

}  // namespace files
