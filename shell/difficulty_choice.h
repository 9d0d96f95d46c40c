// The difficulty a player chose, kept in the settings file between runs: applied at
// start-up, written back whenever the title's line changes it.
#pragma once

// Before the first frame: the remembered difficulty, or Normal for a player who never
// chose one (or whose file names none the game knows).
void ApplyRememberedDifficulty();

// After each frame: writes the settings file when the difficulty changed.
void RememberDifficultyWhenChanged();
