// The small steps each media backend provides. The services in media/*.cpp run the
// start-up and loading sequences over these steps and write every log line, so the
// SDL backend and the test fake share one account of what is logged when. A step
// reports failure by returning null or false; nothing here writes to the log.
//
// Called only by media/graphics.cpp, media/input.cpp and media/sound.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/media.h"

namespace platform {

// ---- Clock: the backend's millisecond tick, wrapping at 2^32 (GetTickCount reads it
// unless a frame holds the tick).
uint32_t ClockTick();

// ---- Graphics.
struct ImageInfo {
  int width;
  int height;
};

// The kinds of renderer a device can be made on, in the order they are tried: the
// first that works is used, so the player always gets a picture if any can be had.
enum class RendererChoice {
  Accelerated,                // the platform's own, where a graphics device exists
  SoftwareDirect,             // drawn by the processor straight into the window's pixels
  SoftwareWindowFramebuffer,  // drawn by the processor into whatever the window offers
  AnyOffered,                 // whatever renderer the platform still has
};

Direct3D* CreateDirect3D();
// Whether a graphics device exists, so that the accelerated renderer is worth trying.
bool GetDeviceCaps(Direct3D* d3d, bool* hardwareVertexProcessing);
// A device on that kind of renderer, or null. `hardware` tells whether the renderer
// made draws on a graphics device.
Device* CreateDevice(Direct3D* d3d, Window* window, int width, int height, RendererChoice choice,
                     bool* hardware);
Surface* GetBackBuffer(Device* dev);
SpriteHandler* CreateSprite(Device* dev);

// `path` is already in the platform's form (forward slashes).
bool GetImageInfoFromFile(const char* path, ImageInfo* info);
Surface* CreateOffscreenPlainSurface(Device* dev, int width, int height);
// Fills the whole surface from the file; key 0 means no colour key.
bool LoadSurfaceFromFile(Surface* surface, const char* path, D3DCOLOR key);
// The picture is about to be drawn: make it ready for drawing now.
void PreparePicture(Surface* surface);
// The files start-up will load, in order: the platform may read them ahead.
void PreloadFiles(const std::vector<std::string>& paths);
// A texture of exactly info's size; every pixel of exactly `key` becomes transparent.
Texture* CreateTextureFromFile(Device* dev, const char* path, const ImageInfo& info, D3DCOLOR key);

bool SurfaceGetDC(Surface* surface);
void SurfaceTextOut(Surface* surface, const char* text, int x, int y, D3DCOLOR color);
void SurfaceReleaseDC(Surface* surface);

// ---- Input.
enum class InputKind { Keyboard, Mouse };
constexpr uint32_t DISCL_EXCLUSIVE = 1;
constexpr uint32_t DISCL_NONEXCLUSIVE = 2;
constexpr uint32_t DISCL_FOREGROUND = 4;
constexpr uint32_t kKeyboardStateSize = 256;
constexpr uint32_t kMouseStateSize = 16;

DirectInput* CreateDirectInput();
InputDevice* CreateInputDevice(DirectInput* input, InputKind kind);
bool SetDataFormat(InputDevice* dev);
bool SetCooperativeLevel(InputDevice* dev, Window* window, uint32_t level);
bool Acquire(InputDevice* dev);
// Keyboard: 256 bytes by DirectInput scan code, 0x80 while down (all up while the
// window lacks focus). Mouse: lX, lY, lZ (int32, relative) then 4 button bytes.
// A mouse button pressed since the last read reads as down even if it is up again.
void GetDeviceState(InputDevice* dev, uint32_t size, void* data);
// Whether the player moved the mouse before its last GetDeviceState (the picture moving
// under a resting pointer is no movement).
bool MouseMoved();
// The fingers on the screen now, in frame pixels, as Touch_Point describes them; a
// finger's `began` is taken by this read.
void ReadTouches(TouchPoint touches[kTouchPoints]);
void Unacquire(InputDevice* dev);
void ReleaseInputDevice(InputDevice* dev);

// Game controllers, named by where their buttons sit (south is A on most pads).
enum class PadButton {
  South,
  East,
  West,
  North,
  Back,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight
};
constexpr int kPadButtonCount = 10;
enum class PadAxis { LeftX, LeftY };  // -32768 (left, up) to 32767 (right, down)
constexpr int kPadAxisCount = 2;
struct PadState {
  bool buttons[kPadButtonCount];
  int16_t axes[kPadAxisCount];
};
constexpr int kMaxPads = 8;  // more than anyone plugs in; any beyond are not read
// The state of each connected controller, at most `capacity` of them; how many written.
// A controller that is gone, or not yet opened, is not among them.
int GetControllerStates(PadState* out, int capacity);

// ---- Sound. Results are 0 on success, as the sound library gives them.
constexpr uint32_t DSSCL_PRIORITY = 2;

SoundSystem* CreateSoundSystem();
long SoundSystemInitialize(SoundSystem* system, Window* window, uint32_t level);
long SetPrimaryBufferFormat(SoundSystem* system, uint32_t channels, uint32_t rate, uint32_t bits);
// A clip holding the whole file, converted to the output format once, here, with
// `bufferCount` voices over it played as `creationFlags` (a SoundKind) says. A system
// that found no device gives a silent clip for every good file.
long CreateSoundClip(SoundSystem* system, SoundClip** out, const char* path, uint32_t creationFlags,
                     uint32_t bufferCount);
// The master gain goes to silence (or back) over a few milliseconds. Null-safe.
void SetMasterMuted(SoundSystem* system, bool muted);
// Held: the mix fades out and every voice keeps its place until released. Null-safe.
void HoldAllVoices(SoundSystem* system, bool held);
// The music and effects groups' gains, in percent of full, ramped. Null-safe.
void SetGroupVolumes(SoundSystem* system, int musicPercent, int effectsPercent);
// The voices' group gain (speech), in percent of full, ramped. Null-safe.
void SetVoicesGroupVolume(SoundSystem* system, int percent);

}  // namespace platform
