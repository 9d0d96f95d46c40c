/*
 * Carries the difficulty between the settings and the game: the saved name is applied, and later a
 * name is saved only when the game's value differs from the last one noted.
 */
#include "shell/difficulty_choice.h"

#include "game/world/difficulty.h"
#include "shell/settings.h"

namespace {

Difficulty remembered = kPlayersFirstDifficulty;

}  // namespace

void ApplyRememberedDifficulty() {
  Difficulty chosen = kPlayersFirstDifficulty;
  DifficultyNamed(CurrentSettings().difficulty.c_str(), &chosen);
  difficulty = chosen;
  // Keeps the next check from saving what was just loaded.
  remembered = chosen;
}

void RememberDifficultyWhenChanged() {
  if (difficulty == remembered) return;
  remembered = difficulty;
  RememberDifficulty(DifficultyName());
}
