// A world ready to play on the test machine, built by hand: the records hold the
// values the game starts with, every sound is a fake clip, and the log can be read
// back. Tests then place the pieces they need and drive ticks, keys and rand.
#pragma once

#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/world/assets.h"
#include "game/world/world.h"
#include "media/fake/fake_media.h"
#include "tests/support/world_reset.h"

// Catches everything written to the log while it lives.
class LogCapture {
 public:
  LogCapture() : saved_(std::cerr.rdbuf(text_.rdbuf())) {}
  ~LogCapture() { std::cerr.rdbuf(saved_); }
  std::string Text() const { return text_.str(); }

 private:
  std::ostringstream text_;
  std::streambuf* saved_;
};

inline void SetUpAircraft(Aircraft& a, float x, int32_t width, int32_t height, float moveX,
                          int32_t frameDelay, bool facingRight, int32_t respawnDelay,
                          int32_t dropWidth, int32_t dropHeight, float dropMoveY) {
  a = Aircraft{};
  a.x = x;
  a.y = 10.0f;
  a.width = width;
  a.height = height;
  a.moveX = moveX;
  a.frameDelay = frameDelay;
  a.facingRight = facingRight;
  a.respawnDelay = respawnDelay;
  for (TrashItem& item : a.drops) {
    item.x = 700.0f;
    item.width = dropWidth;
    item.height = dropHeight;
    item.moveY = dropMoveY;
  }
}

// The world as the game leaves it after start-up (tick 0), with the state to play.
inline void SetUpPlayWorld() {
  ResetWorldToProgramStart();
  player.x = 50.0f;
  player.y = 625.0f;
  player.width = 72;
  player.height = 128;
  player.speed = 10;
  player.frameDelay = 80;
  player.facingRight = true;
  player.health = 1000;
  for (Pinecone& cone : pinecones) {
    cone.width = 24;
    cone.height = 46;
    cone.moveY = 15.0f;
    cone.rising = true;
  }
  for (Explosion& boom : bigExplosions) {
    boom.width = 224;
    boom.height = 124;
    boom.frameDelay = 50;
  }
  for (Explosion& boom : smallExplosions) {
    boom.width = 72;
    boom.height = 72;
    boom.frameDelay = 50;
  }
  SetUpAircraft(saucer, 800.0f, 120, 112, -4.0f, 80, false, 0, 64, 48, 3.0f);
  SetUpAircraft(cargoPlane, 10.0f, 160, 72, 3.0f, 80, true, 150, 64, 64, 2.0f);
  SetUpAircraft(chopper, 500.0f, 112, 80, 2.0f, 80, true, 0, 48, 48, 3.0f);
  SetUpAircraft(cessna, 700.0f, 120, 72, -2.0f, 50, false, 60, 48, 48, 2.0f);

  LogCapture quiet;  // start-up and the loads log a line each
  Init_DirectInput(nullptr);
  Init_Keyboard(nullptr);
  Poll_Keyboard();  // forget the keys of the test before
  Init_DirectSound(nullptr);
  for (const SoundAsset& sound : kSoundAssets) *sound.owner = LoadSound(sound.file);
  gameState = STATE_PLAYING;
}

// Keys as the next step sees them: set on the machine, then polled as a frame does.
inline void SetKey(int dik, bool down) {
  fake::SetKey(dik, down);
  Poll_Keyboard();
}

inline void ReleaseAllKeys() {
  fake::ReleaseAllKeys();
  Poll_Keyboard();
}

// How often a clip was restarted once (a reset followed by a play without looping).
inline int Restarts(const SoundClip* clip) {
  const auto& calls = fake::SoundCalls();
  int count = 0;
  for (size_t i = 0; i + 1 < calls.size(); i++) {
    if (calls[i].op == fake::SoundCall::Reset && calls[i].clip == clip &&
        calls[i + 1].op == fake::SoundCall::Play && calls[i + 1].clip == clip &&
        calls[i + 1].flags == 0) {
      count++;
    }
  }
  return count;
}

inline int CallsOn(const SoundClip* clip) {
  const auto& calls = fake::SoundCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [clip](const auto& call) { return call.clip == clip; }));
}

// A seed whose first rand() % 2 is `side` (0: from the left, 1: from the right).
inline unsigned SeedForSide(int side) {
  for (unsigned seed = 1;; seed++) {
    std::srand(seed);
    if (std::rand() % 2 == side) return seed;
  }
}
