// Placeholder until the mixer's master gain lands: remembers the wish only.
#include "media/media.h"

namespace {
bool mutedWish;
}

void SetSoundMuted(bool muted) { mutedWish = muted; }
