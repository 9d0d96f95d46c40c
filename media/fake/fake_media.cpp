// The test machine behind media.h: every platform step succeeds unless a test made
// it fail, every draw and sound call is recorded, and the clock moves only when the
// test (or a sleep) moves it. The clips play in the real mixer, which mixes only when
// a test pulls its output.
#include "media/fake/fake_media.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "media/audio/sound_clips.h"
#include "media/paths.h"
#include "media/platform.h"
#include "media/presses.h"

// The platform's objects, here just labels the records can name.
struct FakeObject {
  // Machine owns every object through this base, so deleting one must reach the derived
  // destructor, above all SoundSystem's.
  virtual ~FakeObject() = default;
  std::string label;
  bool released = false;
  bool owned = true;  // false for what nobody releases: the window, backBuffer, sound system
};
struct Window : FakeObject {};
struct Direct3D : FakeObject {};
struct Device : FakeObject {};
struct Surface : FakeObject {};
struct Texture : FakeObject {};
struct SpriteHandler : FakeObject {};
struct Font : FakeObject {};
struct DirectInput : FakeObject {};
struct InputDevice : FakeObject {
  platform::InputKind kind;
};
// Both a label for the records and the real output that clips are built on; MixFrames pulls from
// its mixer.
struct SoundSystem : FakeObject, clips::Output {
  bool initialised = false;
};

using fake::DrawCall;

namespace {

constexpr int kFakePictureWidth = 1024;  // every picture the fake "decodes"
constexpr int kFakePictureHeight = 768;

class FakeClip;

// The whole state of the test machine in one value, so that Reset can replace it with a fresh one.
// Released objects stay in `objects` until then, which keeps their labels readable and lets a
// second release be noticed.
struct Machine {
  uint8_t keys[platform::kKeyboardStateSize] = {};
  // Keys that were down when ReleaseAllKeys ran, kept until the keyboard is read, so that SetKey
  // can tell a key put back down from a new press.
  uint8_t keysBeforeRelease[platform::kKeyboardStateSize] = {};  // since the last poll
  std::map<int, platform::PadState> pads;                        // plugged in, by number
  int nextPad = 0;
  std::map<int, PlayerDevice> padKinds;  // a pad not named is a Controller
  int32_t mouseX = 0, mouseY = 0;
  bool mouseLeft = false;
  bool mouseMoved = false;                // since the last read
  bool mouseMovedAtRead = false;          // before the last read
  bool mouseClicked = false;              // the left button went down since the last read
  TouchPoint touches[kTouchPoints] = {};  // as the next read gives them
  uint32_t tick = 0;
  std::vector<uint32_t> sleeps;
  bool hardware = true;
  std::set<std::string> failingSteps;
  std::set<std::string> missingFiles;  // platform form
  std::set<std::string> corruptFiles;
  std::vector<const Surface*> preparedPictures;
  std::vector<std::string> preloadedFiles;
  std::vector<fake::DrawCall> draws;
  std::vector<fake::SoundCall> soundCalls;
  std::vector<std::string> releases;
  std::vector<std::string> rendererTries;
  std::string renderer;  // of the device made
  std::vector<std::unique_ptr<FakeObject>> objects;
  // Not owners: each clip adds itself when made and removes itself when deleted. Reset deletes
  // those still here.
  std::set<FakeClip*> clips;
  SoundSystem* soundSystem = nullptr;                        // the last one made
  std::map<std::string, std::vector<int16_t>> soundSamples;  // by file, platform form
  std::set<const SoundClip*> playing;
  bool muted = false;
  fake::Volumes volumes = {kFullVolume, kFullVolume, kFullVolume};
  Window* window = nullptr;  // the one CreateMainWindow made
  bool fullscreen = false;
  bool held = false;
  std::deque<Message> messages;
  int destroyRequests = 0;
  bool focused = true;
  bool resetting = false;
};

Machine& machine() {
  // Built on the first call, so it does not depend on the order in which files set up their
  // globals.
  static Machine m;
  return m;
}

// Step names match whole: "Acquire:Mouse" fails the mouse alone, and plain "Acquire" fails
// nothing.
bool Fails(const std::string& step) { return machine().failingSteps.count(step) > 0; }

// The machine keeps ownership and the caller gets a plain pointer, valid even after its Release,
// until Reset.
template <typename T>
T* Make(const std::string& label) {
  auto object = std::make_unique<T>();
  object->label = label;
  T* raw = object.get();
  machine().objects.push_back(std::move(object));
  return raw;
}

// Only marks the object and never frees it, so a second release can be recorded, as "twice:device"
// for example, instead of touching freed memory. Null is ignored.
void RecordRelease(FakeObject* object) {
  if (!object) return;
  if (object->released) {
    machine().releases.push_back("twice:" + object->label);
    return;
  }
  object->released = true;
  machine().releases.push_back(object->label);
}

// A clip of the real mixer whose every call is recorded first.
class FakeClip : public clips::MixerClip {
 public:
  // The base is initialised before `file_`, so PoolSeed reads the name while it is still whole;
  // only afterwards is it moved into the member.
  FakeClip(SoundSystem* system, std::string file, std::vector<int16_t> samples, uint32_t kind,
           uint32_t voices)
      : MixerClip(system, std::move(samples), kind, voices, 0, clips::PoolSeed(file)),
        file_(std::move(file)) {
    machine().clips.insert(this);
  }
  ~FakeClip() override {
    Machine& m = machine();
    // Leaves both sets before the memory goes, so neither IsPlaying nor Reset meets a dead clip.
    m.clips.erase(this);
    m.playing.erase(this);
    // Clips that Reset clears away were not released by the game, so they leave no record.
    if (!m.resetting) {
      m.soundCalls.push_back({fake::SoundCall::Delete, this, file_, 0});
      m.releases.push_back("sound:" + file_);
    }
  }
  long Play(uint32_t priority, uint32_t flags, long volume, long frequency, long pan) override {
    // Recorded before the mixer is asked, so the call shows whatever the mixer answers.
    machine().soundCalls.push_back(
        {fake::SoundCall::Play, this, file_, flags, false, frequency, pan, volume});
    // From here the clip counts as playing until Stop or its deletion, even if its samples have
    // run out in the mixer.
    machine().playing.insert(this);
    return MixerClip::Play(priority, flags, volume, frequency, pan);
  }
  long Stop() override {
    machine().soundCalls.push_back({fake::SoundCall::Stop, this, file_, 0});
    machine().playing.erase(this);
    return MixerClip::Stop();
  }
  long Reset() override {
    // Unlike Stop, this leaves the clip in `playing`.
    machine().soundCalls.push_back({fake::SoundCall::Reset, this, file_, 0});
    return MixerClip::Reset();
  }

 private:
  std::string file_;
};

void Record(DrawCall call) { machine().draws.push_back(std::move(call)); }

}  // namespace

namespace fake {

void Reset() {
  Machine& m = machine();
  // Clips go first, because the sound system they were built on belongs to `objects` and dies with
  // the assignment below. Each destructor takes its clip out of the set, which is what ends the
  // loop.
  m.resetting = true;
  while (!m.clips.empty()) delete *m.clips.begin();
  m.resetting = false;
  m = Machine{};
  ForgetPresses();
  // These globals may still point at objects the assignment has just freed, so each is cleared
  // before the next test can use it.
  direct3d = nullptr;
  device = nullptr;
  backBuffer = nullptr;
  spriteHandler = nullptr;
  directInput = nullptr;
  keyboardDevice = nullptr;
  mouseDevice = nullptr;
  soundSystem = nullptr;
  SetSoundVolumes(kFullVolume, kFullVolume);  // the layer keeps them for the next sound system
  SetVoiceVolume(kFullVolume);
  LetTickGo();
  StandInFrameInput(nullptr);
}

// A key or button going down is a press, as the system would report it.
void SetKey(int dik, bool down) {
  // The mask keeps any code inside the 256-entry table.
  uint8_t& key = machine().keys[dik & 0xFF];
  uint8_t& held = machine().keysBeforeRelease[dik & 0xFF];
  // Only a key going from up to down is a press. Down, ReleaseAllKeys and down again records one
  // press if no keyboard read came between, and two if one did.
  if (down && !key && !held) RecordPress({false, dik & 0xFF});
  key = down ? 0x80 : 0;
  held = 0;
}
void ReleaseAllKeys() {
  Machine& m = machine();
  // Merged, not copied: a second call before the next read finds every key up, and a plain copy
  // would forget what the first one saved.
  for (size_t i = 0; i < sizeof m.keys; ++i) m.keysBeforeRelease[i] |= m.keys[i];
  std::memset(m.keys, 0, sizeof m.keys);
}
void SetTick(uint32_t tick) { machine().tick = tick; }

int PlugController() {
  // Numbers are not given out again before Reset: after pad 0 is unplugged, the next one is pad 1.
  const int pad = machine().nextPad++;
  machine().pads[pad] = platform::PadState{};
  return pad;
}

void SetControllerButton(int pad, platform::PadButton button, bool down) {
  // `at` throws for a pad that is not plugged in, so a test's wrong number shows at once instead
  // of creating a pad.
  bool& held = machine().pads.at(pad).buttons[static_cast<int>(button)];
  if (down && !held) {
    RecordPress({true, static_cast<int>(button)});
    // Only a pad whose kind the test has set is noted here.
    const auto kind = machine().padKinds.find(pad);
    if (kind != machine().padKinds.end()) NoteDeviceUsed(kind->second);
  }
  held = down;
}

void SetControllerKind(int pad, PlayerDevice kind) { machine().padKinds[pad] = kind; }

void SetControllerAxis(int pad, platform::PadAxis axis, int16_t value) {
  machine().pads.at(pad).axes[static_cast<int>(axis)] = value;
}

// A kind set for this pad stays stored, but no later pad gets the same number.
void UnplugController(int pad) { machine().pads.erase(pad); }

void SetTouch(int finger, int x, int y, bool down) {
  if (finger < 0 || finger >= kTouchPoints) return;
  TouchPoint& touch = machine().touches[finger];
  if (down && !touch.held) {
    // Stays set until ReadTouches, so a tap that begins and ends between two reads is still seen.
    touch.began = true;
    NoteDeviceUsed(PlayerDevice::Touch);
  }
  touch.x = x;
  touch.y = y;
  touch.held = down;
}

void SetMouse(int x, int y, bool leftDown) {
  Machine& m = machine();
  // Both flags gather until the mouse is read: moving away and back still counts as a move, and a
  // quick click is not lost when the button comes up.
  if (x != m.mouseX || y != m.mouseY) m.mouseMoved = true;
  if (leftDown && !m.mouseLeft) m.mouseClicked = true;
  if (m.mouseMoved || m.mouseClicked) NoteDeviceUsed(PlayerDevice::Mouse);
  m.mouseX = x;
  m.mouseY = y;
  m.mouseLeft = leftDown;
}
uint32_t Tick() { return machine().tick; }
const std::vector<uint32_t>& Sleeps() { return machine().sleeps; }
void ClearSleeps() { machine().sleeps.clear(); }

void FailStep(const std::string& step) { machine().failingSteps.insert(step); }
void SetHardwareVertexProcessing(bool hardware) { machine().hardware = hardware; }
void MissingFile(const std::string& gameName) {
  // Kept in platform form because the platform steps look up the converted path they are given, as
  // plain text.
  machine().missingFiles.insert(PlatformPath(gameName.c_str()));
}
void CorruptFile(const std::string& gameName) {
  machine().corruptFiles.insert(PlatformPath(gameName.c_str()));
}

const char* RendererName(platform::RendererChoice choice) {
  // These names are also the endings FailStep takes, as in "CreateDevice:SoftwareDirect", so
  // changing one changes which step a test fails.
  switch (choice) {
    case platform::RendererChoice::Accelerated:
      return "Accelerated";
    case platform::RendererChoice::SoftwareDirect:
      return "SoftwareDirect";
    case platform::RendererChoice::SoftwareWindowFramebuffer:
      return "SoftwareWindowFramebuffer";
    case platform::RendererChoice::AnyOffered:
      return "AnyOffered";
  }
  return "";
}
const std::vector<std::string>& RendererTries() { return machine().rendererTries; }
const std::string& DeviceRenderer() { return machine().renderer; }

const std::vector<DrawCall>& Draws() { return machine().draws; }
void ClearDraws() { machine().draws.clear(); }
const std::vector<const Surface*>& PreparedPictures() { return machine().preparedPictures; }
const std::vector<std::string>& PreloadedFiles() { return machine().preloadedFiles; }
const std::vector<SoundCall>& SoundCalls() { return machine().soundCalls; }
void ClearSoundCalls() { machine().soundCalls.clear(); }
bool IsPlaying(const SoundClip* clip) { return machine().playing.count(clip) > 0; }
bool SoundMuted() { return machine().muted; }
bool SoundsHeld() { return machine().held; }
Volumes SoundVolumes() { return machine().volumes; }

void SetSoundSamples(const std::string& gameName, std::vector<int16_t> samples) {
  machine().soundSamples[PlatformPath(gameName.c_str())] = std::move(samples);
}

std::vector<int16_t> MixFrames(int frames) {
  // Starts as zeros, so with no sound system the result is silence of the length asked for. The
  // size is in samples, `frames` times the channels.
  std::vector<int16_t> out(static_cast<size_t>(std::max(frames, 0)) * mixer::kChannels, 0);
  if (SoundSystem* system = machine().soundSystem) system->mixer().Mix(out.data(), frames);
  return out;
}
const std::vector<std::string>& Releases() { return machine().releases; }

int LiveObjects() {
  const Machine& m = machine();
  // Released objects are still in the list and must be skipped, as must those nobody releases.
  // Clips are really deleted, so each one left in the set is live.
  auto live = std::count_if(m.objects.begin(), m.objects.end(),
                            [](const auto& object) { return object->owned && !object->released; });
  return static_cast<int>(live) + static_cast<int>(m.clips.size());
}

bool WindowFullscreen() { return machine().fullscreen; }

void PushMessage(Message message) { machine().messages.push_back(message); }
void SetFocus(bool focused) { machine().focused = focused; }
int DestroyRequests() { return machine().destroyRequests; }

}  // namespace fake

// ---- Window and messages.
Window* CreateMainWindow(const char* title, int, int, bool fullscreen) {
  if (Fails("CreateWindow")) return nullptr;
  Window* window = Make<Window>(title);
  // Nobody releases the window, so LiveObjects must not count it as a leak.
  window->owned = false;
  machine().window = window;
  machine().fullscreen = fullscreen;
  return window;
}

// The letterbox changes with the mode, so the frame moves under a resting pointer.
void SetFullscreen(bool fullscreen) {
  Machine& m = machine();
  // Setting the mode already in force must do nothing, or the pointer would shift again.
  if (!m.window || m.fullscreen == fullscreen) return;
  m.fullscreen = fullscreen;
  // Changes the position without setting `mouseMoved`, so a switch of mode does not look like the
  // player moving the mouse. Switching back undoes the shift exactly.
  m.mouseY += fullscreen ? -fake::kPictureShiftOnSwitch : fake::kPictureShiftOnSwitch;
}

bool IsFullscreen() { return machine().window && machine().fullscreen; }

Message PeekMessage() {
  Machine& m = machine();
  // None marks an empty queue; otherwise messages come out in the order they went in.
  if (m.messages.empty()) return Message::None;
  Message next = m.messages.front();
  m.messages.pop_front();
  return next;
}

void PostDestroy(Window*) {
  // The request is counted at once, but the Destroy message waits its turn in the queue.
  machine().destroyRequests++;
  machine().messages.push_back(Message::Destroy);
}

void PostQuitMessage(int) { machine().messages.push_back(Message::Quit); }

bool WindowHasFocus() { return machine().focused; }

// ---- Graphics steps.
namespace platform {

Direct3D* CreateDirect3D() {
  return Fails("CreateDirect3D") ? nullptr : Make<Direct3D>("direct3d");
}

bool GetDeviceCaps(Direct3D*, bool* hardwareVertexProcessing) {
  *hardwareVertexProcessing = machine().hardware;
  // The answer about the hardware is filled in even when the step fails.
  return !Fails("GetDeviceCaps");
}

// "CreateDevice" fails every renderer; "CreateDevice:<renderer>" that one alone. The
// renderer offered last is a graphics device's where the machine has one.
Device* CreateDevice(Direct3D*, Window*, int, int, RendererChoice choice, bool* hardware) {
  Machine& m = machine();
  const std::string name = fake::RendererName(choice);
  // Noted before the step can fail, so RendererTries lists the refused renderers too, while
  // DeviceRenderer names only the last one that worked.
  m.rendererTries.push_back(name);
  if (Fails("CreateDevice") || Fails("CreateDevice:" + name)) return nullptr;
  *hardware =
      choice == RendererChoice::Accelerated || (choice == RendererChoice::AnyOffered && m.hardware);
  m.renderer = name;
  return Make<Device>("device");
}

Surface* GetBackBuffer(Device*) {
  Surface* surface = Make<Surface>("backbuffer");
  surface->owned = false;
  return surface;
}

SpriteHandler* CreateSprite(Device*) {
  return Fails("CreateSprite") ? nullptr : Make<SpriteHandler>("sprite");
}

bool GetImageInfoFromFile(const char* path, ImageInfo* info) {
  // Only a missing file fails here. A corrupt one still reports its size and fails later, when its
  // picture is loaded.
  if (machine().missingFiles.count(path)) return false;
  *info = {kFakePictureWidth, kFakePictureHeight};
  return true;
}

Surface* CreateOffscreenPlainSurface(Device*, int, int) {
  return Fails("CreateOffscreenPlainSurface") ? nullptr : Make<Surface>("surface:");
}

bool LoadSurfaceFromFile(Surface* surface, const char* path, D3DCOLOR) {
  // Labelled even when the load fails, so the release of a surface with a bad picture still names
  // its file.
  surface->label = std::string("surface:") + path;
  return machine().corruptFiles.count(path) == 0;
}

void PreparePicture(Surface* surface) { machine().preparedPictures.push_back(surface); }

void PreloadFiles(const std::vector<std::string>& paths) {
  auto& files = machine().preloadedFiles;
  files.insert(files.end(), paths.begin(), paths.end());
}

Texture* CreateTextureFromFile(Device*, const char* path, const ImageInfo&, D3DCOLOR) {
  // Missing files are not tested here, only corrupt ones.
  if (machine().corruptFiles.count(path)) return nullptr;
  return Make<Texture>(std::string("texture:") + path);
}

bool SurfaceGetDC(Surface*) { return true; }
void SurfaceTextOut(Surface*, const char*, int, int, D3DCOLOR) {}
void SurfaceReleaseDC(Surface*) {}

// ---- Input steps.
DirectInput* CreateDirectInput() {
  return Fails("CreateDirectInput") ? nullptr : Make<DirectInput>("directinput");
}

namespace {
const char* KindName(InputKind kind) { return kind == InputKind::Mouse ? "Mouse" : "Keyboard"; }
}  // namespace

InputDevice* CreateInputDevice(DirectInput*, InputKind kind) {
  // Shares its prefix with the graphics device, but plain "CreateDevice" fails only that one; here
  // the name must be "CreateDevice:Mouse" or "CreateDevice:Keyboard".
  if (Fails(std::string("CreateDevice:") + KindName(kind))) return nullptr;
  InputDevice* dev = Make<InputDevice>(kind == InputKind::Mouse ? "mouse" : "keyboard");
  dev->kind = kind;
  return dev;
}

bool SetDataFormat(InputDevice* dev) {
  return !Fails(std::string("SetDataFormat:") + KindName(dev->kind));
}
bool SetCooperativeLevel(InputDevice* dev, Window*, uint32_t) {
  return !Fails(std::string("SetCooperativeLevel:") + KindName(dev->kind));
}
bool Acquire(InputDevice* dev) { return !Fails(std::string("Acquire:") + KindName(dev->kind)); }

void GetDeviceState(InputDevice* dev, uint32_t size, void* data) {
  if (dev->kind == InputKind::Keyboard) {
    // Copies no more than the table holds; bytes of a larger buffer past it are left alone.
    std::memcpy(data, machine().keys, std::min<uint32_t>(size, sizeof machine().keys));
    // This read is the poll the saved keys were waiting for: from now on, a released key going
    // down is a new press.
    std::memset(machine().keysBeforeRelease, 0, sizeof machine().keysBeforeRelease);
    return;
  }
  // lX, lY, lZ, then the buttons, left first.
  uint8_t mouse[kMouseStateSize] = {};
  // X and Y fill bytes 0 to 7, Z stays 0 in bytes 8 to 11, and the left button is byte 12. The
  // place is absolute, as SetMouse gave it.
  const int32_t place[2] = {machine().mouseX, machine().mouseY};
  std::memcpy(mouse, place, sizeof place);
  Machine& m = machine();
  // A click that began and ended since the last read shows as down for this one read.
  mouse[3 * sizeof(int32_t)] = m.mouseLeft || m.mouseClicked ? 0x80 : 0;
  m.mouseClicked = false;
  // Handed over before it is cleared, so MouseMoved answers for the time before this read until
  // the next one.
  m.mouseMovedAtRead = m.mouseMoved;
  m.mouseMoved = false;
  // The whole buffer is cleared first, so a caller's larger state holds zeros past the part
  // copied.
  std::memset(data, 0, size);
  std::memcpy(data, mouse, std::min<uint32_t>(size, sizeof mouse));
}

int GetControllerStates(PadState* out, int capacity) {
  int count = 0;
  for (const auto& pad : machine().pads) {
    // Tested before writing, so a capacity of 0 writes nothing. The map gives the pads in the
    // order of their numbers.
    if (count == capacity) break;
    out[count++] = pad.second;
  }
  return count;
}

bool MouseMoved() { return machine().mouseMovedAtRead; }

void ReadTouches(TouchPoint touches[kTouchPoints]) {
  Machine& m = machine();
  std::memcpy(touches, m.touches, sizeof m.touches);
  // A finger lifted since it began still shows once, where it touched.
  for (int i = 0; i < kTouchPoints; ++i) touches[i].held = touches[i].held || touches[i].began;
  // The caller's copy keeps `began`, and the machine forgets it. After a quick tap, the first read
  // shows the finger held and begun, and the next shows an empty touch.
  for (TouchPoint& touch : m.touches) {
    touch.began = false;
    if (!touch.held) touch = TouchPoint{};
  }
}

void Unacquire(InputDevice*) {}
void ReleaseInputDevice(InputDevice* dev) { RecordRelease(dev); }

// ---- Sound steps.
SoundSystem* CreateSoundSystem() {
  SoundSystem* system = Make<SoundSystem>("soundsystem");
  system->owned = false;
  // MixFrames pulls from the newest system, whether or not it is ever initialised.
  machine().soundSystem = system;
  return system;
}

long SoundSystemInitialize(SoundSystem* system, Window*, uint32_t) {
  // A negative result is the failure, as with Windows result codes, and `initialised` then stays
  // false.
  if (Fails("SoundSystemInitialize")) return -1;
  system->initialised = true;
  return 0;
}

long SetPrimaryBufferFormat(SoundSystem*, uint32_t, uint32_t, uint32_t) {
  return Fails("SetPrimaryBufferFormat") ? -1 : 0;
}

// A file given samples by the test plays them; any other good file plays silence.
// Without a device the clips are silent on the real machine; here they record as ever.
long CreateSoundClip(SoundSystem* system, SoundClip** out, const char* path, uint32_t creationFlags,
                     uint32_t bufferCount) {
  *out = nullptr;
  // `*out` is already null by now, so every failure from here on leaves the caller without a clip.
  if (!system || !path || bufferCount == 0) return -1;
  Machine& m = machine();
  if (m.missingFiles.count(path) || m.corruptFiles.count(path)) return -1;
  const auto given = m.soundSamples.find(path);
  std::vector<int16_t> samples;
  // Copied, so several clips can be made from the same file. The clip itself is not in `objects`:
  // whoever asked for it deletes it, or Reset does.
  if (given != m.soundSamples.end()) samples = given->second;
  *out = new FakeClip(system, path, std::move(samples), creationFlags, bufferCount);
  return 0;
}

void SetMasterMuted(SoundSystem* system, bool muted) {
  // The state and the call are kept even with no sound system, so a test can follow muting on a
  // machine without sound.
  machine().muted = muted;
  machine().soundCalls.push_back({fake::SoundCall::Mute, nullptr, "", 0, muted});
  if (system) system->SetMuted(muted);
}

void HoldAllVoices(SoundSystem* system, bool held) {
  machine().held = held;
  machine().soundCalls.push_back({fake::SoundCall::Hold, nullptr, "", 0, held});
  if (system) system->Hold(held);
}

void SetGroupVolumes(SoundSystem* system, int musicPercent, int effectsPercent) {
  // Volume changes do not join the recorded sound calls; a test reads the latest values through
  // SoundVolumes.
  machine().volumes.music = musicPercent;
  machine().volumes.effects = effectsPercent;
  if (system) system->SetVolumes(musicPercent, effectsPercent);
}

void SetVoicesGroupVolume(SoundSystem* system, int percent) {
  machine().volumes.voices = percent;
  if (system) system->SetVoiceVolume(percent);
}

}  // namespace platform

// ---- Fonts and releases.
Font* D3DXCreateFontA(Device*, int, unsigned, unsigned, unsigned, bool, uint32_t, uint32_t,
                      uint32_t, uint32_t, const char*) {
  return Make<Font>("font");
}

// Each overload only marks and records the object; its memory stays until Reset.
void Release(Direct3D* object) { RecordRelease(object); }
void Release(Device* object) { RecordRelease(object); }
void Release(SpriteHandler* object) { RecordRelease(object); }
void Release(Surface* object) { RecordRelease(object); }
void Release(Texture* object) { RecordRelease(object); }
void Release(Font* object) { RecordRelease(object); }
void Release(DirectInput* object) { RecordRelease(object); }

// ---- Per-frame drawing.
long BeginScene(Device*) {
  // Recorded before the failure is decided, so a scene that could not begin still shows in Draws.
  Record({DrawCall::BeginScene, ""});
  return Fails("BeginScene") ? -1 : 0;
}

long Clear(Device*, uint32_t flags, D3DCOLOR color, float, uint32_t) {
  DrawCall call{DrawCall::Clear, ""};
  call.color = color;
  call.flags = flags;
  Record(call);
  return 0;
}

long StretchRect(Device*, Surface* source, Surface*, uint32_t filter) {
  // A null source is recorded with an empty label rather than read.
  DrawCall call{DrawCall::Stretch, source ? source->label : ""};
  call.object = source;
  call.flags = filter;
  Record(call);
  return 0;
}

long SpriteBegin(SpriteHandler*, uint32_t flags) {
  DrawCall call{DrawCall::SpriteBegin, ""};
  call.flags = flags;
  Record(call);
  return 0;
}

long SpriteDraw(SpriteHandler*, Texture* texture, const RECT* source, float x, float y, float,
                D3DCOLOR color) {
  DrawCall call{DrawCall::Sprite, texture ? texture->label : ""};
  call.object = texture;
  // Tells a call with no source rectangle from one whose rectangle happens to be all zeros.
  call.hasSource = source != nullptr;
  if (source) call.source = *source;
  call.x = x;
  call.y = y;
  call.color = color;
  Record(call);
  return 0;
}

int DrawTextA(Font* font, SpriteHandler*, const char* text, int count, RECT* rect, uint32_t format,
              D3DCOLOR color) {
  // A negative count means the text runs to its terminating zero, as in the Windows call;
  // otherwise exactly `count` bytes are taken.
  DrawCall call{DrawCall::Text, count < 0 ? std::string(text) : std::string(text, count)};
  call.object = font;
  if (rect) call.rect = *rect;
  call.color = color;
  call.flags = format;
  Record(call);
  // The height returned is the rectangle's, whatever the text.
  return rect ? rect->bottom - rect->top : 0;
}

// Every character of the test machine's fonts is kFakeGlyphWidth wide.
int TextWidth(Font* font, const char* text) {
  constexpr int kFakeGlyphWidth = 10;
  // "Score" is 50 wide; a null font or text measures 0.
  return font && text ? static_cast<int>(std::strlen(text)) * kFakeGlyphWidth : 0;
}

long FillRectangle(SpriteHandler*, const RECT* rect, D3DCOLOR color) {
  DrawCall call{DrawCall::Fill, ""};
  if (rect) call.rect = *rect;
  call.color = color;
  Record(call);
  return 0;
}

long SpriteEnd(SpriteHandler*) {
  Record({DrawCall::SpriteEnd, ""});
  return 0;
}

long EndScene(Device*) {
  Record({DrawCall::EndScene, ""});
  return 0;
}

long Present(Device*) {
  Record({DrawCall::Present, ""});
  return 0;
}

// ---- Clock. A sleep moves the fake clock, so the frame wait ends without a real wait.
uint32_t platform::ClockTick() { return machine().tick; }

void SleepMs(uint32_t ms) {
  // Keeps the wait as asked, so a sleep of 0 is listed as 0 although the clock moves by 1.
  machine().sleeps.push_back(ms);
  // At least one tick, or a loop that sleeps 0 until the clock moves on would never end.
  machine().tick += std::max<uint32_t>(ms, 1);
}
