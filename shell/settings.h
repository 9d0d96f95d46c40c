// The player's remembered choices: full screen or a window (F11) and sound on or off
// (M), kept between runs in a small text file in the XDG config folder. They never
// touch Log.txt: a file that cannot be read or written costs one line on stderr.
#pragma once

#include <string>

struct Settings {
  bool fullscreen = true;
  bool muted = false;
  // The game's difficulty as one lowercase word; empty until a player chose one. Its
  // line may be missing from the file (files written before it was remembered).
  std::string difficulty;
};

// $XDG_CONFIG_HOME/pinefall/settings, else ~/.config/pinefall/settings (on Windows
// %APPDATA%\Pinefall\settings when XDG_CONFIG_HOME is unset); empty when no folder
// can be named.
std::string SettingsPath();

// The choices in the file at `path`. False, with the reason in `why`, when the file is
// missing, unreadable or damaged; `*out` is then left alone.
bool ReadSettings(const std::string& path, Settings* out, std::string* why);
// The whole file written beside the old one, then renamed over it, so a crash leaves
// the old file or the new one and never half of either. Makes the folder if needed.
bool WriteSettings(const std::string& path, const Settings& settings, std::string* why);

// This run's choices, read from SettingsPath() the first time they are asked for
// (the defaults, after one line on stderr, when that fails).
Settings& CurrentSettings();
// Change one choice and write the file (one line on stderr when that fails).
void RememberFullscreen(bool fullscreen);
void RememberMuted(bool muted);
void RememberDifficulty(const std::string& word);
