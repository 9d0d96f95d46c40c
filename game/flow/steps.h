// The step of each game state. Game_Run calls exactly one of them per frame, the one
// that belongs to gameState, and puts what it returns in gameState: the state for the
// next frame (its own to stay). The new state's step runs first in the next frame.
// Where each may go is listed beside the steps table in frame.cpp.
#pragma once

#include <cstdint>

int32_t Gameplay_Step();     // STATE_PLAYING
int32_t Title_Step();        // STATE_TITLE
int32_t Level_Start();       // STATE_LEVEL_START
int32_t Level_Reset();       // STATE_LEVEL_RESET
int32_t GameIntro_Step();    // STATE_GAME_INTRO
int32_t LevelIntro_Step();   // STATE_LEVEL_INTRO
int32_t PlayerDeath_Step();  // STATE_PLAYER_DEATH
int32_t LakeDeath_Step();    // STATE_LAKE_DEATH
int32_t Help_Step();         // STATE_HELP
int32_t Credits_Step();      // STATE_CREDITS
int32_t BossIntro_Step();    // STATE_BOSS_INTRO
int32_t Victory_Step();      // STATE_VICTORY
int32_t LevelTally_Step();   // STATE_LEVEL_TALLY
int32_t Initials_Step();     // STATE_INITIALS
int32_t BestScores_Step();   // STATE_BEST_SCORES
int32_t Options_Step();      // STATE_OPTIONS
