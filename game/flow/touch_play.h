// The fingers read as play's named actions, once a frame of play.
#pragma once

// Sets touchActions from the fingers of the last poll: first in each frame of play, so
// the pause, Zib's walk and his throw see one reading.
void ReadPlayTouches();
