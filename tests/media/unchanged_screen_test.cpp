// A frame that draws exactly what the window already shows is not drawn again, and
// everything that changes the picture (a moved sprite, new text, a picture written
// into, an exposed window) still reaches the screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "media/display/frame_record.h"
#include "media/media.h"
#include "media/sdl/frame_access.h"
#include "media/sdl/objects.h"
#include "tests/media/sdl_fixture.h"

namespace {

constexpr D3DCOLOR kMagenta = 0xFFFF00FF;
constexpr D3DCOLOR kBlue = 0xFF0000FF;
constexpr D3DCOLOR kBlack = 0xFF000000;
constexpr uint32_t kRed = 0xFFFF0000;

class UnchangedScreenTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    background =
        Keep(LoadSurface(WritePng("backdrop.png", MakePicture(64, 48, 0xFF204060)).c_str(), 0));
    sprite = Keep(LoadTexture(WritePng("dot.png", MakePicture(4, 4, kRed)).c_str(), kMagenta));
    font = Keep(D3DXCreateFontA(device, 20, 0, 700, 1, false, 0, 0, 0, 0, "Arial"));
    ASSERT_TRUE(background && sprite && font);
    Present(device);  // shows the start-up clear, which no later frame repeats
  }

  // One frame as the render pass draws it.
  void DrawFrame(float spriteX, const char* fps) {
    RECT fpsRect{2, 5, 200, 25};
    BeginScene(device);
    Clear(device, D3DCLEAR_TARGET, kBlue, 1.0f, 0);
    StretchRect(device, background, backBuffer, D3DTEXF_NONE);
    SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
    SpriteDraw(spriteHandler, sprite, nullptr, spriteX, 300.0f, 0.0f, 0xFFFFFFFF);
    DrawTextA(font, spriteHandler, fps, -1, &fpsRect, 0, kBlack);
    SpriteEnd(spriteHandler);
    EndScene(device);
  }

  // Presents and tells whether the window was drawn.
  bool PresentShows() {
    const uint64_t before = FramesShown(device);
    Present(device);
    return FramesShown(device) == before + 1;
  }

  Surface* background = nullptr;
  Texture* sprite = nullptr;
  Font* font = nullptr;
};

TEST_F(UnchangedScreenTest, TheSameFrameIsShownOnce) {
  DrawFrame(100.0f, "FPS: 66.666664");
  EXPECT_TRUE(PresentShows());
  const std::vector<uint32_t> first = ReadFrame();
  EXPECT_EQ(PixelAt(first, 101, 301), kRed);
  for (int i = 0; i < 3; ++i) {
    DrawFrame(100.0f, "FPS: 66.666664");
    EXPECT_FALSE(PresentShows()) << i;
  }
  EXPECT_EQ(ReadFrame(), first);
}

TEST_F(UnchangedScreenTest, AnyChangeInTheDrawsIsShown) {
  DrawFrame(100.0f, "FPS: 66.666664");
  ASSERT_TRUE(PresentShows());
  DrawFrame(100.9f, "FPS: 66.666664");  // the same whole pixel
  EXPECT_FALSE(PresentShows());
  DrawFrame(101.0f, "FPS: 66.666664");
  EXPECT_TRUE(PresentShows());
  DrawFrame(101.0f, "FPS: 62.500000");
  EXPECT_TRUE(PresentShows());
  // Fewer draws: no sprite batch at all.
  BeginScene(device);
  Clear(device, D3DCLEAR_TARGET, kBlue, 1.0f, 0);
  StretchRect(device, background, backBuffer, D3DTEXF_NONE);
  EndScene(device);
  EXPECT_TRUE(PresentShows());
  EXPECT_EQ(PixelAt(ReadFrame(), 101, 300), 0xFF204060u);
}

// A frame in which only a sprite and a line of text changed is drawn in part, and the
// window then shows exactly what drawing the whole frame shows.
TEST_F(UnchangedScreenTest, AFewChangesAreDrawnInPartAsTheWholeFrameWouldBe) {
  DrawFrame(100.0f, "FPS: 66.666664");
  ASSERT_TRUE(PresentShows());
  const uint64_t inPartBefore = FramesShownInPart(device);
  DrawFrame(110.0f, "FPS: 62.500000");
  EXPECT_TRUE(PresentShows());
  EXPECT_EQ(FramesShownInPart(device), inPartBefore + 1);
  const std::vector<uint32_t> inPart = ReadFrame();
  EXPECT_EQ(PixelAt(inPart, 111, 301), kRed);
  EXPECT_EQ(PixelAt(inPart, 101, 301), 0xFF204060u);  // where the sprite was

  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(TestWindow()->window);
  SDL_PushEvent(&exposed);
  while (PeekMessage() != Message::None) {
  }
  DrawFrame(110.0f, "FPS: 62.500000");
  EXPECT_TRUE(PresentShows());
  EXPECT_EQ(FramesShownInPart(device), inPartBefore + 1);  // drawn whole this time
  EXPECT_EQ(ReadFrame(), inPart);
}

// Where the window scales the frame, a change is drawn with the whole frame.
TEST_F(UnchangedScreenTest, AScaledFrameIsDrawnWhole) {
  Window* window = TestWindow();
  sdl::ToggleFullscreen(window);  // a window of its own size, which can be resized
  SDL_SetWindowSize(window->window, kFrameWidth * 5 / 4, kFrameHeight * 5 / 4);
  while (PeekMessage() != Message::None) {
  }
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(device->renderer, &width, &height);
  EXPECT_EQ(width, kFrameWidth * 5 / 4);
  DrawFrame(100.0f, "FPS: 66.666664");
  EXPECT_TRUE(PresentShows());
  const uint64_t inPartBefore = FramesShownInPart(device);
  DrawFrame(110.0f, "FPS: 62.500000");
  EXPECT_TRUE(PresentShows());
  EXPECT_EQ(FramesShownInPart(device), inPartBefore);

  sdl::ToggleFullscreen(window);
  while (PeekMessage() != Message::None) {
  }
  DrawFrame(110.0f, "FPS: 62.500000");
  EXPECT_TRUE(PresentShows());  // the window changed: drawn again
  EXPECT_EQ(PixelAt(ReadFrame(), 111, 301), kRed);
}

TEST_F(UnchangedScreenTest, TextWrittenIntoAPictureIsShown) {
  DrawFrame(100.0f, "FPS: 66.666664");
  ASSERT_TRUE(PresentShows());
  ASSERT_EQ(DrawSurfaceText("Hello", 1, 1, 0x00FFFFFF, background), 1);
  DrawFrame(100.0f, "FPS: 66.666664");
  EXPECT_TRUE(PresentShows());
}

TEST_F(UnchangedScreenTest, AnExposedWindowIsDrawnAgain) {
  DrawFrame(100.0f, "FPS: 66.666664");
  ASSERT_TRUE(PresentShows());
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  exposed.window.windowID = SDL_GetWindowID(TestWindow()->window);
  SDL_PushEvent(&exposed);
  while (PeekMessage() != Message::None) {
  }
  DrawFrame(100.0f, "FPS: 66.666664");
  EXPECT_TRUE(PresentShows());
  DrawFrame(100.0f, "FPS: 66.666664");
  EXPECT_FALSE(PresentShows());
}

// A picture released between its draw and Present is left out, not touched.
TEST_F(UnchangedScreenTest, ReleasedPictureIsLeftOutOfItsFrame) {
  Texture* late =
      LoadTexture(WritePng("late.png", MakePicture(4, 4, 0xFF00FF00)).c_str(), kMagenta);
  ASSERT_NE(late, nullptr);
  DrawFrame(100.0f, "FPS: 66.666664");
  SpriteDraw(spriteHandler, late, nullptr, 500.0f, 500.0f, 0.0f, 0xFFFFFFFF);
  Release(late);
  const std::vector<uint32_t> frame = PresentAndRead();
  EXPECT_EQ(PixelAt(frame, 501, 501), 0xFF204060u);
  EXPECT_EQ(PixelAt(frame, 101, 301), kRed);
}

// More draws than the record holds are all drawn, and such a frame is never skipped.
TEST_F(UnchangedScreenTest, FrameBeyondTheRecordIsDrawnWhole) {
  constexpr int kDraws = kMaxDrawCommands + 100;
  Texture* dot =
      Keep(LoadTexture(WritePng("pixel.png", MakePicture(1, 1, kRed)).c_str(), kMagenta));
  ASSERT_NE(dot, nullptr);
  // Long lines fill the text store long before the draws run out.
  const std::string line(200, 'W');
  for (int round = 0; round < 2; ++round) {
    Clear(device, D3DCLEAR_TARGET, kBlue, 1.0f, 0);
    SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
    for (int i = 0; i < kDraws; ++i) {
      SpriteDraw(spriteHandler, dot, nullptr, static_cast<float>(i % kFrameWidth),
                 static_cast<float>(700 + i / kFrameWidth), 0.0f, 0xFFFFFFFF);
    }
    for (int i = 0; i < 30; ++i) {
      RECT rect{0, 20 * i, kFrameWidth, 20 * i + 20};
      DrawTextA(font, spriteHandler, line.c_str(), -1, &rect, 0, kBlack);
    }
    SpriteEnd(spriteHandler);
    EXPECT_TRUE(PresentShows()) << round;
    const std::vector<uint32_t> frame = ReadFrame();
    for (int i = 0; i < kDraws; ++i) {
      ASSERT_EQ(PixelAt(frame, i % kFrameWidth, 700 + i / kFrameWidth), kRed) << i;
    }
    EXPECT_NE(PixelAt(frame, 5, 20 * 29 + 10), kBlue);  // the last line of text is there
  }
}

}  // namespace
