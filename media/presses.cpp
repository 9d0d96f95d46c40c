// The presses a backend saw between polls: a latch per key and per controller input,
// a small ring for the shell's own keys, and the kind of device that acted last.
#include "media/presses.h"

#include <cstring>

namespace {

constexpr int kKeyCount = 256;
constexpr int kQueueCapacity = 32;  // a frame sees a handful at most

bool keyLatched[kKeyCount];
bool padLatched[kPadInputCount];
bool keyHeldBack[kKeyCount];  // a second press, shown at the next poll
bool padHeldBack[kPadInputCount];
Press queue[kQueueCapacity];
int queueHead;
int queueCount;
PlayerDevice lastUsed = PlayerDevice::Keyboard;

bool* FlagOf(Press press, bool* keys, bool* pads) {
  if (press.pad)
    return press.input >= 0 && press.input < kPadInputCount ? &pads[press.input] : nullptr;
  return press.input >= 0 && press.input < kKeyCount ? &keys[press.input] : nullptr;
}

bool* LatchOf(Press press) { return FlagOf(press, keyLatched, padLatched); }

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

bool SnapshotDown(Press which, bool deviceDown, bool shownBefore, bool focused) {
  bool* latch = LatchOf(which);
  bool* heldBack = FlagOf(which, keyHeldBack, padHeldBack);
  if (!latch || !heldBack) return deviceDown;
  if (!focused) {
    *heldBack = false;
    return deviceDown;
  }
  if (*heldBack) {
    *heldBack = false;
    return true;
  }
  if (*latch && shownBefore) {
    *heldBack = true;
    return false;
  }
  return deviceDown || *latch;
}

void ClearLatchedPresses() {
  std::memset(keyLatched, 0, sizeof keyLatched);
  std::memset(padLatched, 0, sizeof padLatched);
}

void NoteDeviceUsed(PlayerDevice used) { lastUsed = used; }

PlayerDevice LastDeviceUsed() { return lastUsed; }

void ForgetPresses() {
  ClearLatchedPresses();
  std::memset(keyHeldBack, 0, sizeof keyHeldBack);
  std::memset(padHeldBack, 0, sizeof padHeldBack);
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
