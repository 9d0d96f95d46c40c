// The player's remembered choices: full screen or a window (F11), sound on or off (M),
// and the options screen's volumes, frame-rate line and prompts, kept between runs in a small text
// file in the XDG config folder. They never touch Log.txt: a file that cannot be read or written
// costs one line on stderr (a file not yet made costs nothing).
#pragma once

#include <string>

struct Settings {
  bool fullscreen = true;
  bool muted = false;
  // The game's difficulty as one lowercase word; empty until a player chose one. Its
  // line may be missing from the file (files written before it was remembered).
  std::string difficulty;
  // The options screen's choices; a file written before them lacks their lines, and
  // each missing one keeps its default here. Volumes are whole percents, 0 to 100.
  int musicVolume = 100;
  int effectsVolume = 100;
  int voicesVolume = 100;
  bool frameRateShown = false;
  std::string prompts;  // whose prompts show, one lowercase word; empty: automatic
  std::string hud;      // the HUD's look, one lowercase word; empty: the designed one
};

// $XDG_CONFIG_HOME/pinefall/settings, else ~/.config/pinefall/settings (on Windows
// %APPDATA%\Pinefall\settings when XDG_CONFIG_HOME is unset); empty when no folder
// can be named.
std::string SettingsPath();

// The choices in the file at `path`: any of its lines, each missing one at its default.
// False, with the reason in `why`, when the file is missing, unreadable or damaged (a
// line malformed, or contradicting another); `*out` is then left alone.
bool ReadSettings(const std::string& path, Settings* out, std::string* why);
// The whole file written beside the old one, then renamed over it, so a crash leaves
// the old file or the new one and never half of either. Makes the folder if needed.
bool WriteSettings(const std::string& path, const Settings& settings, std::string* why);

// This run's choices, read from SettingsPath() the first time they are asked for
// (the defaults when that fails, after one line on stderr unless the file is simply
// not there yet, as on a first run).
Settings& CurrentSettings();
// Writes the defaults when there was no file at start-up and no choice has made one
// since, so the player finds the file after a first run. Called at the quit.
void KeepSettingsFile();
// Change one choice and write the file (one line on stderr when that fails).
void RememberFullscreen(bool fullscreen);
void RememberMuted(bool muted);
void RememberDifficulty(const std::string& word);
// The options screen's choices at once (a step changes one, but the file is one write).
struct OptionChoices {
  int musicVolume;
  int effectsVolume;
  int voicesVolume;
  bool frameRateShown;
  std::string prompts;
  std::string hud;
};
void RememberOptions(const OptionChoices& choices);
