// What the shell calls of the game: build the world, run frames, tear it down.
#pragma once

#include "game/flow/frame.h"
#include "game/world/world.h"
