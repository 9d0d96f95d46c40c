// Not built yet: each step below does nothing.
#include "game/flow/steps.h"

void GameIntro_Step() {}
void LevelIntro_Step() {}
void BossIntro_Step() {}
