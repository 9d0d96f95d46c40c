// The presses a backend saw between polls: a latch per key and per controller input,
// a small ring for the shell's own keys, and the kind of device that acted last.
#include "media/presses.h"

#include <cstring>

namespace {

constexpr int kKeyCount = 256;
constexpr int kQueueCapacity = 32;  // a frame sees a handful at most

bool keyLatched[kKeyCount];
bool padLatched[kPadInputCount];
Press queue[kQueueCapacity];
int queueHead;
int queueCount;
PlayerDevice lastUsed = PlayerDevice::Keyboard;

bool* LatchOf(Press press) {
  if (press.pad)
    return press.input >= 0 && press.input < kPadInputCount ? &padLatched[press.input] : nullptr;
  return press.input >= 0 && press.input < kKeyCount ? &keyLatched[press.input] : nullptr;
}

}  // namespace

void RecordPress(Press press) {
  bool* latch = LatchOf(press);
  if (!latch) return;
  lastUsed = press.pad ? PlayerDevice::Controller : PlayerDevice::Keyboard;
  *latch = true;
  if (queueCount == kQueueCapacity) return;
  queue[(queueHead + queueCount) % kQueueCapacity] = press;
  ++queueCount;
}

bool PressLatched(Press press) {
  const bool* latch = LatchOf(press);
  return latch && *latch;
}

void ClearLatchedPresses() {
  std::memset(keyLatched, 0, sizeof keyLatched);
  std::memset(padLatched, 0, sizeof padLatched);
}

void NoteDeviceUsed(PlayerDevice used) { lastUsed = used; }

PlayerDevice LastDeviceUsed() { return lastUsed; }

void ForgetPresses() {
  ClearLatchedPresses();
  lastUsed = PlayerDevice::Keyboard;
  queueHead = 0;
  queueCount = 0;
}

bool TakePress(Press* press) {
  if (queueCount == 0 || !press) return false;
  *press = queue[queueHead];
  queueHead = (queueHead + 1) % kQueueCapacity;
  --queueCount;
  return true;
}
