// The render pass drawn for real: the SDL backend with the game's own pictures and
// sheets, read back pixel by pixel. Zib standing over the spring background must
// show exactly his standing cell, with the sheet's magenta gone.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/render/render.h"
#include "game/world/world.h"
#include "media/sdl/frame_access.h"
#include "tests/game/game_on_sdl.h"

namespace {

constexpr uint32_t kRgb = 0x00FFFFFF;
constexpr uint32_t kMagenta = 0x00FF00FF;
constexpr int kHudBottom = 100;  // the HUD's lines (and its changing FPS figure) end here
constexpr int kZibX = 100;
constexpr int kZibY = 625;
// The standing cell of "newsprites\zib_72x128.png": column 0, row 2.
constexpr SDL_Rect kStandingCell = {1, 259, 72, 128};

class RenderSdlTest : public GameOnSdlTest {
 protected:
  std::vector<uint32_t> Frame() {
    Render_Frame();
    std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight);
    EXPECT_TRUE(ReadBackBuffer(device, pixels.data()));
    return pixels;
  }
};

TEST_F(RenderSdlTest, ZibStandingShowsHisStandingCellWithoutMagenta) {
  screen = 2;
  player.visible = false;
  const std::vector<uint32_t> background = Frame();

  player.visible = true;
  player.frame = kStandingFrame;
  player.facingRight = false;
  player.x = kZibX;
  player.y = kZibY;
  const std::vector<uint32_t> withZib = Frame();

  for (size_t i = 0; i < withZib.size(); ++i) {
    ASSERT_NE(withZib[i] & kRgb, kMagenta)
        << "magenta at " << i % kScreenWidth << "," << i / kScreenWidth;
  }

  // Below the HUD, only Zib's 72 x 128 cell may differ from the background alone.
  int changedInside = 0;
  for (int y = kHudBottom; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * kScreenWidth + x;
      const bool inside =
          x >= kZibX && x < kZibX + kStandingCell.w && y >= kZibY && y < kZibY + kStandingCell.h;
      if (inside) {
        changedInside += (withZib[i] & kRgb) != (background[i] & kRgb);
      } else {
        ASSERT_EQ(withZib[i] & kRgb, background[i] & kRgb) << "at " << x << "," << y;
      }
    }
  }
  EXPECT_GT(changedInside, kStandingCell.w * kStandingCell.h / 10);

  // Pixel for pixel against the sheet itself: opaque pixels of the standing cell are
  // drawn as they are, magenta ones leave the background.
  SDL_Surface* loaded = IMG_Load("newsprites/zib_72x128.png");
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(sheet, nullptr);
  int opaque = 0;
  int keyed = 0;
  for (int y = 0; y < kStandingCell.h; ++y) {
    for (int x = 0; x < kStandingCell.w; ++x) {
      const auto* row =
          static_cast<const uint8_t*>(sheet->pixels) + (kStandingCell.y + y) * sheet->pitch;
      const uint32_t source = reinterpret_cast<const uint32_t*>(row)[kStandingCell.x + x];
      const size_t i = static_cast<size_t>(kZibY + y) * kScreenWidth + kZibX + x;
      if ((source & kRgb) == kMagenta) {
        ++keyed;
        EXPECT_EQ(withZib[i] & kRgb, background[i] & kRgb) << "cell " << x << "," << y;
      } else if ((source >> 24) == 0xFF) {
        ++opaque;
        EXPECT_EQ(withZib[i] & kRgb, source & kRgb) << "cell " << x << "," << y;
      }
    }
  }
  SDL_FreeSurface(sheet);
  EXPECT_GT(opaque, 0);
  EXPECT_GT(keyed, 0);
}

}  // namespace
