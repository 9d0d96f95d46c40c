// The finale on the gentler difficulties: the saucer can be fought. A pinecone that
// meets it costs it a point of health (it flashes, and the hit is heard); its last
// point brings it down in the game's biggest explosion and wins the level at once, with
// a bonus in the tally. It fights back by dropping faster as its health falls. On
// Classic (a saucer health of 0 in the difficulty's row) pinecones pass it by, as the
// game was first made.
#pragma once

#include <cstdint>

#include "game/world/world.h"

// Its drops at its last point of health come this many times as often (percent) as at
// full health; in between, in proportion.
constexpr uint32_t kSaucerFuryPace = 200;
constexpr int32_t kSaucerBonus = 5000;     // the tally's bonus for bringing it down
constexpr int32_t kSaucerWreckBlasts = 5;  // big blasts across it as it goes down
constexpr uint32_t kSaucerFlashMs = 160;   // how long a hit shows on it

extern int32_t saucerHealth;  // what is left of it this level; 0 when it cannot be fought
extern bool saucerHitShown;   // a hit's flash, from saucerHitTick on
extern uint32_t saucerHitTick;
extern bool saucerDowned;  // brought down this level

// Its full health on the difficulty being played: 0 where it cannot be fought.
int32_t SaucerFullHealth();
// Whether the saucer is in the sky and can be hit now.
bool SaucerFightable();

// Level_Reset's share: full health, not down.
void SaucerFight_LevelReset();
// A play step after Pinecones_HitTrash: each pinecone that meets the saucer is spent
// on it; its last point brings it down.
void Pinecones_HitSaucer();
// The pace of its drops now, in percent (100 at full health).
uint32_t SaucerDropPace();
