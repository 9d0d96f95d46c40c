// The step of each game state. Game_Run calls exactly one of them per frame, the one
// that belongs to gameState; a step may assign gameState, and the new state's step
// runs first in the next frame.
#pragma once

void Gameplay_Step();     // STATE_PLAYING
void Title_Step();        // STATE_TITLE
void Level_Start();       // STATE_LEVEL_START
void Level_Reset();       // STATE_LEVEL_RESET
void GameIntro_Step();    // STATE_GAME_INTRO
void LevelIntro_Step();   // STATE_LEVEL_INTRO
void PlayerDeath_Step();  // STATE_PLAYER_DEATH
void LakeDeath_Step();    // STATE_LAKE_DEATH
void Help_Step();         // STATE_HELP
void Credits_Step();      // STATE_CREDITS
void BossIntro_Step();    // STATE_BOSS_INTRO
void Victory_Step();      // STATE_VICTORY
void LevelTally_Step();   // STATE_LEVEL_TALLY
void Initials_Step();     // STATE_INITIALS
void BestScores_Step();   // STATE_BEST_SCORES
void Options_Step();      // STATE_OPTIONS
