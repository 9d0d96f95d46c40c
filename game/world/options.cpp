// The player's options as the game starts: both volumes full, the frame rate shown.
#include "game/world/options.h"

int32_t musicVolume = kFullVolume;
int32_t effectsVolume = kFullVolume;
int32_t voicesVolume = kFullVolume;
bool frameRateShown = true;
int32_t optionsSelection;
bool fullscreenSwitchAsked;

int32_t VolumeOnStep(int32_t percent) {
  if (percent <= 0) return 0;
  if (percent >= kFullVolume) return kFullVolume;
  return (percent + kVolumeStep / 2) / kVolumeStep * kVolumeStep;
}
