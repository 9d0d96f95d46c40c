// The window's messages and the placing of the frame inside it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "media/media.h"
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

TEST(Messages, F11SwitchesBetweenFullScreenAndAWindowUnseenByTheGame) {
  Drain();
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.scancode = SDL_SCANCODE_F11;
  press.key.windowID = SDL_GetWindowID(TestWindow()->window);
  SDL_PushEvent(&press);
  EXPECT_EQ(Drain(), std::vector<Message>{});
  EXPECT_FALSE(SDL_GetWindowFlags(TestWindow()->window) & SDL_WINDOW_FULLSCREEN_DESKTOP);
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(TestWindow()->window, &width, &height);
  EXPECT_EQ(width, kFrameWidth);
  EXPECT_EQ(height, kFrameHeight);
  SDL_PushEvent(&press);
  Drain();
  EXPECT_EQ(SDL_GetWindowFlags(TestWindow()->window) & SDL_WINDOW_FULLSCREEN_DESKTOP,
            static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
}

struct LetterboxCase {
  int windowWidth;
  int windowHeight;
  SDL_Rect place;
};

TEST(Letterbox, KeepsTheFrameAtFourByThreeCentred) {
  const LetterboxCase cases[] = {
      {1024, 768, {0, 0, 1024, 768}},      // shown 1:1
      {1920, 1080, {240, 0, 1440, 1080}},  // bars left and right
      {1280, 1024, {0, 32, 1280, 960}},    // bars above and below
      {800, 600, {0, 0, 800, 600}},        // smaller than the frame
      {2048, 1536, {0, 0, 2048, 1536}},
  };
  for (const LetterboxCase& c : cases) {
    const SDL_Rect place = sdl::Letterbox(c.windowWidth, c.windowHeight, 1024, 768);
    EXPECT_EQ(place.x, c.place.x) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(place.y, c.place.y) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(place.w, c.place.w) << c.windowWidth << "x" << c.windowHeight;
    EXPECT_EQ(place.h, c.place.h) << c.windowWidth << "x" << c.windowHeight;
  }
}

}  // namespace
