// Recording and playback around the frames. A recording starts with the first frame
// of a game (the new game's intro, or a level tried again) and ends with the frame
// that leaves it for an end screen or the title. A replay feeds its frames to the
// game in place of the clock and the devices; a key pressed on the devices stops it.
#include "shell/replay_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/flow/end_of_game.h"
#include "game/flow/frame.h"
#include "game/world/world.h"
#include "shell/user_files.h"

namespace {

constexpr const char* kFilePrefix = "game-";
constexpr const char* kFileSuffix = ".replay";
constexpr size_t kStampSize = 32;

struct Recording {
  bool on = false;
  Replay replay;
};
Recording recording;

struct Playback {
  bool on = false;
  Replay replay;
  size_t next = 0;
  bool devicesWereDown = true;  // a key held as the replay starts is not a press
};
Playback playback;

// A seed of its own for each game, so the recording can set it again.
uint32_t NewSeed() {
  return static_cast<uint32_t>(std::time(nullptr)) ^ static_cast<uint32_t>(std::rand()) << 16;
}

// "game-<date>-<time>-<n>.replay": sorted by name, the oldest first. Games ended in
// the same second are numbered on from the last one kept.
std::string NewFileName(const std::vector<std::string>& existing) {
  const std::time_t now = std::time(nullptr);
  char stamp[kStampSize] = "unknown";
  if (const std::tm* local = std::localtime(&now)) {
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  }
  const std::string first = std::string(kFilePrefix) + stamp + "-";
  int last = 0;
  for (const std::string& name : existing) {
    if (name.compare(0, first.size(), first) == 0) {
      last = std::max(last, std::atoi(name.c_str() + first.size()));
    }
  }
  char number[kStampSize];
  std::snprintf(number, sizeof number, "%03d", last + 1);
  return first + number + kFileSuffix;
}

std::string Joined(const std::string& folder, const std::string& name) {
  return PathInFolder(folder, name);
}

bool IsReplayName(const std::string& name) {
  const std::string prefix = kFilePrefix, suffix = kFileSuffix;
  return name.size() > prefix.size() + suffix.size() &&
         name.compare(0, prefix.size(), prefix) == 0 &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void SaveRecording() {
  recording.on = false;
  if (recording.replay.frames.empty()) return;
  const std::string folder = ReplayFolder();
  if (folder.empty()) {
    ReportToPlayer("no state folder to keep replays in");
    return;
  }
  const std::string name = NewFileName(FilesIn(folder));
  std::string why;
  if (!WriteUserFile(Joined(folder, name), FormatReplay(recording.replay), &why)) {
    ReportToPlayer("replay " + Joined(folder, name) + " not saved: " + why);
    return;
  }
  std::vector<std::string> kept;
  for (const std::string& file : FilesIn(folder)) {
    if (IsReplayName(file)) kept.push_back(file);
  }
  for (size_t i = 0; i + kKeptReplays < kept.size(); ++i) RemoveUserFile(Joined(folder, kept[i]));
  recording.replay = Replay{};
}

void StopPlayback() {
  playback.on = false;
  StandInFrameInput(nullptr);
  frameWaitSkipped = false;
}

}  // namespace

std::string ReplayFolder() {
  const std::string folder = UserFolder("XDG_STATE_HOME", ".local/state", "LOCALAPPDATA");
  return folder.empty() ? folder : Joined(folder, "replays");
}

bool LoadReplay(const std::string& path, Replay* out) {
  std::string text, why;
  if (!ReadUserFile(path, kMaxReplayBytes, &text, &why) ||
      !ParseReplay(text, RulesFingerprint(), out, &why)) {
    ReportToPlayer("replay " + path + " cannot be played: " + why);
    return false;
  }
  return true;
}

void StartPlayback(Replay replay, bool fast) {
  playback = Playback{};
  playback.replay = std::move(replay);
  playback.on = true;
  RestoreGameStart(playback.replay.start);
  std::srand(playback.replay.seed);
  replayPlaying = true;
  frameWaitSkipped = fast;
}

bool PlaybackRunning() { return playback.on; }

void BeforeFrame() {
  if (playback.on) {
    const bool down = AnyDeviceKeyDown();
    const bool pressed = down && !playback.devicesWereDown;
    playback.devicesWereDown = down;
    if (pressed || playback.next >= playback.replay.frames.size()) {
      StopPlayback();
      // Stopped by a key, or ended in the middle of a game: the title. A game that ended
      // stays on its end screen, now the player's.
      if (pressed || InGameState(gameState)) gameState = LeaveForTitle();
    } else {
      const FrameInput& frame = playback.replay.frames[playback.next++];
      StandInFrameInput(&frame);
      HoldTick(frame.tick);
      return;
    }
  }
  if (!recording.on && !replayPlaying && InGameState(gameState)) {
    recording.on = true;
    recording.replay = Replay{};
    recording.replay.rules = RulesFingerprint();
    recording.replay.seed = NewSeed();
    std::srand(recording.replay.seed);
    recording.replay.start = CaptureGameStart();
  }
}

void AfterFrame() {
  if (recording.on) {
    FrameInput frame{};
    ReadFrameInput(frameStartTick, &frame);
    recording.replay.frames.push_back(frame);
    if (!InGameState(gameState)) SaveRecording();
  }
  if (gameState == STATE_TITLE) replayPlaying = false;
}

void SaveRecordingAtQuit() {
  if (recording.on) SaveRecording();
}
