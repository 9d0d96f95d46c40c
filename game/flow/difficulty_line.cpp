// Choosing the difficulty on the title. The choice is the game's `difficulty`; the
// shell remembers it in the settings file when it changes.
#include "game/flow/difficulty_line.h"

#include "game/world/difficulty.h"
#include "game/world/latch.h"
#include "game/world/world.h"

namespace {

constexpr int kLeftButton = 0;
bool clickLatch;  // a click steps once per press

// -1, 0 or +1 from a click on the plaque this frame.
int ClickStep() {
  const bool down = Mouse_Button(kLeftButton) != 0;
  const bool click = down && !clickLatch;
  clickLatch = down;
  if (!click) return 0;
  const int x = Mouse_X();
  const int y = Mouse_Y();
  const RECT& line = kDifficultyLine;
  if (x < line.left || x >= line.right || y < line.top || y >= line.bottom) return 0;
  return x < (line.left + line.right) / 2 ? -1 : 1;
}

}  // namespace

void DifficultyLine_Step() {
  int step = ClickStep();
  if (KeyFires(DIK_LEFT, keyLatchLeft)) step--;
  if (KeyFires(DIK_RIGHT, keyLatchRight)) step++;
  int chosen = difficulty + step;
  if (chosen < kRelaxed) chosen = kRelaxed;
  if (chosen > kClassic) chosen = kClassic;
  difficulty = static_cast<Difficulty>(chosen);
}
