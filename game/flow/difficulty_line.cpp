// Choosing the difficulty on the title. The choice is the game's `difficulty`; the
// shell remembers it in the settings file when it changes.
#include "game/flow/difficulty_line.h"

#include "game/flow/pointer.h"
#include "game/world/difficulty.h"
#include "game/world/latch.h"
#include "game/world/world.h"

namespace {

// The plaque's two halves: the easier difficulty, then the harder.
constexpr int32_t kMiddle = (kDifficultyLine.left + kDifficultyLine.right) / 2;
constexpr RECT kHalves[] = {
    {kDifficultyLine.left, kDifficultyLine.top, kMiddle, kDifficultyLine.bottom},
    {kMiddle, kDifficultyLine.top, kDifficultyLine.right, kDifficultyLine.bottom},
};

// -1, 0 or +1 from a click on the plaque this frame.
int ClickStep() {
  switch (ClickedRect(kHalves, 2)) {
    case 0:
      return -1;
    case 1:
      return 1;
    default:
      return 0;
  }
}

}  // namespace

void DifficultyLine_Step() {
  int step = ClickStep();
  if (KeyFires(DIK_LEFT, keyLatchLeft)) step--;
  if (KeyFires(DIK_RIGHT, keyLatchRight)) step++;
  StepDifficulty(step);
}

void StepDifficulty(int step) {
  int chosen = difficulty + step;
  if (chosen < kRelaxed) chosen = kRelaxed;
  if (chosen > kClassic) chosen = kClassic;
  difficulty = static_cast<Difficulty>(chosen);
}
