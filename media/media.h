// Everything the game and the shell ask of the machine: the window and its messages,
// pictures and the per-frame drawing, the keyboard, sounds and the clock. Two builds
// stand behind this header: the SDL one the player runs (media/sdl) and a fake one
// that tests drive by hand (media/fake). The game reaches the platform only through
// it; the shell also keeps its log file and quit signals itself (shell/).
//
// The names are the game's own long-standing ones (Direct3D, DirectInput and
// DirectSound words): each object here stands for what the platform really opens,
// so the start-up and teardown steps keep their meaning and their log lines.
#pragma once

#include <cstdint>

// A rectangle of whole pixels; right and bottom are exclusive.
struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

using D3DCOLOR = uint32_t;  // 0xAARRGGBB

// Opaque handles. Each is made by the operation named beside it and released once.
struct Window;         // CreateMainWindow; lives until the process ends
struct Direct3D;       // Init_Direct3D: the video system
struct Device;         // Init_Direct3D: the renderer and its 1024x768 frame
struct Surface;        // LoadSurface: a full-screen picture (backBuffer is one too)
struct Texture;        // LoadTexture: a colour-keyed sprite sheet
struct SpriteHandler;  // Init_Direct3D: the sprite batch
struct Font;           // D3DXCreateFontA: a face rasterised once, drawn many times
struct DirectInput;    // Init_DirectInput: the input system
struct InputDevice;    // Init_DirectInput: keyboard or mouse state
struct SoundSystem;    // Init_DirectSound: the output device and its mixer

// One sound made from one WAV file. Play on a playing clip neither restarts nor
// doubles it; Reset moves a clip to its start (a playing clip plays on from there);
// Stop keeps the position; a clip that played to its end is back at its start.
// Safe against the mixer, which runs on the audio thread. Deleted with delete.
class SoundClip {
 public:
  virtual ~SoundClip() = default;
  virtual long Play(uint32_t priority, uint32_t flags, long volume, long frequency, long pan) = 0;
  virtual long Stop() = 0;
  virtual long Reset() = 0;
};

constexpr uint32_t DSBPLAY_LOOPING = 1;  // Play flag: repeat until stopped
// Play's volume is in hundredths of a decibel (0: as recorded); its pan runs from the
// left edge to the right edge at constant power (0: as recorded); its frequency is in
// frames per second of the clip as loaded, which is always kSoundClipRate (-1: as set
// before, DSBFREQUENCY_ORIGINAL: its own speed).
constexpr long DSBVOLUME_MIN = -10000;
constexpr long DSBPAN_LEFT = -10000;
constexpr long DSBPAN_RIGHT = 10000;
constexpr long DSBFREQUENCY_ORIGINAL = 0;
constexpr long kSoundClipRate = 22050;

// How a clip plays, said by whoever loads it. A plain clip has the one buffer the calls
// above describe. An effect has kEffectVoices: each Reset and Play takes a free one (or
// the one that started longest ago), a little varied in pitch and level, and Stop stops
// them all. An engine loop's restarts and moves glide; music and speech fade over each
// other; a cue (menus, pause) is heard while the other sounds are held.
enum SoundKind : uint32_t {
  kSoundPlain = 0,
  kSoundEffect,
  kSoundEngine,
  kSoundMusic,
  kSoundSpeech,
  kSoundCue,
};
constexpr uint32_t kEffectVoices = 4;
constexpr uint32_t kCueVoices = 2;

// ---- Process-wide objects, null until made, cleared by whoever releases them.
extern Direct3D* direct3d;
extern Device* device;
extern Surface* backBuffer;  // fetched once, never released
extern SpriteHandler* spriteHandler;
extern DirectInput* directInput;
extern InputDevice* keyboardDevice;
extern InputDevice* mouseDevice;
extern SoundSystem* soundSystem;

// ---- Window and messages (the shell).
enum class Message { None, Destroy, Quit, Other };

// The game's one window, titled `title`, showing a width x height frame: full screen at
// the desktop's size, or a window as large as fits. Null when no window can be made.
Window* CreateMainWindow(const char* title, int width, int height, bool fullscreen = true);
// Full screen at the desktop's size, or a window as large as fits; the pointer shows
// over a window. Null-safe: without a window nothing changes.
void SetFullscreen(bool fullscreen);
bool IsFullscreen();
// Takes the next message without waiting: a posted quit request or a closed window
// give Destroy, PostQuitMessage gives Quit, anything else the layer handles itself
// gives Other. None when nothing is waiting.
Message PeekMessage();
void PostDestroy(Window* window);  // the game's quit request; returns at once
void PostQuitMessage(int exitCode);
// False from the moment the window loses the keyboard focus until it has it back, as
// the message pump has seen it.
bool WindowHasFocus();

// ---- Graphics start-up and pictures (log lines of their own).
int Init_Direct3D(Window* window, int width, int height);
Surface* LoadSurface(const char* filename, D3DCOLOR transcolor);
Texture* LoadTexture(const char* filename, D3DCOLOR transcolor);
int DrawSurfaceText(const char* text, int x, int y, D3DCOLOR color, Surface* surface);
Font* D3DXCreateFontA(Device* dev, int height, unsigned width, unsigned weight, unsigned mipLevels,
                      bool italic, uint32_t charSet, uint32_t outputPrecision, uint32_t quality,
                      uint32_t pitchAndFamily, const char* faceName);

// Hints that change nothing the game can see, only when the work is done. Before its
// window is made, the game names every file its start-up will load, in load order
// (as the game names them): the platform may read and decode them on other threads
// meanwhile, and each load still writes its own line, in its place, with the same
// outcome. Called once, first of all.
void PreloadFiles(const char* const* files, int count);
// A full-screen picture is about to be shown: whatever the platform does to a picture
// before its first frame (decoding it from its file's bytes) is done now, while a
// still screen shows, so no frame of play waits. Null-safe.
void PreparePicture(Surface* picture);

// Each release frees what its handle owns; pictures and fonts stay drawable-safe to
// release after the device (the renderer lives on until its last picture is gone).
void Release(Direct3D* object);
void Release(Device* object);
void Release(SpriteHandler* object);
void Release(Surface* object);
void Release(Texture* object);
void Release(Font* object);
void Release(DirectInput* object);

// ---- Per-frame drawing, in the order the render pass calls it.
constexpr uint32_t D3DCLEAR_TARGET = 1;
constexpr uint32_t D3DTEXF_NONE = 0;
constexpr uint32_t D3DXSPRITE_ALPHABLEND = 16;

long BeginScene(Device* dev);  // negative: draw nothing this frame
long Clear(Device* dev, uint32_t flags, D3DCOLOR color, float z, uint32_t stencil);
// The whole picture over the whole target, scaled with no filtering.
long StretchRect(Device* dev, Surface* source, Surface* target, uint32_t filter);
long SpriteBegin(SpriteHandler* sprite, uint32_t flags);
// The source rectangle (null: the whole texture) drawn unscaled with its top-left
// corner at (x, y), blended by its alpha; later draws cover earlier ones.
long SpriteDraw(SpriteHandler* sprite, Texture* texture, const RECT* source, float x, float y,
                float z, D3DCOLOR color);
// Left and top aligned, clipped to the rectangle. count -1: up to the terminating zero.
int DrawTextA(Font* font, SpriteHandler* sprite, const char* text, int count, RECT* rect,
              uint32_t format, D3DCOLOR color);
// How wide `text` is drawn in `font`, in pixels (0 without a font), so a line can be
// centred.
int TextWidth(Font* font, const char* text);
// The rectangle filled with `color`, blended by its alpha, in order with the sprites.
long FillRectangle(SpriteHandler* sprite, const RECT* rect, D3DCOLOR color);
long SpriteEnd(SpriteHandler* sprite);
long EndScene(Device* dev);
long Present(Device* dev);  // never waits for the retrace

// ---- Input (log lines of their own).
// DirectInput scan codes of the keys the game reads.
constexpr int DIK_ESCAPE = 1;
constexpr int DIK_MINUS = 12;
constexpr int DIK_EQUALS = 13;
constexpr int DIK_R = 19;
constexpr int DIK_P = 25;
constexpr int DIK_RETURN = 28;
constexpr int DIK_LMENU = 56;  // left Alt
constexpr int DIK_F = 33;
constexpr int DIK_B = 48;
constexpr int DIK_M = 50;
constexpr int DIK_SPACE = 57;
constexpr int DIK_F11 = 87;
constexpr int DIK_NUMPADENTER = 156;  // also a controller's A: confirms, as Enter does
constexpr int DIK_RCONTROL = 157;
constexpr int DIK_RMENU = 184;  // right Alt (AltGr)
constexpr int DIK_PAUSE = 197;
constexpr int DIK_UP = 200;
constexpr int DIK_LEFT = 203;
constexpr int DIK_RIGHT = 205;
constexpr int DIK_DOWN = 208;

// A game controller's inputs, named by where they sit (South is A on most pads). The
// left stick pushed past a third of its travel one way reads as the Stick input of
// that way: a resting or worn stick walks nobody.
enum class PadInput {
  South,
  East,
  West,
  North,
  Back,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  StickLeft,
  StickRight,
  StickUp,
  StickDown
};
constexpr int kPadInputCount = 14;

// A key (by scan code) or a controller input (by PadInput) that also reads as `key` in
// the snapshot, while still reading as itself.
struct KeyAlias {
  bool pad;
  int input;
  int key;
};
// The aliases every later snapshot applies; the caller keeps the table alive. None at
// first.
void SetKeyAliases(const KeyAlias* aliases, int count);

// The kind of device a player used last: what the prompts on the screens name. A
// controller is told by its maker's layout; one SDL cannot place is a Controller.
enum class PlayerDevice { Keyboard, Mouse, Xbox, PlayStation, Nintendo, Controller, Touch };
constexpr int kPlayerDeviceCount = 7;
// The device that last pressed a key or button, moved or clicked the mouse, or touched
// the screen; the keyboard until any did.
PlayerDevice LastDeviceUsed();

// A key or controller input going down, as the system reported it.
struct Press {
  bool pad;
  int input;  // a scan code, or a PadInput
};
// The next press not yet taken, oldest first; false when none waits. Presses beyond a
// few dozen untaken are dropped.
bool TakePress(Press* press);

int Init_DirectInput(Window* window);
int Init_Mouse(Window* window);
int Init_Keyboard(Window* window);
void Poll_Mouse();
// One snapshot of all 256 keys and every controller input, with the aliases applied,
// so the game reads controllers as keys. A key or input that went down since the last
// poll reads as down in this one even if it is already up again: no tap is lost. One
// the last poll read as down that went up and down again since reads as up in this
// poll and down in the next, so a second tap within one frame is still a new press.
void Poll_Keyboard();
int Key_Down(int key);  // 0x80 when down at the last poll, else 0
// From the next poll on, `key` reads as up until the devices let it go: a press the
// shell took for its own (Alt+Enter) is not also the game's.
void HoldKeyUp(int key);
// Whether any connected controller held `input` at the last poll (or pressed it since
// the one before).
bool Pad_Down(PadInput input);
constexpr int kKeyCount = 256;  // codes 0..255 in a snapshot
// Where the pointer was at the last poll, in pixels of the frame (it may lie outside
// it, over the bars or past the window's edge). The place changes when the picture
// moves under a resting pointer (full screen switched, window resized); Mouse_Moved
// tells whether the player moved the mouse before the last poll.
int Mouse_X();
int Mouse_Y();
bool Mouse_Moved();
// 0x80 when the button (0 left, 1 right) was down at the last poll or went down since
// the one before, else 0: a click within one frame still counts.
int Mouse_Button(int button);
// Fingers on the screen, in pixels of the frame, placed through the picture's place and
// scale as the pointer is (they may lie over the bars). Up to kTouchPoints at once, the
// first kTouchPoints to touch; an unused slot is all zero. A finger that went down
// since the last poll reads as `began` in this one and `held` even if it is already
// up again: no tap is lost. Poll_Mouse reads the fingers with the mouse.
constexpr int kTouchPoints = 4;
struct TouchPoint {
  int32_t x;
  int32_t y;
  bool held;
  bool began;
};
TouchPoint Touch_Point(int index);  // all zero outside 0..kTouchPoints-1
void Kill_Mouse();
void Kill_Keyboard();

// ---- Sound (log lines of their own).
int Init_DirectSound(Window* window);
SoundClip* LoadSound(const char* filename, SoundKind kind = kSoundPlain);
long PlaySound(SoundClip* sound);  // Play once, without a reset
long LoopSound(SoundClip* sound);
long StopSound(SoundClip* sound);
// The whole mix, for the player's mute key and for pause. Both are safe before the
// sound starts and without a sound device.
void SetSoundMuted(bool muted);  // the mixer's master gain to silence or back, ramped, no click
void HoldSounds(bool held);      // pause: every playing clip (music too) holds its position;
                                 // false goes on from there
// The player's volumes, each 0 to 100 %: music clips (kSoundMusic) by the first, every
// other kind but speech by the second, speech (kSoundSpeech) by SetVoiceVolume. Each moves there
// over the mute ramp, so no click, playing clips included; mute stays above both. Safe without a
// sound device; set before the sound starts, they are the sound's from its start.
constexpr int kFullVolume = 100;
void SetSoundVolumes(int musicPercent, int effectsPercent);
void SetVoiceVolume(int percent);

// ---- Clock.
uint32_t GetTickCount();  // milliseconds, wrapping at 2^32
// Gives up the processor until the tick has moved on by `ms` (0: returns at once), and
// wakes as soon as it has: from part-way through a tick that is a little less than
// `ms` milliseconds. The frame wait spends its time here rather than spinning.
void SleepMs(uint32_t ms);

// ---- One moment per frame, and frames played again.
// Between HoldTick and LetTickGo every GetTickCount gives `tick`: all the steps of a
// frame see one moment, so a recorded frame plays again exactly as it ran.
void HoldTick(uint32_t tick);
void LetTickGo();
// Milliseconds of the real clock since HoldTick: the frame's own work, for the frame
// wait and the frame rate, whatever tick the frame is held at. 0 while none is held.
uint32_t MsSinceHold();

// What one frame's steps read of the machine: its tick and the last polls' snapshots.
struct FrameInput {
  uint32_t tick;
  uint8_t keys[kKeyCount];  // as Key_Down reads them, controllers folded in
  int32_t mouseX;
  int32_t mouseY;
  uint8_t mouseButtons[4];
  bool mouseMoved;
  TouchPoint touches[kTouchPoints];
};
// The snapshots of the last polls, with `tick`.
void ReadFrameInput(uint32_t tick, FrameInput* out);
// While `input` is set, Poll_Keyboard and Poll_Mouse still read the devices but the
// game sees `*input` (copied at each poll); null gives the devices back.
void StandInFrameInput(const FrameInput* input);
// Whether the devices themselves had any key or button down at the last poll, stand-in
// or not: a player taking over from a replay.
bool AnyDeviceKeyDown();
