// What the SDL backend's handles hold, shared by its files. Every drawable (picture,
// sprite sheet, font, sprite batch) keeps its device alive: SDL frees a renderer's
// textures along with it, and the shell releases the device before the game releases
// its pictures.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <vector>

#include "media/display/frame_record.h"
#include "media/media.h"
#include "media/platform.h"

struct Window {
  SDL_Window* window;
  int frameWidth;   // the game's frame, shown letterboxed
  int frameHeight;  //
  bool fullscreen;  // desktop-sized; F11 switches to a frame-sized window and back
};

// The video system. Held by the shell and by the device made from it.
struct Direct3D {
  int refs;
};

// A full-screen picture keeps its file's bytes and is a texture only while it is
// among the few drawn last (EnsurePictureTexture): eighteen of them as textures would
// hold 54 MB from start to end.
struct Surface {
  Device* dev;           // holds a reference, except on the back buffer
  SDL_Texture* texture;  // null until drawn, while set aside, and on the back buffer
  bool target;           // `texture` is a render target: made so when text is written in
  int width;
  int height;
  uint64_t serial;                   // changes with the content: frames are compared by it
  TTF_Font* dcFont;                  // while the text context is out
  std::vector<uint8_t> packed = {};  // the checked file, from which `texture` is made
  D3DCOLOR key = 0;                  // the colour key it was loaded with
  size_t budgeted = 0;               // taken from the decoded budget, given back on release
};

struct Device {
  int refs;  // the shell's and one per drawable made on it
  Direct3D* d3d;
  Window* window;
  SDL_Renderer* renderer;  // draws the frame straight into the window, letterboxed
  Surface backBuffer;      // stands for the frame; lives as long as the device
  bool drawing;            // the window's buffer is being drawn for the next Present
  FrameRecord frames[2];
  FrameRecord* record;         // what this frame draws, replayed at Present
  FrameRecord* shown;          // what the window shows now
  uint64_t framesShown;        // Presents that reached the window
  uint64_t framesShownInPart;  // of them, those that drew only what changed
  bool keepsFrame;  // the window's pixels stay as drawn between Presents (SDL's software renderer)
  bool fontRefusalSaid;  // why the game's face was refused has been said this run
  Uint32 pictureFormat;  // of full-screen pictures' textures: see PictureFormat
};

struct Texture {
  Device* dev;
  SDL_Texture* texture;
  int width;
  int height;
  uint64_t serial;
  size_t budgeted = 0;  // taken from the decoded budget, given back on release
};

struct SpriteHandler {
  Device* dev;
  uint32_t flags;  // of the last SpriteBegin
};

// The input system; SDL keeps the keyboard and mouse state itself.
struct DirectInput {};

struct InputDevice {
  platform::InputKind kind;
  bool formatSet;
  bool acquired;
};

namespace sdl {

// The pixel format full-screen pictures are kept in: the window's own where the
// processor draws into it and it is 32-bit RGB, so a picture reaches the frame by a
// plain copy rather than a conversion of every pixel; ARGB otherwise. Either way the
// pixels are laid out as 0xAARRGGBB words (the alpha ignored).
Uint32 PictureFormat(const Device* dev);

// Makes a loaded full-screen picture's texture from its file's bytes if it has none
// now, and counts it as drawn last; the texture of the picture drawn longest ago goes
// back to bytes when more than a few are held. False when it cannot be made.
bool EnsurePictureTexture(Surface* surface);
// Text was written into the picture: its texture alone holds it now, to its release.
void KeepPictureTexture(Surface* surface);

// A fresh identity for a drawable's content; never repeats within a run.
uint64_t NextSerial();

void RetainDevice(Device* dev);
// Drops one reference; the renderer and its frame go with the last one.
void ReleaseDevice(Device* dev);

// The window was exposed, resized or switched: the next Present must draw.
void MarkWindowStale();
bool TakeWindowStale();

// The window made by CreateMainWindow, or null.
Window* MainWindow();
void ToggleFullscreen(Window* window);

// The window's place on the display (window_fit.cpp). The largest rectangle of the
// frame's shape inside `usable`, centred in it.
SDL_Rect FittedWindow(const SDL_Rect& usable, int frameWidth, int frameHeight);
void CoverDisplay(Window* window);  // full screen over the whole display
void FitWindow(Window* window);     // a window as large as fits, centred
// Fits the window again when its frame, known only now, makes it stick out.
void KeepWindowOnDisplay(Window* window);
// The pointer (pointer.cpp): it always shows over a window; in full screen it shows
// while the mouse moves and hides kPointerRestMs after it stops, or at a key press.
void ShowPointerForMode(Window* window);
void ShowPointerInFullscreen(bool fullscreen);
void ShowPointerForMovement(bool moved);
void HidePointerForKeys();

// Game controllers: the subsystem started with the input system and stopped with it;
// the message pump opens each one SDL announces and closes each one that goes.
bool StartControllers();
void OpenController(int deviceIndex);
void CloseController(int instanceId);
// The PadInput an SDL game-controller button stands for, or -1.
int PadInputOfButton(int sdlButton);
void StopControllers();

// Fingers (touch.cpp): the message pump hands each finger event over; a finger's touch
// names Touch the device used last.
void NoteFinger(const SDL_TouchFingerEvent& event);
void ForgetFingers();
// A click the system made from a touch: the mouse clicked, yet the player touched.
void NoteClickFromTouch();
bool TakeClickFromTouch();

// Mouse wheel movement seen by the message pump since the last mouse poll.
void AddWheel(int32_t amount);
int32_t TakeWheel();
// Whether the player moved the mouse since the last mouse poll.
void NoteMouseMoved();
bool TakeMouseMoved();
// Whether a mouse button (SDL's numbering going in, the game's coming out) went down
// since the last mouse poll.
void NoteMouseButtonDown(int sdlButton);
bool TakeMouseButtonPressed(int button);

}  // namespace sdl
