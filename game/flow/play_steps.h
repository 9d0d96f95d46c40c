// The moving part of one frame of play, in its fixed order: Zib, the aircraft and the
// pieces in flight, as a table. Gameplay_Step runs it after the level keys and before
// the level clock; a test that drives part of a frame runs its steps from this table,
// so it keeps the frame's order without writing it again.
#pragma once

#include "game/world/aircraft.h"
#include "game/world/geometry.h"
#include "game/world/pieces.h"
#include "game/world/player.h"
#include "game/world/saucer_fight.h"
#include "game/world/world.h"

using PlayStep = void (*)();

// Zib kept inside the screen, once his walk and the pieces' flight are done.
inline void ClampPlayerToScreen() { ClampToScreen(player); }

inline constexpr PlayStep kPlaySteps[] = {
    Explosions_Animate,   // the explosions' two cells
    Player_Walk,          // right wins over left
    Aircraft_Fly,         // each one in the sky, and its cells
    Aircraft_Enter,       // after their respawn count, from a random side
    Player_Throw,         // a fresh F or right Ctrl press
    Pinecones_Fly,        // up, then back down
    Aircraft_Drop,        // when due, and for the planes only once fully in
    Trash_Fall,           // the trash just dropped falls in the same frame
    ClampPlayerToScreen,  // Zib inside the screen
    Aircraft_Turn,        // the chopper and the saucer at the edges
    Aircraft_Leave,       // the planes past the far edge
    Aircraft_Engines,     // panned and faded by where each aircraft now is
    Pinecones_HitTrash,   // a cone removes the trash it touches
    Pinecones_HitSaucer,  // a cone spent on the saucer, where it can be fought
    Pinecones_Land,       // a cone on the ground explodes, may hurt Zib
    Trash_Land,           // trash on the ground costs the lake
};
