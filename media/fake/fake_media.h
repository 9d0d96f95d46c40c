// A machine for tests: no window, no pictures, no sound device. A test sets the keys
// and the tick by hand, makes chosen steps or files fail, and reads back what the game
// drew, played and released, and what the real mixer made of the sounds. Link
// media_fake instead of media_sdl to get it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "media/media.h"
#include "media/platform.h"

namespace fake {

// A fresh machine: no objects (the media globals back to null), every key up,
// tick 0, no failures, empty records.
// Objects and clips made before are freed: call it between tests, then reset the
// game's own records, which may still point at them.
void Reset();

// ---- Keys and clock. A key or controller button set down from up is also a press:
// latched into the next snapshot and queued for TakePress, as the system reports it.
void SetKey(int dik, bool down);
// Every key up. A fixture's way to hold exactly some keys for the next frame: a key
// that was down and is set down again before the next poll was held throughout, not
// pressed again (SetKey up, then down, is a second press).
void ReleaseAllKeys();
void SetTick(uint32_t tick);
uint32_t Tick();
// Every SleepMs since the last Reset or ClearSleeps, in order: the milliseconds asked.
const std::vector<uint32_t>& Sleeps();
void ClearSleeps();

// ---- Game controllers, read with the keys at each Poll_Keyboard.
int PlugController();  // the new controller's number; all its buttons up, stick centred
void SetControllerButton(int pad, platform::PadButton button, bool down);
void SetControllerAxis(int pad, platform::PadAxis axis, int16_t value);
void UnplugController(int pad);  // gone at once, whatever it held
// The layout the pad's maker gives it, as SDL would tell it (a Controller until named).
void SetControllerKind(int pad, PlayerDevice kind);

// ---- The pointer, in frame pixels, and the left button.
// A new place is movement; the button set down from up is a click, seen by the next
// poll even if set up again before it.
void SetMouse(int x, int y, bool leftDown);
// ---- Fingers on the screen, in frame pixels, by slot (0..kTouchPoints-1). A finger set
// down from up began a touch, seen by the next poll even if lifted before it.
void SetTouch(int finger, int x, int y, bool down);
// Switching between full screen and a window moves the frame under a resting pointer:
// its place in the frame goes this far down (to a window) or up (to full screen),
// with no movement.
constexpr int kPictureShiftOnSwitch = 100;

// ---- Failures. A step name makes that platform step fail from now on:
// "CreateWindow", "CreateDirect3D", "GetDeviceCaps", "CreateDevice" (every renderer),
// "CreateDevice:<renderer>" (that one, named as RendererName names it), "CreateSprite",
// "CreateDirectInput", "CreateDevice:Mouse", "CreateDevice:Keyboard",
// "SetDataFormat:Mouse", "SetCooperativeLevel:Mouse", "Acquire:Mouse" (and the same
// with ":Keyboard"), "SoundSystemInitialize", "SetPrimaryBufferFormat",
// "CreateOffscreenPlainSurface", "BeginScene".
void FailStep(const std::string& step);
// Whether the machine has a graphics device (default true).
void SetHardwareVertexProcessing(bool hardware);

// ---- Renderers.
const char* RendererName(platform::RendererChoice choice);
// Every renderer a device was asked on, in order, and the one the device was made on.
const std::vector<std::string>& RendererTries();
const std::string& DeviceRenderer();  // empty while there is no device
// Files are named as the game names them ("newsprites\\zib_72x128.png").
void MissingFile(const std::string& gameName);  // cannot be opened
void CorruptFile(const std::string& gameName);  // opens, but does not decode

// ---- What the game did.
struct DrawCall {
  enum Kind {
    BeginScene,
    Clear,
    Stretch,
    SpriteBegin,
    Sprite,
    Text,
    SpriteEnd,
    EndScene,
    Present,
    Fill
  };
  Kind kind;
  std::string name;              // picture or sheet file (platform form, '/'), or the text drawn
  const void* object = nullptr;  // the Surface, Texture or Font used
  bool hasSource = false;
  RECT source{};  // Sprite: the cell
  float x = 0, y = 0;
  RECT rect{};  // Text and Fill: the rectangle
  D3DCOLOR color = 0;
  uint32_t flags = 0;
};
const std::vector<DrawCall>& Draws();
void ClearDraws();
// Every picture the game said it was about to show (PreparePicture), in order.
const std::vector<const Surface*>& PreparedPictures();
// Every file the game named to be preloaded (platform form), in order.
const std::vector<std::string>& PreloadedFiles();

// Mute and Hold are the whole mix's (SetSoundMuted, HoldSounds): no clip, no file,
// `on` is the argument. They are recorded in order with the clips' calls.
struct SoundCall {
  enum Op { Play, Stop, Reset, Delete, Mute, Hold };
  Op op;
  const SoundClip* clip;
  std::string file;  // platform form
  uint32_t flags = 0;
  bool on = false;
  long frequency = -1;  // Play's arguments
  long pan = 0;
  long volume = 0;
};
const std::vector<SoundCall>& SoundCalls();
void ClearSoundCalls();
bool IsPlaying(const SoundClip* clip);  // played and not stopped since
bool SoundMuted();                      // the last SetSoundMuted, false at first
bool SoundsHeld();                      // the last HoldSounds, false at first
struct Volumes {
  int music;
  int effects;
  int voices;
};
// The last SetSoundVolumes and SetVoiceVolume, each kFullVolume at first.
Volumes SoundVolumes();

// ---- What the player hears. The clips are voices of the real mixer, at the game's
// output format, and it mixes only when a test pulls frames from it.
// The sound a file loaded after this holds: interleaved stereo 16-bit samples at
// kSoundClipRate. A good file given none plays silence; a missing or corrupt one
// still fails to load.
void SetSoundSamples(const std::string& gameName, std::vector<int16_t> samples);
// The next `frames` frames of the mix, interleaved stereo; silence while there is no
// sound system.
std::vector<int16_t> MixFrames(int frames);

// Everything released or deleted, in order: "surface:<file>", "texture:<file>",
// "font", "device", "direct3d", "sprite", "directinput", "mouse", "keyboard",
// "sound:<file>". A second release of the same object is recorded as "twice:<...>".
const std::vector<std::string>& Releases();
int LiveObjects();  // made and not yet released

// ---- Messages.
void PushMessage(Message message);  // as if the system sent it (e.g. a closed window)
void SetFocus(bool focused);        // the window's keyboard focus; it has it after Reset
bool WindowFullscreen();            // as CreateMainWindow or the last SetFullscreen left it
int DestroyRequests();              // PostDestroy calls so far

}  // namespace fake
