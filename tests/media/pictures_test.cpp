// Pictures and sprite sheets as the player sees them: read back from the frame after
// Present. The test writes its own small PNG and JPEG files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "media/media.h"
#include "tests/media/sdl_fixture.h"

namespace {

constexpr D3DCOLOR kMagenta = 0xFFFF00FF;  // the game's colour key
constexpr D3DCOLOR kClearGrey = 0xFF404040;
constexpr int kBlendSlack = 2;  // rounding of an alpha blend

int Channel(uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

// Same colour within `slack` per channel; alpha is not compared.
::testing::AssertionResult Near(uint32_t actual, uint32_t expected, int slack) {
  for (int shift : {16, 8, 0}) {
    if (std::abs(Channel(actual, shift) - Channel(expected, shift)) > slack) {
      return ::testing::AssertionFailure()
             << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
  }
  return ::testing::AssertionSuccess();
}

// src over dst with src's alpha.
uint32_t Blend(uint32_t src, uint32_t dst) {
  const int alpha = Channel(src, 24);
  uint32_t out = 0xFF000000;
  for (int shift : {16, 8, 0}) {
    const int value = (Channel(src, shift) * alpha + Channel(dst, shift) * (255 - alpha)) / 255;
    out |= static_cast<uint32_t>(value) << shift;
  }
  return out;
}

class PictureTest : public GraphicsTest {};

TEST_F(PictureTest, ColourKeyClearsOnlyOpaqueMagenta) {
  struct KeyCase {
    uint32_t file;  // the pixel in the PNG
    bool keyed;     // shows the clear colour through
  };
  const KeyCase cases[] = {
      {kMagenta, true},    {0x80FF0000, false},  // half-transparent red keeps its alpha
      {0xFF00FF00, false}, {0x80FF00FF, false},  // magenta that is not opaque is no key
      {0xFFFE00FF, false}, {0xFF123456, false}, {0x00000000, false}, {0xFFFFFFFF, false},
  };
  const int count = static_cast<int>(sizeof cases / sizeof cases[0]);
  Picture sheet = MakePicture(count, 1, 0);
  for (int i = 0; i < count; ++i) sheet.At(i, 0) = cases[i].file;
  Texture* texture = Keep(LoadTexture(WritePng("key.png", sheet).c_str(), kMagenta));
  ASSERT_NE(texture, nullptr);

  Clear(device, D3DCLEAR_TARGET, kClearGrey, 1.0f, 0);
  SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
  SpriteDraw(spriteHandler, texture, nullptr, 10.0f, 20.0f, 0.0f, 0xFFFFFFFF);
  SpriteEnd(spriteHandler);
  const std::vector<uint32_t> frame = PresentAndRead();
  for (int i = 0; i < count; ++i) {
    const uint32_t expected = cases[i].keyed ? kClearGrey : Blend(cases[i].file, kClearGrey);
    EXPECT_TRUE(Near(PixelAt(frame, 10 + i, 20), expected, kBlendSlack)) << "pixel " << i;
  }
  EXPECT_TRUE(Near(PixelAt(frame, 10 + count, 20), kClearGrey, 0));
}

// A sheet as the game draws them: cells framed by a one-pixel border.
TEST_F(PictureTest, SpriteCellLandsUnscaledAtItsTruncatedPosition) {
  constexpr int kCellWidth = 3;
  constexpr int kCellHeight = 2;
  Picture sheet = MakePicture(2 * (kCellWidth + 1) + 1, kCellHeight + 2, kMagenta);
  const uint32_t cell[kCellHeight][kCellWidth] = {{0xFFFF0000, kMagenta, 0xFF00FF00},
                                                  {0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF}};
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      sheet.At(1 + x, 1 + y) = 0xFF808000;  // column 0, never drawn here
      sheet.At(kCellWidth + 2 + x, 1 + y) = cell[y][x];
    }
  }
  Texture* texture = Keep(LoadTexture(WritePng("sheet.png", sheet).c_str(), kMagenta));
  ASSERT_NE(texture, nullptr);

  const RECT column1{kCellWidth + 2, 1, 2 * kCellWidth + 2, 1 + kCellHeight};
  Clear(device, D3DCLEAR_TARGET, kClearGrey, 1.0f, 0);
  SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
  SpriteDraw(spriteHandler, texture, &column1, 100.9f, 200.4f, 0.0f, 0xFFFFFFFF);
  SpriteEnd(spriteHandler);
  const std::vector<uint32_t> frame = PresentAndRead();
  for (int y = 199; y <= 200 + kCellHeight; ++y) {
    for (int x = 99; x <= 100 + kCellWidth; ++x) {
      const bool inside = x >= 100 && x < 100 + kCellWidth && y >= 200 && y < 200 + kCellHeight;
      uint32_t expected = inside ? cell[y - 200][x - 100] : kClearGrey;
      if (expected == kMagenta) expected = kClearGrey;
      EXPECT_TRUE(Near(PixelAt(frame, x, y), expected, 0)) << x << "," << y;
    }
  }
}

TEST_F(PictureTest, LaterSpritesCoverEarlierOnes) {
  Texture* red =
      Keep(LoadTexture(WritePng("red.png", MakePicture(4, 4, 0xFFFF0000)).c_str(), kMagenta));
  Texture* blue =
      Keep(LoadTexture(WritePng("blue.png", MakePicture(4, 4, 0xFF0000FF)).c_str(), kMagenta));
  ASSERT_TRUE(red && blue);
  Clear(device, D3DCLEAR_TARGET, kClearGrey, 1.0f, 0);
  SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
  SpriteDraw(spriteHandler, red, nullptr, 0.0f, 0.0f, 0.0f, 0xFFFFFFFF);
  SpriteDraw(spriteHandler, blue, nullptr, 2.0f, 2.0f, 0.0f, 0xFFFFFFFF);
  SpriteEnd(spriteHandler);
  const std::vector<uint32_t> frame = PresentAndRead();
  EXPECT_TRUE(Near(PixelAt(frame, 1, 1), 0xFFFF0000, 0));
  EXPECT_TRUE(Near(PixelAt(frame, 3, 3), 0xFF0000FF, 0));
  EXPECT_TRUE(Near(PixelAt(frame, 5, 5), 0xFF0000FF, 0));
}

// A filled rectangle lands exactly on its pixels, in order with the sprites, and is
// blended by its alpha: opaque covers, half lets half of what is under it through.
TEST_F(PictureTest, FilledRectanglesCoverTheirPixelsBlendedByTheirAlpha) {
  Texture* red =
      Keep(LoadTexture(WritePng("under.png", MakePicture(8, 8, 0xFFFF0000)).c_str(), kMagenta));
  ASSERT_TRUE(red);
  Clear(device, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
  SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
  SpriteDraw(spriteHandler, red, nullptr, 0.0f, 0.0f, 0.0f, 0xFFFFFFFF);
  const RECT opaque = {10, 20, 30, 25};
  const RECT half = {4, 4, 12, 12};
  EXPECT_EQ(FillRectangle(spriteHandler, &opaque, 0xFF00FF00), 0);
  EXPECT_EQ(FillRectangle(spriteHandler, &half, 0x800000FF), 0);
  const RECT empty = {5, 5, 5, 9};
  EXPECT_NE(FillRectangle(spriteHandler, &empty, 0xFFFFFFFF), 0);
  SpriteEnd(spriteHandler);
  const std::vector<uint32_t> frame = PresentAndRead();
  EXPECT_TRUE(Near(PixelAt(frame, 10, 20), 0xFF00FF00, 0));
  EXPECT_TRUE(Near(PixelAt(frame, 29, 24), 0xFF00FF00, 0));
  EXPECT_TRUE(Near(PixelAt(frame, 30, 24), 0xFF000000, 0)) << "right edge exclusive";
  EXPECT_TRUE(Near(PixelAt(frame, 29, 25), 0xFF000000, 0)) << "bottom edge exclusive";
  EXPECT_TRUE(Near(PixelAt(frame, 5, 5), 0xFF800080, 2)) << "half blue over red";
  EXPECT_TRUE(Near(PixelAt(frame, 10, 10), 0xFF000080, 2)) << "half blue over the clear";
  EXPECT_TRUE(Near(PixelAt(frame, 2, 2), 0xFFFF0000, 0));
}

// A full-screen picture of another size still covers exactly the whole frame, and a
// surface loaded with key 0 keeps its magenta.
TEST_F(PictureTest, StretchedPictureCoversTheWholeFrame) {
  constexpr int kWidth = 100;
  constexpr int kHeight = 50;
  Picture picture = MakePicture(kWidth, kHeight, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool right = x >= kWidth / 2;
      const bool bottom = y >= kHeight / 2;
      picture.At(x, y) =
          bottom ? (right ? kMagenta : 0xFF0000FF) : (right ? 0xFF00FF00 : 0xFFFF0000);
    }
  }
  const std::string path = WritePng("odd.png", picture);
  LogCapture log;
  Surface* surface = Keep(LoadSurface(path.c_str(), 0));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(log.Text(), "LoadSurface() from " + path + " successful\n");

  Clear(device, D3DCLEAR_TARGET, kClearGrey, 1.0f, 0);
  StretchRect(device, surface, backBuffer, D3DTEXF_NONE);
  const std::vector<uint32_t> frame = PresentAndRead();
  EXPECT_TRUE(Near(PixelAt(frame, 0, 0), 0xFFFF0000, 0));
  EXPECT_TRUE(Near(PixelAt(frame, kFrameWidth - 1, 0), 0xFF00FF00, 0));
  EXPECT_TRUE(Near(PixelAt(frame, 0, kFrameHeight - 1), 0xFF0000FF, 0));
  EXPECT_TRUE(Near(PixelAt(frame, kFrameWidth - 1, kFrameHeight - 1), kMagenta, 0));
  int uncovered = 0;
  for (uint32_t pixel : frame) uncovered += Near(pixel, kClearGrey, 0) ? 1 : 0;
  EXPECT_EQ(uncovered, 0);
}

TEST_F(PictureTest, JpegPictureLoads) {
  const std::string path = WriteJpeg("solid.jpg", MakePicture(64, 48, 0xFF336699));
  Surface* surface = Keep(LoadSurface(path.c_str(), 0));
  ASSERT_NE(surface, nullptr);
  StretchRect(device, surface, backBuffer, D3DTEXF_NONE);
  const std::vector<uint32_t> frame = PresentAndRead();
  EXPECT_TRUE(Near(PixelAt(frame, 512, 384), 0xFF336699, 4));
}

// Missing, corrupt and cut-short files give null after the loader's own line.
TEST_F(PictureTest, UnreadableFilesGiveNullAndTheirLine) {
  const std::string png = ReadBytes(WritePng("whole.png", MakePicture(32, 32, 0xFF00FF00)));
  const std::string jpeg = ReadBytes(WriteJpeg("whole.jpg", MakePicture(64, 64, 0xFF336699)));
  ASSERT_GT(png.size(), 40u);
  ASSERT_GT(jpeg.size(), 400u);
  const std::string paths[] = {
      ScratchPath("missing.png"),
      WriteBytes("garbage.png", "this is no picture at all"),
      WriteBytes("empty.png", ""),
      WriteBytes("cut.png", png.substr(0, png.size() / 2)),
      WriteBytes("header_only.png", png.substr(0, 8)),
      // The JPEG decoder would pad these with grey and carry on.
      WriteBytes("cut.jpg", jpeg.substr(0, jpeg.size() / 2)),
      WriteBytes("cut_end.jpg", jpeg.substr(0, jpeg.size() - 10)),
      // Kinds of picture the game does not ship, and sizes no picture of it has: each
      // of these once took gigabytes or minutes in the decoder.
      PINEFALL_KNOWN_OOM_DIR "/declares_30000x30000.png",
      PINEFALL_KNOWN_OOM_DIR "/declares_30000x30000.bmp",
      PINEFALL_KNOWN_OOM_DIR "/jpeg_2gb.jpg",
      PINEFALL_KNOWN_OOM_DIR "/xcf_gigabytes.xcf",
  };
  for (const std::string& path : paths) {
    {
      LogCapture log;
      EXPECT_EQ(LoadSurface(path.c_str(), 0), nullptr) << path;
      EXPECT_EQ(log.Text(), "D3DXGetImageInfoFromFile Failed on file " + path + "\n");
    }
    {
      LogCapture log;
      EXPECT_EQ(LoadTexture(path.c_str(), kMagenta), nullptr) << path;
      EXPECT_EQ(log.Text(), "D3DXGetImageInfoFromFile failed on file " + path + "\n");
    }
  }
}

TEST_F(PictureTest, TextWrittenIntoAPictureShowsInItsColour) {
  Surface* surface = Keep(LoadSurface(
      WritePng("paper.png", MakePicture(kFrameWidth, kFrameHeight, 0xFFFFFFFF)).c_str(), 0));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(DrawSurfaceText("Hello", 40, 30, 0x000000FF, surface), 1);  // GDI red
  StretchRect(device, surface, backBuffer, D3DTEXF_NONE);
  const std::vector<uint32_t> frame = PresentAndRead();
  int inked = 0;
  int red = 0;
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      const uint32_t pixel = PixelAt(frame, x, y);
      if (pixel == 0xFFFFFFFF) continue;
      ++inked;
      EXPECT_TRUE(x >= 40 && x < 140 && y >= 30 && y < 30 + 20) << x << "," << y;
      EXPECT_GE(Channel(pixel, 16), 0xFF - kBlendSlack) << x << "," << y;  // red over white
      if (Channel(pixel, 8) < 0x40 && Channel(pixel, 0) < 0x40) ++red;
    }
  }
  EXPECT_GT(inked, 50);
  EXPECT_GT(red, 10);
}

// More full-screen pictures than are ever held ready at once, drawn in turn forwards
// and back: each shows its own colour every time, with its file gone since its load.
// Text written into one stays in it however many others were drawn since.
TEST_F(PictureTest, PicturesDrawnInTurnKeepTheirPixelsAndText) {
  const uint32_t colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                              0xFFFFFF00, 0xFF00FFFF, 0xFF808080};
  const int count = static_cast<int>(sizeof colours / sizeof colours[0]);
  std::vector<Surface*> pictures;
  for (int i = 0; i < count; ++i) {
    const std::string path = WritePng("turn" + std::to_string(i) + ".png",
                                      MakePicture(kFrameWidth, kFrameHeight, colours[i]));
    pictures.push_back(Keep(LoadSurface(path.c_str(), 0)));
    ASSERT_NE(pictures.back(), nullptr);
    ASSERT_EQ(std::remove(path.c_str()), 0);
  }
  ASSERT_EQ(DrawSurfaceText("Hello", 40, 30, 0x00000000, pictures[0]), 1);
  StretchRect(device, pictures[0], backBuffer, D3DTEXF_NONE);
  const std::vector<uint32_t> written = PresentAndRead();
  int inked = 0;
  for (uint32_t pixel : written) inked += Near(pixel, colours[0], 0) ? 0 : 1;
  ASSERT_GT(inked, 50);

  for (int round = 0; round < 2; ++round) {
    for (int turn = 0; turn < count; ++turn) {
      const int i = round == 0 ? turn : count - 1 - turn;
      ASSERT_EQ(StretchRect(device, pictures[i], backBuffer, D3DTEXF_NONE), 0);
      const std::vector<uint32_t> frame = PresentAndRead();
      EXPECT_TRUE(Near(PixelAt(frame, kFrameWidth - 1, kFrameHeight - 1), colours[i], 0))
          << "picture " << i << ", round " << round;
      if (i == 0) {
        EXPECT_TRUE(frame == written) << "round " << round;
      }
    }
  }
}

TEST_F(PictureTest, TheBackBufferGivesNoTextContext) {
  LogCapture log;
  EXPECT_EQ(DrawSurfaceText("Hello", 0, 0, 0, backBuffer), 0);
  EXPECT_EQ(log.Text(), "Error in GetDC\n");
}

}  // namespace
