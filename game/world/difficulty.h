// How hard the game is: three rows of the numbers the levels use (the lake's size and
// the level's length, how often each aircraft drops and how fast its trash falls).
// The rules are the same in every row; Classic is the game as it was first made.
#pragma once

#include <cstdint>

#include "game/world/aircraft.h"
#include "game/world/world.h"

// Where the title shows the difficulty (flow/difficulty_line.h steps it): a plaque on
// the path at the foot of the title, clear of Zib and of the signpost.
constexpr RECT kDifficultyLine = {352, 714, 672, 758};

// In the order the title's line steps through them, easiest first.
enum Difficulty : int32_t { kRelaxed, kNormal, kClassic, kDifficultyCount };

// Before a player's choice is known (the shell reads it from the settings file) the
// game is Classic; a player who never chose plays Normal.
constexpr Difficulty kPlayersFirstDifficulty = kNormal;

struct LevelBalance {
  int32_t lake;       // the lake's health at the level's start
  uint32_t duration;  // ms of play to survive
  uint32_t pace;      // percent: every drop interval of the level is 100 / pace as long
};

struct DropBalance {
  uint32_t minInterval;  // ms; the next drop comes rand() % spread + minInterval later
  uint32_t spread;       // ms
  float fall;            // px per frame, steady
};

struct Balance {
  const char* name;   // one lowercase word: the settings file, the playtest bot, scores
  const char* shown;  // on the title
  LevelBalance levels[kLastLevel - kFirstLevel + 1];
  DropBalance drops[kAircraftCount];  // by AircraftId
  int32_t saucerHealth;               // pinecones it takes to bring down; 0: it cannot be hit
  bool landingMarks;                  // a mark on the ground where each pinecone will land
};

extern Difficulty difficulty;  // the one being played, or chosen on the title

const Balance& BalanceOf(Difficulty which);
const Balance& CurrentBalance();
// The current difficulty's row of a level from kFirstLevel to kLastLevel; past the
// last level, the last one's.
const LevelBalance& LevelBalanceOf(int32_t level);
// Its name as one lowercase word: "relaxed", "normal" or "classic".
const char* DifficultyName();
// The difficulty of a name, or false when the word names none.
bool DifficultyNamed(const char* name, Difficulty* out);
// Whether the death menu offers the lost level again on Relaxed, the game's score kept:
// on Normal, from the third loss of the same level in a row.
bool RelaxedOffered(int32_t lossesOfTheLevel);
