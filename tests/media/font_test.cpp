// The HUD font: the game's "Arial" (its Liberation Sans Bold) at a 20-pixel cell,
// drawn in its colour and kept inside its rectangle, with a thin pale halo that lets
// dark text read over dark pictures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "media/media.h"
#include "media/sdl/font_face.h"
#include "tests/media/sdl_fixture.h"
#include "tests/support/log_capture.h"

namespace {

constexpr D3DCOLOR kWhite = 0xFFFFFFFF;
constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr int kHudHeight = 20;
constexpr unsigned kBold = 700;
constexpr int kDark = 128;   // every channel below this counts as ink
constexpr int kLight = 192;  // every channel from this up counts as halo

bool IsDark(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < kDark && ((pixel >> 8) & 0xFF) < kDark && (pixel & 0xFF) < kDark;
}

bool IsLight(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) >= kLight && ((pixel >> 8) & 0xFF) >= kLight &&
         (pixel & 0xFF) >= kLight;
}

class FontTest : public GraphicsTest {
 protected:
  Font* HudFont() {
    return Keep(D3DXCreateFontA(device, kHudHeight, 0, kBold, 1, false, 0, 0, 0, 0, "Arial"));
  }
};

struct Ink {
  int inside = 0;
  int outside = 0;
  int right = -1;  // rightmost inked column
  int top = kFrameHeight;
  int bottom = -1;
};

Ink InkAround(const std::vector<uint32_t>& frame, const RECT& rect) {
  Ink ink;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      if (!IsDark(frame[static_cast<size_t>(y) * kFrameWidth + x])) continue;
      const bool inside = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
      (inside ? ink.inside : ink.outside) += 1;
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  return ink;
}

TEST_F(FontTest, FrameRateLineIsDrawnInsideItsRectangle) {
  Font* font = HudFont();
  ASSERT_NE(font, nullptr);
  RECT fpsRect{2, 5, 200, 25};
  Clear(device, D3DCLEAR_TARGET, kWhite, 1.0f, 0);
  SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
  EXPECT_EQ(DrawTextA(font, spriteHandler, "FPS: 62.500000", -1, &fpsRect, 0, kBlack), kHudHeight);
  SpriteEnd(spriteHandler);
  const Ink ink = InkAround(PresentAndRead(), fpsRect);
  EXPECT_GT(ink.inside, 300);
  EXPECT_EQ(ink.outside, 0);
  // A bold Arial of a 20-pixel cell (a 17.9-pixel em) sets this line about 130 pixels
  // wide; a cell of 16 or 24 pixels would miss the range.
  EXPECT_GT(ink.right, 2 + 120);
  EXPECT_LT(ink.right, 2 + 140);
  EXPECT_GE(ink.bottom - ink.top, 10);
  EXPECT_LT(ink.bottom - ink.top, kHudHeight);
}

TEST_F(FontTest, TextIsClippedToItsRectangle) {
  Font* font = HudFont();
  ASSERT_NE(font, nullptr);
  const RECT cuts[] = {
      {2, 5, 60, 25},    // cut on the right, through a glyph
      {2, 5, 200, 15},   // cut at the bottom, through the line
      {30, 0, 200, 25},  // the pen starts left of nothing: drawn from 30
  };
  for (RECT rect : cuts) {
    Clear(device, D3DCLEAR_TARGET, kWhite, 1.0f, 0);
    SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
    DrawTextA(font, spriteHandler, "FPS: 62.500000", -1, &rect, 0, kBlack);
    SpriteEnd(spriteHandler);
    const Ink ink = InkAround(PresentAndRead(), rect);
    EXPECT_GT(ink.inside, 50) << rect.left << "," << rect.top << "," << rect.right;
    EXPECT_EQ(ink.outside, 0) << rect.left << "," << rect.top << "," << rect.right;
  }
}

TEST_F(FontTest, CountLimitsTheCharactersDrawn) {
  Font* font = HudFont();
  ASSERT_NE(font, nullptr);
  RECT rect{2, 5, 200, 25};
  Clear(device, D3DCLEAR_TARGET, kWhite, 1.0f, 0);
  DrawTextA(font, spriteHandler, "FPS: 62.500000", 3, &rect, 0, kBlack);
  const Ink ink = InkAround(PresentAndRead(), rect);
  EXPECT_GT(ink.inside, 30);
  EXPECT_LT(ink.right, 50);  // "FPS" alone
}

// Black text over a black picture: only the halo shows it, as a light outline hugging
// the dark glyphs, inside the line's rectangle and as wide as the text.
TEST_F(FontTest, DarkTextReadsOverABlackPicture) {
  Font* font = HudFont();
  Surface* night = Keep(LoadSurface(
      WritePng("black.png", MakePicture(kFrameWidth, kFrameHeight, kBlack)).c_str(), 0));
  ASSERT_TRUE(font && night);
  RECT fpsRect{2, 5, 200, 25};
  Clear(device, D3DCLEAR_TARGET, kWhite, 1.0f, 0);
  StretchRect(device, night, backBuffer, D3DTEXF_NONE);
  SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
  DrawTextA(font, spriteHandler, "FPS: 62.500000", -1, &fpsRect, 0, kBlack);
  SpriteEnd(spriteHandler);
  const std::vector<uint32_t> frame = PresentAndRead();

  int inside = 0;
  int outside = 0;
  int right = -1;
  int alone = 0;       // light pixels with no dark neighbour: a plate behind the text, not a halo
  int darkWithin = 0;  // dark pixels enclosed between light ones on their row: the glyphs
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      if (!IsLight(PixelAt(frame, x, y))) continue;
      const bool in =
          x >= fpsRect.left && x < fpsRect.right && y >= fpsRect.top && y < fpsRect.bottom;
      (in ? inside : outside) += 1;
      right = std::max(right, x);
      bool touchesDark = false;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < kFrameWidth && ny < kFrameHeight &&
              IsDark(PixelAt(frame, nx, ny))) {
            touchesDark = true;
          }
        }
      }
      if (!touchesDark) ++alone;
      if (x + 1 < kFrameWidth && IsDark(PixelAt(frame, x + 1, y))) {
        int end = x + 1;
        while (end < fpsRect.right && IsDark(PixelAt(frame, end, y))) ++end;
        if (end < fpsRect.right && IsLight(PixelAt(frame, end, y))) darkWithin += end - x - 1;
      }
    }
  }
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(alone, 0);
  EXPECT_GT(darkWithin, 150);
  // As wide as the text itself (see the line drawn over white above).
  EXPECT_GT(right, 2 + 120);
  EXPECT_LT(right, 2 + 145);
}

// A FIFO in a font's place once held the start-up for ever; a font file is read only
// when it is a regular file.
TEST(FontFace, AFifoInAFontsPlaceIsRefusedAtOnce) {
  const std::string fifo = ScratchPath("fifo.ttf");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(TTF_Init(), 0);
  EXPECT_EQ(sdl::OpenFontFace(fifo, kHudHeight), nullptr);
  EXPECT_EQ(sdl::OpenFontForCellHeight(fifo, kHudHeight), nullptr);
  TTF_Quit();
}

// The face is one of the game's files, opened from the folder it runs in. Missing or
// broken, it is refused with one line on the terminal and in the log, and the text
// is drawn in the built-in face: every prompt stays readable.
class BrokenFontTest : public FontTest, public testing::WithParamInterface<const char*> {};

// The font's file as each case leaves it, in `folder`; "missing" leaves no fonts folder.
void MakeBrokenFont(const std::string& name, const std::string& folder) {
  const std::string real = ReadBytes("fonts/LiberationSans-Bold.ttf");
  ASSERT_GT(real.size(), 10000u);
  if (name == "missing") return;
  ASSERT_EQ(mkdir((folder + "/fonts").c_str(), 0700), 0);
  const std::string file = folder + "/fonts/LiberationSans-Bold.ttf";
  if (name == "fifo") {
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    return;
  }
  std::string bytes;
  if (name == "truncated") bytes = real.substr(0, 2000);
  if (name == "random") {
    uint32_t state = 12345;
    for (int i = 0; i < 50000; ++i) {
      state = state * 1103515245u + 12345u;
      bytes.push_back(static_cast<char>(state >> 24));
    }
  }
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST_P(BrokenFontTest, IsSaidOnceAndTheBuiltInFaceDrawsTheText) {
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  const std::string elsewhere = ScratchPath(std::string("broken-font-") + GetParam());
  ASSERT_EQ(mkdir(elsewhere.c_str(), 0700), 0);
  MakeBrokenFont(GetParam(), elsewhere);
  ASSERT_EQ(chdir(elsewhere.c_str()), 0);
  LogCapture log;
  testing::internal::CaptureStderr();
  Font* hud = HudFont();
  Font* panel =
      Keep(D3DXCreateFontA(device, 2 * kHudHeight, 0, kBold, 1, false, 0, 0, 0, 0, "Arial"));
  const std::string terminal = testing::internal::GetCapturedStderr();
  ASSERT_EQ(chdir(here), 0);

  const std::string said = "Pinefall: fonts/LiberationSans-Bold.ttf refused: ";
  EXPECT_EQ(terminal.rfind(said, 0), 0u) << terminal;
  EXPECT_EQ(std::count(terminal.begin(), terminal.end(), '\n'), 1) << terminal;
  EXPECT_EQ(log.Text(), terminal);
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(panel, nullptr);

  // Dark text on white, inside its rectangle, as wide as its characters say.
  const RECT rect{2, 5, 400, 5 + kHudHeight};
  Clear(device, D3DCLEAR_TARGET, kWhite, 1.0f, 0);
  RECT drawn = rect;
  EXPECT_GT(DrawTextA(hud, spriteHandler, "Level: 1", -1, &drawn, 0, kBlack), 0);
  const Ink ink = InkAround(PresentAndRead(), rect);
  EXPECT_GT(ink.inside, 40);
  EXPECT_EQ(ink.outside, 0);
  EXPECT_GT(TextWidth(hud, "Level: 1"), 0);
  EXPECT_NEAR(ink.right - 2, TextWidth(hud, "Level: 1"), 3);
  EXPECT_GT(TextWidth(panel, "Paused"), TextWidth(hud, "Paused"));
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenFontTest,
                         testing::Values("missing", "truncated", "random", "fifo"));

TEST_F(FontTest, NoFontDrawsNothing) {
  RECT rect{2, 5, 200, 25};
  Clear(device, D3DCLEAR_TARGET, kWhite, 1.0f, 0);
  EXPECT_EQ(DrawTextA(nullptr, spriteHandler, "FPS: 62.500000", -1, &rect, 0, kBlack), 0);
  const Ink ink = InkAround(PresentAndRead(), rect);
  EXPECT_EQ(ink.inside + ink.outside, 0);
}

}  // namespace
