// A hint from the game's flow that a full-screen picture is about to be shown, so that
// whatever the platform does to a picture before its first frame (decoding it from its
// file's bytes) is done now, while a still screen shows, and no frame of play waits.
#pragma once

#include "media/media.h"

// Null-safe; changes nothing the game can see.
void PreparePicture(Surface* picture);
