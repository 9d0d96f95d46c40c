// Not built yet: each step below does nothing.
#include "game/flow/steps.h"

void PlayerDeath_Step() {}
void LakeDeath_Step() {}
void Victory_Step() {}
