// Which cell of its sheet each animated sprite shows. Cells sit in a grid with a
// 1 px border, so column i starts at i * (width + 1) + 1. The rows and columns are in
// each kind's row: kZib, kPinecone, kExplosionKinds and kAircraftKinds.
#include "game/render/render.h"
#include "game/world/aircraft.h"
#include "game/world/pieces.h"
#include "game/world/player.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kBorder = 1;

void PoolCells(const ExplosionKind& kind) {
  for (int i = 0; i < kExplosionCount; ++i) {
    Explosion& explosion = kind.pool[i];
    if (!explosion.active) continue;  // an idle explosion keeps its last cell
    explosion.sourceRect = SheetCell(explosion.frame, 0, explosion.width, explosion.height);
  }
}

}  // namespace

RECT SheetCell(int32_t column, int32_t row, int32_t width, int32_t height) {
  const int32_t left = column * (width + kBorder) + kBorder;
  const int32_t top = row * (height + kBorder) + kBorder;
  return RECT{left, top, left + width, top + height};
}

void ComputeSourceRects() {
  if (player.frame == kStandingFrame) {
    player.sourceRect = SheetCell(0, kZib.rowStanding, player.width, player.height);
  } else {
    const int32_t row = player.facingRight ? kZib.rowFacingRight : kZib.rowFacingLeft;
    player.sourceRect = SheetCell(player.frame, row, player.width, player.height);
  }

  for (const ExplosionKind& kind : kExplosionKinds) PoolCells(kind);

  for (Pinecone& pinecone : pinecones) {
    const int32_t column = pinecone.rising ? kPinecone.columnRising : kPinecone.columnFalling;
    RECT cell = SheetCell(column, 0, pinecone.width, pinecone.height);
    cell.top = kPinecone.cellTop;
    cell.bottom = kPinecone.cellTop + pinecone.height;
    pinecone.sourceRect = cell;
  }

  // Each aircraft's row by heading is in its own row of kAircraftKinds.
  for (const AircraftKind& kind : kAircraftKinds) {
    Aircraft& aircraft = *kind.record;
    const int32_t row = aircraft.facingRight ? kind.rowFacingRight : kind.rowFacingLeft;
    aircraft.sourceRect = SheetCell(aircraft.frame, row, aircraft.width, aircraft.height);
  }

  menuCursor.sourceRect = SheetCell(0, 0, menuCursor.width, menuCursor.height);
}
