// SDL's video, started so that the game is never running where nobody can see it, and
// a last line in the log when the display goes away under it.
#pragma once

namespace sdl {

// Whether `driver` (SDL's name for the video driver it picked) shows nothing on any
// screen while it was not asked for by name in `asked` (SDL_VIDEODRIVER: a name, or
// names separated by commas; null or empty when unset).
bool ShowsNothingUnasked(const char* driver, const char* asked);

// Starts SDL's video; false, after a line on the terminal saying why, when it cannot
// start or when it fell back to a driver that shows nothing (no display answered).
bool StartVideo();

// From now on a lost connection to the X display writes its reason as the log's last
// line before the display library ends the program (with status 1). Nothing without X.
void WatchForLostDisplay();

}  // namespace sdl
