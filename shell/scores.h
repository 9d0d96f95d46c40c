// The best-scores file: $XDG_DATA_HOME/pinefall/scores (else
// ~/.local/share/pinefall/scores; %APPDATA%\Pinefall\scores on Windows). A damaged file
// costs one line on stderr and gives empty tables; it is left alone until a new score
// is saved over it.
#pragma once

#include <string>

#include "game/world/best_scores.h"

std::string ScoresPath();  // empty when no folder can be named

// The text of the file, and back. Parsing is strict: anything unexpected is damage.
std::string FormatBestScores(const BestScoreTable (&tables)[kScoreDifficultyCount]);
bool ParseBestScores(const std::string& text, BestScoreTable (&tables)[kScoreDifficultyCount],
                     std::string* why);

// The game's tables from the file at start-up (left empty when it cannot be read).
void LoadBestScores();
// After a frame: the tables written when a score was entered in it.
void SaveBestScoresIfChanged();
