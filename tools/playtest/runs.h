// Games played by the bot on the test machine (media/fake), frame by frame through
// Game_Run, the keys pressed as a player presses them.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/world/difficulty.h"
#include "tools/playtest/bot.h"

// What a level came to.
struct Outcome {
  int32_t level = 0;
  bool survived = false;
  Tally tally;
  int32_t lakeLeft = 0;
  int32_t healthLeft = 0;
  bool saucerDowned = false;  // won by bringing the saucer down
};

// How the bot learns its pinecone's flight and its walking pace: one throw and one
// step, watched in a level where nothing flies.
Flight MeasureFlight();

// Changes to a level the bot's own checks make: no aircraft in the sky.
struct Handicap {
  bool noAircraft = false;
};

// One level played alone from its own start, full health and a full lake, as a retry
// plays it: `seed` seeds the game's rand() at the level's reset and the bot's errors.
Outcome PlayLevel(Difficulty which, Model model, int32_t level, uint32_t seed, const Flight& flight,
                  Handicap handicap = {});

// A whole game from the title: a new game, its intro, then the levels in sequence
// until one is lost or the last is survived. `afterFrame` (when given) is called after
// every frame, with the keys that frame held.
std::vector<Outcome> PlayGame(Difficulty which, Model model, uint32_t seed, const Flight& flight,
                              const std::function<void(const Keys&)>& afterFrame = nullptr);
