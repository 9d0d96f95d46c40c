// The test machine is started afresh for each run, so a run depends on its seed and
// nothing else. The game's log lines go nowhere while the bot plays.
#include "tools/playtest/runs.h"

#include <cstdlib>
#include <iostream>
#include <streambuf>

#include "game/game.h"
#include "game/world/saucer_fight.h"
#include "media/fake/fake_media.h"

namespace {

constexpr uint32_t kStartTick = 1000;
constexpr int32_t kFrameLimit = 100000;  // far past any level's end
constexpr int32_t kScreenLimit = 50;     // frames to get through the screens between levels

// Takes the game's log lines while alive.
class QuietLog {
 public:
  QuietLog() : old_(std::cerr.rdbuf(&nothing_)) {}
  ~QuietLog() { std::cerr.rdbuf(old_); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

 private:
  struct Nothing : std::streambuf {
    int overflow(int c) override { return c; }
  };
  Nothing nothing_;
  std::streambuf* old_;
};

class Machine {
 public:
  explicit Machine(Difficulty which) {
    fake::Reset();
    window_ = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
    Init_Direct3D(window_, kScreenWidth, kScreenHeight);
    Init_DirectSound(window_);
    Init_DirectInput(window_);
    Init_Mouse(window_);
    Init_Keyboard(window_);
    fake::SetTick(kStartTick);
    difficulty = which;
    Game_Init(window_);
    gamePaused = false;
  }
  ~Machine() { Game_End(window_); }
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  void Frame(const Keys& keys = {}) {
    fake::ReleaseAllKeys();
    fake::SetKey(DIK_LEFT, keys.left);
    fake::SetKey(DIK_RIGHT, keys.right);
    fake::SetKey(DIK_F, keys.fire);
    Game_Run(window_);
    fake::ClearDraws();
    fake::ClearSoundCalls();
    fake::ClearSleeps();
  }

  // A press of Return and its release, as a player goes on from a screen.
  void PressReturn() {
    fake::ReleaseAllKeys();
    fake::SetKey(DIK_RETURN, true);
    Game_Run(window_);
    Frame();
  }

  // From a level's reset through its intro screens to its first frame of play.
  bool ToPlay() {
    for (int32_t i = 0; i < kScreenLimit && gameState != STATE_PLAYING; ++i) {
      if (gameState == STATE_LEVEL_RESET || gameState == STATE_LEVEL_START) {
        Frame();
      } else {
        PressReturn();
      }
    }
    return gameState == STATE_PLAYING;
  }

 private:
  Window* window_ = nullptr;
};

// A won level ends on its tally (the last one too, before the victory screen).
bool Won(int32_t state) {
  return state == STATE_LEVEL_TALLY || state == STATE_LEVEL_RESET || state == STATE_VICTORY;
}

// Plays the level in progress to its end.
Outcome PlayOut(Machine& machine, Bot& bot, int32_t played,
                const std::function<void(const Keys&)>& afterFrame) {
  bot.Forget();
  for (int32_t i = 0; i < kFrameLimit && gameState == STATE_PLAYING; ++i) {
    const Keys keys = bot.Decide();
    machine.Frame(keys);
    if (afterFrame) afterFrame(keys);
  }
  bot.Look();
  Outcome outcome;
  outcome.level = played;
  outcome.survived = Won(gameState);
  outcome.lakeLeft = lakeHealth;
  outcome.healthLeft = player.health;
  outcome.saucerDowned = saucerDowned;
  return outcome;
}

}  // namespace

Flight MeasureFlight() {
  QuietLog quiet;
  Machine machine(kClassic);
  level = kFirstLevel;
  gameState = STATE_LEVEL_RESET;
  machine.ToPlay();
  for (AircraftId id : kSkyOrder) KindOf(id).record->enabled = KindOf(id).record->visible = false;

  Flight flight;
  flight.coneWidth = pinecones[0].width;
  flight.coneHeight = pinecones[0].height;
  const float before = player.x;
  machine.Frame({false, true, false});
  flight.walkStep = player.x - before;

  Keys fire;
  fire.fire = true;
  machine.Frame(fire);
  int cone = -1;
  for (int i = 0; i < kPineconeCount; ++i) {
    if (pinecones[i].active) cone = i;
  }
  if (cone < 0) return flight;
  flight.coneOffsetX = pinecones[cone].x - player.x;
  flight.coneTop.push_back(0.0f);  // frames count from 1
  int32_t k = 1;
  float last = pinecones[cone].y;
  flight.coneTop.push_back(last);
  while (pinecones[cone].active && k < kFrameLimit) {
    machine.Frame();
    k++;
    if (!pinecones[cone].active) break;
    if (pinecones[cone].y < last) flight.apexFrame = k;
    last = pinecones[cone].y;
    flight.coneTop.push_back(last);
  }
  flight.landFrame = k;
  return flight;
}

Outcome PlayLevel(Difficulty which, Model model, int32_t played, uint32_t seed,
                  const Flight& flight, Handicap handicap) {
  QuietLog quiet;
  Machine machine(which);
  // As a retry does: the level is put in place and reset.
  level = played;
  gameState = STATE_LEVEL_RESET;
  std::srand(seed);
  Bot bot(model, seed, flight);
  if (!machine.ToPlay()) {
    Outcome lost;
    lost.level = played;
    return lost;
  }
  if (handicap.noAircraft) {
    for (AircraftId id : kSkyOrder) {
      KindOf(id).record->enabled = KindOf(id).record->visible = false;
    }
  }
  Outcome outcome = PlayOut(machine, bot, played, nullptr);
  outcome.tally = bot.tally();
  return outcome;
}

std::vector<Outcome> PlayGame(Difficulty which, Model model, uint32_t seed, const Flight& flight,
                              const std::function<void(const Keys&)>& afterFrame) {
  QuietLog quiet;
  Machine machine(which);
  std::srand(seed);
  std::vector<Outcome> outcomes;
  machine.Frame();        // the title
  machine.PressReturn();  // new game
  Bot bot(model, seed, flight);
  while (gameState != STATE_VICTORY && gameState != STATE_PLAYER_DEATH &&
         gameState != STATE_LAKE_DEATH && gameState != STATE_TITLE) {
    const Tally before = bot.tally();
    if (!machine.ToPlay()) break;
    Outcome outcome = PlayOut(machine, bot, level, afterFrame);
    outcome.tally = bot.tally();
    outcome.tally.dropped -= before.dropped;
    outcome.tally.hit -= before.hit;
    outcome.tally.landed -= before.landed;
    outcomes.push_back(outcome);
    if (!outcome.survived) break;
    if (gameState == STATE_LEVEL_TALLY) machine.PressReturn();  // on to the next level
  }
  return outcomes;
}
