// The designed HUD stays readable over everything that can pass under it: for each of
// its inks, the worst contrast against its plate blended over every pixel of the five
// level backgrounds (as the game draws them) under the ink's area, and over every
// opaque pixel of every sprite sheet the game draws (aircraft, trash, pinecones,
// explosions, Zib), must be at least 4.5 : 1. The figures are printed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "game/render/hud_look.h"
#include "game/render/render.h"
#include "game/world/assets.h"
#include "game/world/levels.h"
#include "game/world/world.h"
#include "media/sdl/frame_access.h"
#include "tests/game/game_on_sdl.h"

namespace {

constexpr double kLeastContrast = 4.5;

double Channel(uint32_t colour, int shift) { return ((colour >> shift) & 0xFF) / 255.0; }

// The relative luminance of an sRGB colour (0xAARRGGBB, alpha ignored).
double Luminance(double r, double g, double b) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The plate blended by its alpha over `under`, then the ink against it.
double InkContrast(const HudInk& ink, uint32_t under) {
  const double alpha = Channel(ink.plate, 24);
  double blended[3];
  for (int c = 0; c < 3; ++c) {
    const int shift = 16 - 8 * c;
    blended[c] = alpha * Channel(ink.plate, shift) + (1 - alpha) * Channel(under, shift);
  }
  const double plate = Luminance(blended[0], blended[1], blended[2]);
  return Contrast(Luminance(Channel(ink.ink, 16), Channel(ink.ink, 8), Channel(ink.ink, 0)), plate);
}

class HudContrastSdlTest : public GameOnSdlTest {};

TEST_F(HudContrastSdlTest, EveryInkKeepsItsContrastOverTheBackgroundsAndTheSprites) {
  // The five backgrounds as the render pass draws them, with nothing over them: a
  // frame with no HUD (not yet play) and no sprite.
  std::vector<std::vector<uint32_t>> backgrounds;
  gameState = STATE_LEVEL_START;
  menuCursor.active = false;
  player.visible = false;
  for (int32_t level = kFirstLevel; level <= kLastLevel; ++level) {
    screen = LevelRowOf(level)->background;
    Render_Frame();
    std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight);
    ASSERT_TRUE(ReadBackBuffer(device, pixels.data()));
    backgrounds.push_back(std::move(pixels));
  }

  // Every colour of every sprite sheet, the colour key left out.
  std::set<uint32_t> spriteColours;
  for (const TextureAsset& asset : kTextureAssets) {
    std::string file = asset.file;
    std::replace(file.begin(), file.end(), '\\', '/');
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(sheet, nullptr);
    for (int y = 0; y < sheet->h; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(sheet->pixels) + y * sheet->pitch);
      for (int x = 0; x < sheet->w; ++x) {
        const uint32_t colour = row[x];
        if ((colour >> 24) == 0 || (colour & 0xFFFFFF) == (kSheetColourKey & 0xFFFFFF)) continue;
        spriteColours.insert(colour & 0xFFFFFF);
      }
    }
    SDL_FreeSurface(sheet);
  }
  ASSERT_GT(spriteColours.size(), 100u);

  for (const HudInk& ink : kHudInks) {
    double worstBackground = 1e9;
    for (const std::vector<uint32_t>& picture : backgrounds) {
      for (int y = std::max(ink.area.top, 0); y < std::min(ink.area.bottom, kScreenHeight); ++y) {
        for (int x = std::max(ink.area.left, 0); x < std::min(ink.area.right, kScreenWidth); ++x) {
          worstBackground =
              std::min(worstBackground, InkContrast(ink, picture[y * kScreenWidth + x]));
        }
      }
    }
    double worstSprite = 1e9;
    for (uint32_t colour : spriteColours)
      worstSprite = std::min(worstSprite, InkContrast(ink, colour));
    std::printf("%-18s worst over the backgrounds %5.2f : 1, over the sprites %5.2f : 1\n",
                ink.what, worstBackground, worstSprite);
    EXPECT_GE(worstBackground, kLeastContrast) << ink.what;
    EXPECT_GE(worstSprite, kLeastContrast) << ink.what;
  }
}

}  // namespace
