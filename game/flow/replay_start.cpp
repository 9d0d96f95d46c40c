// The start of a recorded game, and the rules' fingerprint.
#include "game/flow/replay_start.h"

#include <cstring>
#include <initializer_list>

#include "game/flow/frame.h"
#include "game/flow/level.h"
#include "game/world/aircraft.h"
#include "game/world/damage.h"
#include "game/world/difficulty.h"
#include "game/world/saucer_fight.h"
#include "game/world/score.h"
#include "game/world/sounds.h"
#include "game/world/trash.h"
#include "game/world/world.h"

namespace {

// A latch's place here is its bit in GameStart::latches: keyLatchUp is bit 0, keyLatchNumpadEnter
// bit 11, mouseLatchLeft bit 12. Reordering or inserting an entry would change what an already
// captured word means, so a new latch goes at the end.
bool* const kLatches[] = {
    &keyLatchUp,     &keyLatchDown,     &keyLatchReturn, &keyLatchEscape,
    &keyLatchF,      &keyLatchRControl, &keyLatchEquals, &keyLatchMinus,
    &keyLatchP,      &keyLatchPause,    &keyLatchR,      &keyLatchNumpadEnter,
    &mouseLatchLeft,  // last: a replay made before it was kept reads it as up
};
// The same layout rule holds for GameStart::pending, from titleMusicPending in bit 0 to
// levelRetried in bit 6.
bool* const kPending[] = {
    &titleMusicPending,   &introDialoguePending, &gameMusicPending,
    &bossDialoguePending, &victoryMusicPending,  &levelWonPending,
    &levelRetried,  // last: a replay made before it was kept reads it as a first try
};

// Packs flag i into bit i, so a table may hold at most 32 entries. With only keyLatchDown (bit 1)
// and keyLatchEscape (bit 3) set, the latches give 2 + 8 = 10.
template <size_t N>
uint32_t Bits(bool* const (&flags)[N]) {
  uint32_t bits = 0;
  for (size_t i = 0; i < N; ++i) bits |= *flags[i] ? 1u << i : 0u;
  return bits;
}

template <size_t N>
void SetBits(bool* const (&flags)[N], uint32_t bits) {
  // Writes every flag in the table, false for a clear bit, so no value from before the restore
  // survives. Bits past the table's end are ignored.
  for (size_t i = 0; i < N; ++i) *flags[i] = (bits >> i & 1u) != 0;
}

// FNV-1a over the bytes of each value.
constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;

// Folds in the value's bytes as they lie in memory, so its type's width counts as well as its
// value, and so does the order of the calls.
template <typename T>
void Mix(uint32_t& hash, const T& value) {
  unsigned char bytes[sizeof value];
  std::memcpy(bytes, &value, sizeof value);
  for (unsigned char b : bytes) hash = (hash ^ b) * kFnvPrime;
}

// Distances at which Zib's damage is sampled.
constexpr int32_t kDamageSamples[] = {0, 10, 40, 80, 112, 160, 300};
// The samples fall inside this radius, exactly on it (112) and beyond it (160 and 300).
constexpr int32_t kDamageRadius = 112;

}  // namespace

bool InGameState(int32_t state) {
  switch (state) {
    case STATE_PLAYING:
    case STATE_LEVEL_START:
    case STATE_LEVEL_RESET:
    case STATE_GAME_INTRO:
    case STATE_LEVEL_INTRO:
    case STATE_BOSS_INTRO:
    case STATE_LEVEL_TALLY:
      return true;
    default:
      return false;
  }
}

GameStart CaptureGameStart() {
  // The values are matched to GameStart's fields by position, so this list must keep the order of
  // the declaration.
  return GameStart{difficulty,          gameState,      level,     retryLevel,   menuSelection,
                   Bits(kLatches),      Bits(kPending), gameScore, player.frame, player.facingRight,
                   player.lastFrameTick};
}

void RestoreGameStart(const GameStart& start) {
  difficulty = static_cast<Difficulty>(start.difficulty);
  gameState = start.state;
  level = start.level;
  retryLevel = start.retryLevel;
  menuSelection = start.menuSelection;
  SetBits(kLatches, start.latches);
  SetBits(kPending, start.pending);
  gameScore = start.score;
  player.frame = start.playerFrame;
  player.facingRight = start.playerFacingRight;
  player.lastFrameTick = start.playerLastFrameTick;
  menuCursor.active = false;
  StopClip(titleMusic);
}

uint32_t RulesFingerprint() {
  uint32_t hash = kFnvOffset;
  // Goes through every difficulty, not just the current one, so the player's setting does not
  // alter the fingerprint.
  for (int32_t which = 0; which < kDifficultyCount; ++which) {
    const Balance& balance = BalanceOf(static_cast<Difficulty>(which));
    for (const LevelBalance& row : balance.levels) Mix(hash, row);
    for (const DropBalance& row : balance.drops) Mix(hash, row);
    Mix(hash, balance.saucerHealth);
  }
  for (const AircraftKind& k : kAircraftKinds) {
    // A braced list in a range-for needs a single element type, so the fields are split by type.
    // They are named one by one: a field added to AircraftKind counts only once it is listed here.
    for (const auto value :
         {k.speed, k.slowSpeed, k.slowZone, k.turnMargin, k.startX, k.soundPitch}) {
      Mix(hash, value);
    }
    for (const auto value : {k.width, k.height, k.frameDelay, k.respawnDelay, k.trashKind,
                             k.dropWidth, k.dropHeight, k.firstLevel}) {
      Mix(hash, value);
    }
    Mix(hash, k.crosses);
    Mix(hash, k.startsRight);
  }
  // The damage rule is code, not a table, so its results are hashed: a change to it shows only if
  // it alters one of the sampled distances.
  for (int32_t distance : kDamageSamples) Mix(hash, ProximityDamage(0, distance, kDamageRadius));
  for (const auto value : {kFullHealth, kFullLake, kPineconeCount, kExplosionCount, kDropCount,
                           kPointsPerHit, kBonusPerLakePoint, kHealthPerBonusPoint}) {
    Mix(hash, value);
  }
  for (const ComboStep& step : kComboSteps) Mix(hash, step);
  Mix(hash, kTrashDrift);
  for (const auto value : {kSaucerFuryPace, kSaucerFlashMs}) Mix(hash, value);
  for (const auto value : {kSaucerBonus, kSaucerWreckBlasts}) Mix(hash, value);
  Mix(hash, kFrameFloorMs);
  return hash;
}
