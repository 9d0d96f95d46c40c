// Starting the graphics and ending them in the shell's order: the device goes first,
// the game's pictures and font after it, and nothing is used after it is freed (this
// test is run under AddressSanitizer too).
#include <gtest/gtest.h>

#include "media/media.h"
#include "tests/media/sdl_fixture.h"

namespace {

constexpr D3DCOLOR kMagenta = 0xFFFF00FF;

TEST(GraphicsStart, LogsTheVertexProcessingAndTheObjectsMade) {
  LogCapture log;
  ASSERT_EQ(Init_Direct3D(TestWindow(), kFrameWidth, kFrameHeight), 1);
  const std::string text = log.Text();
  const std::string rest = "Sprite Handler Created\nDirect3D objects initialized\n";
  EXPECT_TRUE(text == "Using Hardware Vertex Processing\n" + rest ||
              text == "Using Software Vertex Processing\n" + rest)
      << text;
  EXPECT_NE(device, nullptr);
  EXPECT_NE(backBuffer, nullptr);
  Release(device);
  device = nullptr;
  Release(direct3d);
  direct3d = nullptr;
  Release(spriteHandler);
  spriteHandler = nullptr;
}

TEST(GraphicsEnd, PicturesAndFontOutliveTheDevice) {
  ASSERT_EQ(Init_Direct3D(TestWindow(), kFrameWidth, kFrameHeight), 1);
  Surface* surface =
      LoadSurface(WritePng("screen.png", MakePicture(64, 48, 0xFF102030)).c_str(), 0);
  Texture* texture =
      LoadTexture(WritePng("sprite.png", MakePicture(8, 8, kMagenta)).c_str(), kMagenta);
  Font* font = D3DXCreateFontA(device, 20, 0, 700, 1, false, 0, 0, 0, 0, "Arial");
  ASSERT_TRUE(surface && texture && font);

  // One whole frame, as the render pass draws it.
  RECT rect{2, 5, 200, 25};
  ASSERT_GE(BeginScene(device), 0);
  Clear(device, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
  StretchRect(device, surface, backBuffer, D3DTEXF_NONE);
  SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
  SpriteDraw(spriteHandler, texture, nullptr, 5.0f, 5.0f, 0.0f, 0xFFFFFFFF);
  DrawTextA(font, spriteHandler, "Level:  1", -1, &rect, 0, 0xFF000000);
  SpriteEnd(spriteHandler);
  EndScene(device);
  Present(device);

  // The shell's teardown, then Game_End's.
  Release(device);
  device = nullptr;
  Release(direct3d);
  direct3d = nullptr;
  Release(spriteHandler);
  spriteHandler = nullptr;
  EXPECT_NE(backBuffer, nullptr);  // the pictures still hold the device
  Release(surface);
  Release(texture);
  Release(font);
  EXPECT_EQ(backBuffer, nullptr);  // gone with the last of them
}

// A second start after a full teardown works as the first did.
TEST(GraphicsEnd, GraphicsStartAgainAfterTeardown) {
  for (int round = 0; round < 2; ++round) {
    LogCapture log;
    ASSERT_EQ(Init_Direct3D(TestWindow(), kFrameWidth, kFrameHeight), 1) << round;
    Texture* texture =
        LoadTexture(WritePng("again.png", MakePicture(4, 4, 0xFF00FF00)).c_str(), kMagenta);
    EXPECT_NE(texture, nullptr) << round;
    Release(texture);
    Release(spriteHandler);
    spriteHandler = nullptr;
    Release(device);
    device = nullptr;
    Release(direct3d);
    direct3d = nullptr;
  }
}

}  // namespace
