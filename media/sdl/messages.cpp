// The message pump the shell runs between frames. Requests the game and the shell
// post themselves come first, then SDL's events one at a time; key and button
// presses, mouse movement and clicks, focus, exposure, the mouse wheel and controllers coming and
// going are handled here and never reach the game as messages (key presses are latched for the next
// snapshot and queued for TakePress; the focus is there for the game to ask about).
#include <SDL.h>

#include "media/media.h"
#include "media/presses.h"
#include "media/sdl/keytable.h"
#include "media/sdl/objects.h"

namespace {

constexpr int kPostedCapacity = 16;  // far more than a frame ever posts

// A ring of posted requests; a request beyond its capacity is dropped, which is
// harmless as the ones that stay already ask for the same thing.
Message posted[kPostedCapacity];
int postedHead;
int postedCount;
int32_t wheel;
// Until the system says otherwise the window is taken to have the keyboard: a video
// driver with no focus of its own (no screen at all) never takes it away.
bool focused = true;
bool mouseMoved;
constexpr int kMouseButtonCount = 4;
bool buttonPressed[kMouseButtonCount];
bool clickFromTouch;
// The window moved, changed size or took the pointer in just before a motion: that
// motion is the window moving under a still pointer (a switch to full screen, a
// resize), not the player. (The desktop's pointer place cannot tell: SDL keeps it
// cached on X servers that report no raw motion.) A motion that comes later is the
// player's.
constexpr Uint32 kShiftMotionMs = 250;
bool windowShifted;
Uint32 shiftTick;

void NoteWindowShifted() {
  windowShifted = true;
  shiftTick = SDL_GetTicks();
}

void Post(Message message) {
  if (postedCount == kPostedCapacity) return;
  posted[(postedHead + postedCount) % kPostedCapacity] = message;
  ++postedCount;
}

Message WindowMessage(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      return Message::Destroy;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = false;
      return Message::Other;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused = true;
      return Message::Other;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      NoteWindowShifted();
      sdl::KeepWindowOnDisplay(sdl::MainWindow());
      sdl::MarkWindowStale();
      return Message::Other;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_RESIZED:
      NoteWindowShifted();
      sdl::MarkWindowStale();
      return Message::Other;
    case SDL_WINDOWEVENT_EXPOSED:
      sdl::MarkWindowStale();
      return Message::Other;
    case SDL_WINDOWEVENT_ENTER:
      NoteWindowShifted();
      return Message::Other;
    default:
      return Message::Other;
  }
}

}  // namespace

Message PeekMessage() {
  if (postedCount > 0) {
    const Message message = posted[postedHead];
    postedHead = (postedHead + 1) % kPostedCapacity;
    --postedCount;
    return message;
  }
  SDL_Event event;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_PollEvent(&event)) return Message::None;
  switch (event.type) {
    case SDL_QUIT:
      return Message::Destroy;
    case SDL_WINDOWEVENT:
      return WindowMessage(event.window);
    case SDL_KEYDOWN:
      if (event.key.repeat) return Message::Other;
      if (const int key = KeyCodeOf(event.key.keysym.scancode)) RecordPress({false, key});
      sdl::HidePointerForKeys();
      return Message::Other;
    case SDL_CONTROLLERDEVICEADDED:
      sdl::OpenController(event.cdevice.which);
      return Message::Other;
    case SDL_CONTROLLERDEVICEREMOVED:
      sdl::CloseController(event.cdevice.which);
      return Message::Other;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      sdl::NoteFinger(event.tfinger);
      return Message::Other;
    // The system's mouse made from a finger keeps the menus answering taps, but a
    // finger's moves hover nothing and the device used is the touch screen.
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return Message::Other;
      if (!windowShifted || SDL_GetTicks() - shiftTick > kShiftMotionMs) sdl::NoteMouseMoved();
      windowShifted = false;
      return Message::Other;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID) sdl::NoteClickFromTouch();
      sdl::NoteMouseButtonDown(event.button.button);
      return Message::Other;
    case SDL_MOUSEWHEEL:
      sdl::AddWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                    : event.wheel.y);
      return Message::Other;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      sdl::MarkWindowStale();
      return Message::Other;
    default:
      return Message::Other;
  }
}

void PostDestroy(Window*) { Post(Message::Destroy); }

void PostQuitMessage(int) { Post(Message::Quit); }

bool WindowHasFocus() { return focused; }

namespace sdl {

void AddWheel(int32_t amount) { wheel += amount; }

int32_t TakeWheel() {
  const int32_t amount = wheel;
  wheel = 0;
  return amount;
}

void NoteMouseMoved() { mouseMoved = true; }

// SDL numbers its buttons from 1: left, middle, right, X1; the game's platform counts
// left, right, middle, X1 from 0.
void NoteMouseButtonDown(int sdlButton) {
  constexpr int kGameIndex[] = {-1, 0, 2, 1, 3};
  if (sdlButton < 1 || sdlButton > kMouseButtonCount) return;
  buttonPressed[kGameIndex[sdlButton]] = true;
}

bool TakeMouseButtonPressed(int button) {
  if (button < 0 || button >= kMouseButtonCount) return false;
  const bool pressed = buttonPressed[button];
  buttonPressed[button] = false;
  return pressed;
}

void NoteClickFromTouch() { clickFromTouch = true; }

bool TakeClickFromTouch() {
  const bool fromTouch = clickFromTouch;
  clickFromTouch = false;
  return fromTouch;
}

bool TakeMouseMoved() {
  const bool moved = mouseMoved;
  mouseMoved = false;
  return moved;
}

}  // namespace sdl
