// Which cell of its sheet each animated sprite shows. Cells sit in a grid with a
// 1 px border, so column i starts at i * (width + 1) + 1. Zib's and the pinecone's
// rows and columns are below; each aircraft's are in its row of kAircraftKinds.
#include "game/render/render.h"
#include "game/world/aircraft.h"
#include "game/world/world.h"

namespace {

constexpr int32_t kBorder = 1;

// Zib: walking right on row 0, left on row 1, standing on row 2, column 0.
constexpr int32_t kPlayerRowRight = 0;
constexpr int32_t kPlayerRowLeft = 1;
constexpr int32_t kPlayerRowStanding = 2;

// The pinecone's drawn part is 46 px of a 48 px cell and starts one pixel lower.
constexpr int32_t kPineconeTop = 2;
constexpr int32_t kPineconeColumnRising = 0;
constexpr int32_t kPineconeColumnFalling = 1;

void PoolCells(Explosion* pool, int count) {
  for (int i = 0; i < count; ++i) {
    Explosion& explosion = pool[i];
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
    player.sourceRect = SheetCell(0, kPlayerRowStanding, player.width, player.height);
  } else {
    const int32_t row = player.facingRight ? kPlayerRowRight : kPlayerRowLeft;
    player.sourceRect = SheetCell(player.frame, row, player.width, player.height);
  }

  PoolCells(bigExplosions, kExplosionCount);
  PoolCells(smallExplosions, kExplosionCount);
  PoolCells(splashes, kExplosionCount);

  for (Pinecone& pinecone : pinecones) {
    const int32_t column = pinecone.rising ? kPineconeColumnRising : kPineconeColumnFalling;
    RECT cell = SheetCell(column, 0, pinecone.width, pinecone.height);
    cell.top = kPineconeTop;
    cell.bottom = kPineconeTop + pinecone.height;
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
