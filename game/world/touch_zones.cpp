/*
 * Holds the one shared touchActions, which starts with every action false.
 */
#include "game/world/touch_zones.h"

TouchActions touchActions;
