// The window's messages and the placing of the frame inside it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "media/media.h"
#include "media/platform.h"
#include "media/sdl/frame_access.h"
#include "media/sdl/objects.h"
#include "tests/media/sdl_fixture.h"

namespace {

constexpr int kMaxPending = 1000;  // far more events than a test ever leaves behind

// Takes messages until none is waiting; the ones that are not Other, in order.
std::vector<Message> Drain() {
  std::vector<Message> seen;
  for (int i = 0; i < kMaxPending; ++i) {
    const Message message = PeekMessage();
    if (message == Message::None) return seen;
    if (message != Message::Other) seen.push_back(message);
  }
  ADD_FAILURE() << "the queue never ran dry";
  return seen;
}

TEST(Messages, PostedRequestsComeFirstAndInOrder) {
  Drain();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  PostDestroy(TestWindow());
  PostQuitMessage(0);
  EXPECT_EQ(PeekMessage(), Message::Destroy);
  EXPECT_EQ(PeekMessage(), Message::Quit);
  // Then the system's own close request, which also tears the game down.
  EXPECT_EQ(Drain(), std::vector<Message>{Message::Destroy});
  EXPECT_EQ(PeekMessage(), Message::None);
}

TEST(Messages, ClosingTheWindowAsksForTeardown) {
  Drain();
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(TestWindow()->window);
  SDL_PushEvent(&close);
  EXPECT_EQ(Drain(), std::vector<Message>{Message::Destroy});
}

// The game pauses on a lost focus: the pump keeps the system's word on it, and a
// focus that comes back is told too (the game itself waits for a key).
TEST(Messages, TheWindowsFocusFollowsTheSystemUnseenByTheGame) {
  Drain();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(TestWindow()->window);
  for (const bool has : {false, true, false, true}) {
    focus.window.event = has ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&focus);
    EXPECT_EQ(Drain(), std::vector<Message>{});
    EXPECT_EQ(WindowHasFocus(), has);
  }
}

// A key press is no message: it is queued for TakePress under the game's code for it.
TEST(Messages, AKeyPressIsTakenAsAPressNotAMessage) {
  Drain();
  Press press{};
  while (TakePress(&press)) {
  }
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = SDL_SCANCODE_F11;
  event.key.windowID = SDL_GetWindowID(TestWindow()->window);
  SDL_PushEvent(&event);
  EXPECT_EQ(Drain(), std::vector<Message>{});
  ASSERT_TRUE(TakePress(&press));
  EXPECT_FALSE(press.pad);
  EXPECT_EQ(press.input, 87);  // F11's code
  EXPECT_FALSE(TakePress(&press));
}

TEST(Window, SetFullscreenSwitchesBetweenFullScreenAndAWindow) {
  Drain();
  SetFullscreen(false);
  EXPECT_FALSE(IsFullscreen());
  EXPECT_FALSE(SDL_GetWindowFlags(TestWindow()->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(TestWindow()->window, &width, &height);
  EXPECT_EQ(width, kFrameWidth);
  EXPECT_EQ(height, kFrameHeight);
  SetFullscreen(true);
  Drain();
  EXPECT_TRUE(IsFullscreen());
  EXPECT_EQ(SDL_GetWindowFlags(TestWindow()->window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
}

// The frame drawn into a wider window: centred at 1:1, black bars either side, and
// the game's clear colour over the frame alone.
class FrameInWindowTest : public GraphicsTest {
 protected:
  void TearDown() override {
    SDL_SetWindowSize(TestWindow()->window, kFrameWidth, kFrameHeight);
    SDL_SetWindowFullscreen(TestWindow()->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    Drain();
    GraphicsTest::TearDown();
  }
};

TEST_F(FrameInWindowTest, WiderWindowShowsBlackBarsBesideTheFrame) {
  constexpr int kWideWidth = 1400;
  constexpr int kBar = (kWideWidth - kFrameWidth) / 2;
  constexpr uint32_t kRgb = 0x00FFFFFF;
  Texture* dot =
      Keep(LoadTexture(WritePng("corner.png", MakePicture(4, 4, 0xFFFF0000)).c_str(), 0));
  ASSERT_NE(dot, nullptr);
  SDL_SetWindowFullscreen(TestWindow()->window, 0);
  SDL_SetWindowSize(TestWindow()->window, kWideWidth, kFrameHeight);
  Drain();
  for (int round = 0; round < 2; ++round) {  // the second frame over the first
    Clear(device, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    SpriteBegin(spriteHandler, D3DXSPRITE_ALPHABLEND);
    SpriteDraw(spriteHandler, dot, nullptr, static_cast<float>(round), 0.0f, 0.0f, 0xFFFFFFFF);
    SpriteEnd(spriteHandler);
    Present(device);
  }
  // The software renderer draws into the window's own surface.
  SDL_Surface* shown = SDL_GetWindowSurface(TestWindow()->window);
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->w, kWideWidth);
  ASSERT_EQ(shown->format->BytesPerPixel, 4);
  auto at = [shown](int x, int y) {
    return *reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shown->pixels) +
                                              y * shown->pitch + x * 4) &
           kRgb;
  };
  for (int y : {0, kFrameHeight / 2, kFrameHeight - 1}) {
    EXPECT_EQ(at(0, y), 0u) << y;
    EXPECT_EQ(at(kBar - 1, y), 0u) << y;
    EXPECT_EQ(at(kBar + kFrameWidth, y), 0u) << y;
    EXPECT_EQ(at(kWideWidth - 1, y), 0u) << y;
  }
  EXPECT_EQ(at(kBar, 0), 0x0000FFu);  // the sprite moved off the frame's first column
  EXPECT_EQ(at(kBar + 1, 0), 0xFF0000u);
  EXPECT_EQ(at(kBar + 4, 3), 0xFF0000u);
  EXPECT_EQ(at(kBar + 5, 0), 0x0000FFu);
  EXPECT_EQ(at(kBar + kFrameWidth - 1, kFrameHeight - 1), 0x0000FFu);
  // The frame is not in the window 1:1, so it cannot be read back as it is.
  std::vector<uint32_t> frame(static_cast<size_t>(kFrameWidth) * kFrameHeight);
  EXPECT_FALSE(ReadBackBuffer(device, frame.data()));
}

}  // namespace

namespace {

// A finger on a window of any shape lands on the frame's pixel under it: the frame is
// as large as the window holds at 4:3, centred, with bars above and below or beside.
// From each frame point the test finds the window point showing it, touches there (as
// the system tells a touch, through SDL's own handling of the event), and reads the
// frame point back.
TEST_F(FrameInWindowTest, AFingerLandsOnTheFramePixelUnderItInEveryShapeOfWindow) {
  struct Layout {
    const char* name;
    int width;
    int height;
  };
  const Layout layouts[] = {
      {"4:3, the frame's own size", kFrameWidth, kFrameHeight},
      {"4:3, twice the frame (a window at a device ratio of 2)", 2 * kFrameWidth, 2 * kFrameHeight},
      {"16:9, bars beside", 1280, 720},
      {"9:19.5, a phone upright, bars above and below", 390, 845},
      {"19.5:9, a phone on its side", 845, 390},
  };
  struct FramePoint {
    int x;
    int y;
  };
  const FramePoint points[] = {{0, 0}, {kFrameWidth - 1, kFrameHeight - 1}, {512, 384}, {900, 40}};
  SDL_SetWindowFullscreen(TestWindow()->window, 0);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    SDL_SetWindowSize(TestWindow()->window, layout.width, layout.height);
    Drain();
    for (int round = 0; round < 2; ++round) {  // the renderer takes the new size as it draws
      Clear(device, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
      Present(device);
    }
    const double scale = std::min(static_cast<double>(layout.width) / kFrameWidth,
                                  static_cast<double>(layout.height) / kFrameHeight);
    const double left = (layout.width - kFrameWidth * scale) / 2;
    const double top = (layout.height - kFrameHeight * scale) / 2;
    const double tolerance = 1.0 / scale + 1.0;  // a window pixel, and the viewport's rounding
    for (const FramePoint& p : points) {
      // Each event afresh: SDL's renderer rewrites the place of the one it is handed.
      for (const Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
        SDL_Event touch{};
        touch.type = type;
        touch.tfinger.fingerId = 1;
        touch.tfinger.x = static_cast<float>((left + (p.x + 0.5) * scale) / layout.width);
        touch.tfinger.y = static_cast<float>((top + (p.y + 0.5) * scale) / layout.height);
        SDL_PushEvent(&touch);
      }
      Drain();
      TouchPoint read[kTouchPoints];
      platform::ReadTouches(read);
      EXPECT_TRUE(read[0].held && read[0].began);
      EXPECT_NEAR(read[0].x, p.x, tolerance) << p.x << "," << p.y;
      EXPECT_NEAR(read[0].y, p.y, tolerance) << p.x << "," << p.y;
      platform::ReadTouches(read);
      EXPECT_FALSE(read[0].held) << "a lifted finger reads once";
    }
  }
}

}  // namespace
