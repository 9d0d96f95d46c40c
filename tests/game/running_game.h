// The whole game on the test machine, driven one Game_Run at a time: started by its
// own Game_Init, keys held per frame, the clock moved by hand, and the ways to reach
// each screen the way a player does. Whatever the game drew, played and logged can be
// read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/frame.h"
#include "game/flow/level.h"
#include "game/game.h"
#include "media/fake/fake_media.h"
#include "tests/game/frame_machine.h"

class RunningGame : public StartedMachine {
 protected:
  // Game_Init at `tick`, then the first title frame.
  void StartGame(uint32_t tick = 1000) {
    fake::SetTick(tick);
    ASSERT_EQ(Game_Init(window_), 1);
    std::srand(7);  // Game_Init seeded with the calendar time
    Frame();        // the first title frame
    ClearRecords();
  }

  // One frame with exactly `keys` held, after the clock moved on by `jumpMs`. The
  // frame itself moves the clock by its own length.
  void Frame(std::initializer_list<int> keys = {}, uint32_t jumpMs = 0) {
    fake::ReleaseAllKeys();
    for (int key : keys) fake::SetKey(key, true);
    fake::SetTick(fake::Tick() + jumpMs);
    const int32_t before = gameState;
    Game_Run(window_);
    EXPECT_TRUE(StateMayFollow(before, gameState)) << "state " << before << " went to " << gameState
                                                   << ", which the steps table does not list";
    if (gameState != before) transitions.insert({before, gameState});
  }

  // Frames with `keys` held until the tick reaches `ms` later, as a running game makes
  // them: under a second apart, since a longer gap between frames of play counts as a
  // pause. The last frame begins exactly then.
  void PlayFor(uint32_t ms, std::initializer_list<int> keys = {}) {
    constexpr uint32_t kStrideMs = 900;
    const uint32_t until = fake::Tick() + ms;
    while (until - fake::Tick() > kStrideMs) Frame(keys, kStrideMs);
    Frame(keys, until - fake::Tick());
  }

  // Plays on from a level's started clock to the frame whose start ends it.
  void PlayOutLevel() { PlayFor(levelStartTick + levelDuration - fake::Tick()); }

  // A press and its release, so the next press of the same key fires again.
  void Press(int key) {
    Frame({key});
    Frame();
  }

  void ClearRecords() {
    fake::ClearDraws();
    fake::ClearSoundCalls();
    ClearLog();
  }

  // From the title into level `which`: the new game's intro, then the level reset
  // with the level put in place, and on through its intro screens to the frame that
  // arms it. The next frame is the level's first frame of play.
  void ToLevelIntro(int32_t which) {
    ASSERT_EQ(gameState, STATE_TITLE);
    Press(DIK_RETURN);  // new game
    ASSERT_EQ(gameState, STATE_GAME_INTRO);
    Frame({DIK_RETURN});
    ASSERT_EQ(gameState, STATE_LEVEL_RESET);
    level = which;
    Frame();
    if (which == kBossLevel) {
      ASSERT_EQ(gameState, STATE_BOSS_INTRO);
      Press(DIK_RETURN);
    }
    ASSERT_EQ(gameState, STATE_LEVEL_INTRO);
  }

  void ToPlay(int32_t which) {
    ToLevelIntro(which);
    Press(DIK_RETURN);  // the release frame arms the level
    ASSERT_EQ(gameState, STATE_PLAYING);
    ASSERT_TRUE(levelClockPending);
  }

  // The HUD line of the last frame that starts with `prefix`, or "" when none did.
  static std::string HudLine(const std::string& prefix) {
    std::string found;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Text && draw.object == hudFont &&
          draw.name.compare(0, prefix.size(), prefix) == 0) {
        found = draw.name;
      }
    }
    return found;
  }

  std::string LogText() const { return Log(); }

  // Every (state, next state) a frame of this test went through.
  std::set<std::pair<int32_t, int32_t>> transitions;
};
