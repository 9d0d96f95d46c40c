// A long random game on the test machine, meant for the sanitizer build: keys held and
// let go at random, the clock jumping (across the 32-bit wrap too), quit requests
// ignored, through deaths, level changes and the victory. Any out-of-bounds access,
// undefined arithmetic or leak is the sanitizers' to report; the test itself checks the
// world stays in its ranges every frame and that the game went everywhere it can go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "game/game.h"
#include "game/world/difficulty.h"
#include "media/fake/fake_media.h"
#include "shell/shell.h"

namespace {

constexpr unsigned kSeed = 20240601;
constexpr long kDefaultFrames = 200000;
constexpr uint32_t kStartTick = 1000;
constexpr uint32_t kNearWrap = 4294967290u;
constexpr int kClearRecordsEvery = 500;  // the test machine keeps every draw and sound

// Keys the script presses, with how often each is picked. Return leads, so the
// screens move on; Escape is rare and its quit request is ignored. In play, Return and
// P pause, so there they are mostly passed over until the game is paused: play then
// runs long enough for deaths and the victory, and a pause is soon let go.
struct ScriptedKey {
  int key;
  int weight;
};
constexpr ScriptedKey kKeys[] = {
    {DIK_RETURN, 16},  {DIK_UP, 3},     {DIK_DOWN, 3},  {DIK_LEFT, 8}, {DIK_RIGHT, 8}, {DIK_F, 12},
    {DIK_RCONTROL, 4}, {DIK_EQUALS, 1}, {DIK_MINUS, 1}, {DIK_B, 2},    {DIK_P, 2},     {DIK_R, 2},
};
constexpr int kPauseKeyPassOdds = 32;  // in unpaused play, a pause key is kept once in this many
constexpr int kKeyToggleOdds = 5;      // a key changes in one frame out of this many
constexpr int kEscapeOdds = 4000;      // Escape goes down in one frame out of this many
// On the title a player spends a few frames between games; Escape there (the quit) comes
// this much oftener, so that the soak quits some times whatever the rules' pace.
constexpr int kTitleEscapeOdds = 200;
constexpr int kLongFrameOdds = 8;  // a frame runs long, and play moves on by it
constexpr uint32_t kLongestLongFrame = 1000;
constexpr int kJumpOdds = 1500;  // the clock leaps forward (a stopped process: a pause)
constexpr uint32_t kLongestJump = 40000;
constexpr int kWrapOdds = 25000;      // the clock is put just before the wrap
constexpr uint32_t kWrapLead = 3000;  // up to this many ms before it
constexpr int kBackOdds = 60000;      // the clock goes back
constexpr uint32_t kLongestBack = 100000;

int PickAnyKey() {
  int total = 0;
  for (const ScriptedKey& k : kKeys) total += k.weight;
  int pick = std::rand() % total;
  for (const ScriptedKey& k : kKeys) {
    if (pick < k.weight) return k.key;
    pick -= k.weight;
  }
  return DIK_RETURN;
}

int PickKey() {
  for (;;) {
    const int key = PickAnyKey();
    const bool pausesPlay = key == DIK_RETURN || key == DIK_P;
    if (!pausesPlay || gameState != STATE_PLAYING || gamePaused ||
        std::rand() % kPauseKeyPassOdds == 0) {
      return key;
    }
  }
}

long FramesToPlay() {
  const char* text = std::getenv("PINEFALL_SOAK_FRAMES");
  const long frames = text ? std::atol(text) : 0;
  return frames > 0 ? frames : kDefaultFrames;
}

// The deepest lake any level of any difficulty starts with: the title may switch the
// difficulty while the last game's lake is still held.
int32_t DeepestLake() {
  int32_t deepest = 0;
  for (int32_t which = 0; which < kDifficultyCount; ++which) {
    for (const LevelBalance& row : BalanceOf(static_cast<Difficulty>(which)).levels)
      deepest = std::max(deepest, row.lake);
  }
  return deepest;
}

// What must hold after every frame, whatever the keys and the clock did.
::testing::AssertionResult WorldInRange() {
  if (gameState < STATE_PLAYING || gameState > STATE_OPTIONS)
    return ::testing::AssertionFailure() << "gameState " << gameState;
  if (level < 1 || level > 5) return ::testing::AssertionFailure() << "level " << level;
  if (lakeHealth > DeepestLake())
    return ::testing::AssertionFailure() << "lakeHealth " << lakeHealth;
  if (player.health > 1000) return ::testing::AssertionFailure() << "health " << player.health;
  if (menuSelection < 0 || menuSelection > 4)
    return ::testing::AssertionFailure() << "menuSelection " << menuSelection;
  if (pineconeIndex < 0 || pineconeIndex >= kPineconeCount || bigExplosionIndex < 0 ||
      bigExplosionIndex >= kExplosionCount || smallExplosionIndex < 0 ||
      smallExplosionIndex >= kExplosionCount)
    return ::testing::AssertionFailure() << "a ring index left its pool";
  for (const Aircraft* a : {&saucer, &cargoPlane, &chopper, &cessna}) {
    if (a->dropIndex < 0 || a->dropIndex >= kDropCount)
      return ::testing::AssertionFailure() << "dropIndex " << a->dropIndex;
  }
  for (const Explosion* pool : {bigExplosions, smallExplosions}) {
    for (int i = 0; i < kExplosionCount; ++i) {
      if (pool[i].active && (pool[i].frame < 0 || pool[i].frame > 1))
        return ::testing::AssertionFailure() << "explosion cell " << pool[i].frame;
    }
  }
  return ::testing::AssertionSuccess();
}

class Soak : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = std::cerr.rdbuf(log_.rdbuf()); }
  void TearDown() override { std::cerr.rdbuf(saved_); }

  // The log of the last stretch of frames, then forgotten (it grows with every level).
  std::string TakeLog() {
    std::string text = log_.str();
    log_.str("");
    return text;
  }

  std::ostringstream log_;
  std::streambuf* saved_ = nullptr;
};

TEST_F(Soak, RandomKeysAndAJumpingClockThroughWholeGames) {
  fake::Reset();
  mainWindow = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
  ASSERT_NE(mainWindow, nullptr);
  ASSERT_EQ(Init_Direct3D(mainWindow, kScreenWidth, kScreenHeight), 1);
  ASSERT_EQ(Init_DirectSound(mainWindow), 1);
  ASSERT_EQ(Init_DirectInput(mainWindow), 1);
  ASSERT_EQ(Init_Mouse(mainWindow), 1);
  ASSERT_EQ(Init_Keyboard(mainWindow), 1);
  fake::SetTick(kStartTick);
  ASSERT_EQ(Game_Init(mainWindow), 1) << TakeLog();
  std::srand(kSeed);  // Game_Init seeded with the time; the run must be the same every time

  const long frames = FramesToPlay();
  std::map<int32_t, long> entries;  // how often each state was entered
  int32_t lastState = gameState;
  std::set<int32_t> levelsPlayed;
  long wraps = 0;
  long quitRequests = 0;
  long levelEnds = 0;
  for (long frame = 0; frame < frames; ++frame) {
    if (std::rand() % kKeyToggleOdds == 0) {
      const int key = PickKey();
      fake::SetKey(key, !Key_Down(key));
    }
    const int escapeOdds = gameState == STATE_TITLE ? kTitleEscapeOdds : kEscapeOdds;
    fake::SetKey(DIK_ESCAPE, std::rand() % escapeOdds == 0);

    const uint32_t before = fake::Tick();
    if (std::rand() % kLongFrameOdds == 0)
      fake::SetTick(before + std::rand() % (kLongestLongFrame + 1));
    if (std::rand() % kJumpOdds == 0) fake::SetTick(before + std::rand() % kLongestJump);
    if (std::rand() % kWrapOdds == 0) fake::SetTick(kNearWrap - std::rand() % kWrapLead);
    if (std::rand() % kBackOdds == 0) fake::SetTick(before - std::rand() % kLongestBack);

    Game_Run(mainWindow);
    if (fake::Tick() < before && before - fake::Tick() > kLongestBack) wraps++;

    // The shell would tear down on a quit request; the soak plays on instead.
    for (Message m = PeekMessage(); m != Message::None; m = PeekMessage()) {
      if (m == Message::Destroy) quitRequests++;
    }
    ASSERT_TRUE(WorldInRange()) << "after frame " << frame;
    if (gameState != lastState) entries[gameState]++;
    lastState = gameState;
    if (gameState == STATE_PLAYING) levelsPlayed.insert(level);

    if (frame % kClearRecordsEvery == kClearRecordsEvery - 1) {
      fake::ClearDraws();
      fake::ClearSoundCalls();
      const std::string log = TakeLog();
      ASSERT_EQ(log.find("Problem"), std::string::npos) << log;
      for (size_t at = log.find("leveltime"); at != std::string::npos;
           at = log.find("leveltime", at + 1)) {
        levelEnds++;
      }
    }
  }

  // The shell's own teardown, as after a quit: everything the game made goes back.
  WindowProc(Message::Destroy);
  EXPECT_EQ(fake::LiveObjects(), 0);
  const std::string endLog = TakeLog();
  EXPECT_NE(endLog.find("\nGame shut down!\n"), std::string::npos) << endLog;

  std::cout << "soak: " << frames << " frames; levels";
  for (int32_t l : levelsPlayed) std::cout << ' ' << l;
  std::cout << " played; " << levelEnds << " level clocks ran out; " << wraps
            << " wraps of the tick; " << quitRequests << " quit requests ignored\n"
            << "soak: times each state was entered:";
  for (const auto& [state, count] : entries) std::cout << ' ' << state << ':' << count;
  std::cout << '\n';

  // The title is where the game starts, so it counts once it is come back to.
  for (int32_t state = STATE_PLAYING; state <= STATE_VICTORY; ++state) {
    EXPECT_GT(entries[state], 0) << "never entered state " << state;
  }
  for (int32_t l = 1; l <= 5; ++l) EXPECT_EQ(levelsPlayed.count(l), 1u) << "never played " << l;
  EXPECT_GT(wraps, 0);
  EXPECT_GT(quitRequests, 0);
  fake::Reset();
}

}  // namespace
