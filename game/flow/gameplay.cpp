// Not built yet: each step below does nothing.
#include "game/flow/steps.h"

void Gameplay_Step() {}
