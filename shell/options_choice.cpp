// The options screen's choices between runs: applied from the settings file at start-up,
// and written back (with a full-screen switch carried out) at the end of a frame that
// changed one.
#include "shell/options_choice.h"

#include <string>

#include "game/world/options.h"
#include "game/world/prompts.h"
#include "shell/bindings.h"
#include "shell/settings.h"

namespace {

OptionChoices Current() {
  return OptionChoices{musicVolume,
                       effectsVolume,
                       voicesVolume,
                       frameRateShown,
                       PromptStyleName(promptStyle),
                       HudStyleName(hudStyle)};
}

bool Same(const OptionChoices& a, const OptionChoices& b) {
  return a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume &&
         a.voicesVolume == b.voicesVolume && a.frameRateShown == b.frameRateShown &&
         a.prompts == b.prompts && a.hud == b.hud;
}

OptionChoices remembered = Current();

}  // namespace

void ApplyRememberedOptions() {
  const Settings& settings = CurrentSettings();
  musicVolume = VolumeOnStep(settings.musicVolume);
  effectsVolume = VolumeOnStep(settings.effectsVolume);
  voicesVolume = VolumeOnStep(settings.voicesVolume);
  frameRateShown = settings.frameRateShown;
  PromptStyle style = PromptStyle::Automatic;
  PromptStyleNamed(settings.prompts.c_str(), &style);  // an unknown word: automatic
  promptStyle = style;
  HudStyle hud = HudStyle::Designed;
  HudStyleNamed(settings.hud.c_str(), &hud);  // an unknown word: the designed one
  hudStyle = hud;
  SetSoundVolumes(musicVolume, effectsVolume);
  SetVoiceVolume(voicesVolume);
  remembered = Current();
}

void RememberOptionsWhenChanged() {
  if (fullscreenSwitchAsked) {
    fullscreenSwitchAsked = false;
    SwitchFullscreen();
  }
  const OptionChoices now = Current();
  if (Same(now, remembered)) return;
  remembered = now;
  RememberOptions(now);
}
