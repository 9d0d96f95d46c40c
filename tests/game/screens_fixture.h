// A machine for driving the screen steps one call at a time: the fake with a window,
// a keyboard and every game sound loaded, the start-up log kept out of the test output.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/flow/frame.h"
#include "game/flow/steps.h"
#include "game/world/assets.h"
#include "game/world/world.h"
#include "media/fake/fake_media.h"
#include "tests/game/frame_machine.h"

// (op, clip) of one sound call, the form the order checks compare.
using SoundOp = std::pair<fake::SoundCall::Op, const SoundClip*>;

inline std::vector<SoundOp> SoundOps() {
  std::vector<SoundOp> ops;
  for (const auto& call : fake::SoundCalls()) ops.emplace_back(call.op, call.clip);
  return ops;
}

class ScreensTest : public StartedMachine {
 protected:
  void SetUp() override {
    StartedMachine::SetUp();
    for (const SoundAsset& sound : kSoundAssets) *sound.owner = LoadSound(sound.file);
    fake::ClearSoundCalls();
  }

  // Sets the keyboard and takes the snapshot the steps read, as a frame would.
  void Keys(std::initializer_list<int> down) {
    fake::ReleaseAllKeys();
    for (int key : down) fake::SetKey(key, true);
    Poll_Keyboard();
  }
};
