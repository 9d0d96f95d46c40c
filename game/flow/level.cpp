// Not built yet: each step below does nothing.
#include "game/flow/steps.h"

void Level_Start() {}
void Level_Reset() {}
