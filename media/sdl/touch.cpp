// Fingers on the screen, read in the frame's pixels through the letterbox, as the
// mouse is, so a touch lands where the picture shows it. A finger that touched and lifted between
// two polls still reads once, where it touched: no tap is lost.
#include <SDL.h>

#include <cmath>

#include "media/media.h"
#include "media/presses.h"
#include "media/sdl/objects.h"

namespace {

struct Finger {
  SDL_FingerID id;
  float x;  // 0..1 of the frame's picture
  float y;
  bool down;   // on the screen now
  bool began;  // went down since the last read
};
Finger fingers[kTouchPoints];

Finger* Find(SDL_FingerID id) {
  for (Finger& finger : fingers) {
    if ((finger.down || finger.began) && finger.id == id) return &finger;
  }
  return nullptr;
}

// The frame's pixel under a finger. SDL's renderer, once given the frame's logical
// size, already tells a finger's place as a share of the frame's picture (its
// letterbox taken out), so the share only needs the frame's size.
void ToFrame(float shareX, float shareY, int32_t* x, int32_t* y) {
  Window* window = sdl::MainWindow();
  const int width = window ? window->frameWidth : 0;
  const int height = window ? window->frameHeight : 0;
  *x = static_cast<int32_t>(std::floor(shareX * static_cast<float>(width)));
  *y = static_cast<int32_t>(std::floor(shareY * static_cast<float>(height)));
}

}  // namespace

namespace sdl {

void NoteFinger(const SDL_TouchFingerEvent& event) {
  Finger* finger = Find(event.fingerId);
  if (event.type == SDL_FINGERDOWN) {
    if (!finger) {
      for (Finger& free : fingers) {
        if (!free.down && !free.began) {
          finger = &free;
          break;
        }
      }
    }
    if (!finger) return;  // more fingers than the game reads
    *finger = Finger{event.fingerId, event.x, event.y, true, true};
    NoteDeviceUsed(PlayerDevice::Touch);
    return;
  }
  if (!finger) return;
  finger->x = event.x;
  finger->y = event.y;
  if (event.type == SDL_FINGERUP) finger->down = false;
}

void ForgetFingers() {
  for (Finger& finger : fingers) finger = Finger{};
}

}  // namespace sdl

namespace platform {

void ReadTouches(TouchPoint touches[kTouchPoints]) {
  for (int i = 0; i < kTouchPoints; ++i) {
    Finger& finger = fingers[i];
    touches[i] = TouchPoint{};
    if (!finger.down && !finger.began) continue;
    ToFrame(finger.x, finger.y, &touches[i].x, &touches[i].y);
    touches[i].held = true;
    touches[i].began = finger.began;
    finger.began = false;
  }
}

}  // namespace platform
