// The player's two switches, F11 (full screen or a window) and M (sound off or on):
// each takes effect at once and is remembered for the next run.
#include "media/media.h"
#include "media/sdl/objects.h"
#include "media/settings.h"

namespace sdl {

void SwitchFullscreen() {
  Window* window = MainWindow();
  if (!window) return;
  ToggleFullscreen(window);
  RememberFullscreen(window->fullscreen);
}

void SwitchMute() {
  const bool muted = !CurrentSettings().muted;
  SetSoundMuted(muted);
  RememberMuted(muted);
}

void ApplyRememberedMute() {
  if (CurrentSettings().muted) SetSoundMuted(true);
}

}  // namespace sdl
