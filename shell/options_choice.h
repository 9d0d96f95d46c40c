// The options a player chose on the options screen, kept in the settings file between
// runs: applied at start-up once the sound has started, written back whenever the
// screen changes one. The screen's full-screen switch is carried out here too.
#pragma once

// Before the first frame, after the sound started: the remembered volumes (heard from
// the first note), frame-rate line and prompts, or their defaults.
void ApplyRememberedOptions();

// After each frame: switches full screen as F11 does when the options screen asked, and
// writes the settings file when an option changed.
void RememberOptionsWhenChanged();
