// Not built yet: each step below does nothing.
#include "game/flow/steps.h"

void Title_Step() {}
void Help_Step() {}
void Credits_Step() {}
