// Recording and playback around the frames. A recording starts with the first frame
// of a game (the new game's intro, or a level tried again) and ends with the frame
// that leaves it for an end screen or the title. A replay feeds its frames to the
// game in place of the clock and the devices; a key pressed on the devices stops it.
//
// While nothing can change the game (paused, or on a card between levels) a frame
// that reads the same keys and pointer as the last one recorded is left out: the
// next frame recorded carries the whole gap in its tick's step, which the game counts
// as it did (a resume moves play's stamps on by the time paused). A recording stops
// at kMaxRecordedBytes, well inside what a replay may hold, and the game goes on.
#include "shell/replay_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>

#include "game/flow/end_of_game.h"
#include "game/flow/frame.h"
#include "game/flow/replay_start.h"
#include "game/world/replay_progress.h"
#include "game/world/world.h"
#include "shell/echo_text.h"
#include "shell/user_files.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFilePrefix = "game-";
constexpr const char* kFileSuffix = ".replay";
constexpr size_t kStampSize = 32;
constexpr size_t kMaxRecordedBytes = kMaxReplayBytes / 4;  // some days of play
constexpr size_t kBytesPerMegabyte = 1u << 20;

// Where the game stands, as far as whether a frame can change it.
struct Standing {
  int32_t state = 0;
  bool paused = false;
  bool operator==(const Standing& other) const {
    return state == other.state && paused == other.paused;
  }
  bool StandsStill() const { return paused || state != STATE_PLAYING; }
};

Standing Now() { return Standing{gameState, gamePaused}; }

bool SameInput(const FrameInput& a, const FrameInput& b) {
  return std::memcmp(a.keys, b.keys, sizeof a.keys) == 0 && a.mouseX == b.mouseX &&
         a.mouseY == b.mouseY && a.mouseMoved == b.mouseMoved &&
         std::memcmp(a.mouseButtons, b.mouseButtons, sizeof a.mouseButtons) == 0 &&
         SameTouches(a, b);
}

struct Recording {
  bool on = false;
  bool full = false;  // the cap was reached: nothing more is recorded of this game
  Replay replay;
  ReplayFrames::Cursor last;  // the last frame recorded
  size_t bytes = 0;           // of the file so far
  Standing beforeLast;        // where the frame before this one started
};
Recording recording;
Standing beforeFrame;  // where this frame started

struct Playback {
  bool on = false;
  Replay replay;
  ReplayFrames::Cursor cursor;
  bool devicesWereDown = true;  // a key held as the replay starts is not a press
};
Playback playback;

// A replay whose game ended stands on its end screen until the player presses a key,
// which goes back to the title; the screen sees no key meanwhile, so the press chooses
// nothing there.
struct ReplayEnd {
  bool waiting = false;
  FrameInput nothing{};  // what the end screen sees: no key, no button, no move
  bool devicesWereDown = true;
};
ReplayEnd replayEnd;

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

// The newest kKeptReplays are kept, by when each was written, not by name: a name
// dated ahead (a clock once fast, the hour the clocks go back, a flight west) cannot
// push the game just played out. That one is kept whatever the others' times say.
void RemoveOldReplays(const std::string& folder, const std::string& justWritten) {
  struct Kept {
    fs::file_time_type written;
    std::string name;
  };
  std::vector<Kept> others;
  for (const std::string& file : FilesIn(folder)) {
    if (!IsReplayName(file) || file == justWritten) continue;
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(fs::u8path(Joined(folder, file)), error);
    others.push_back({error ? fs::file_time_type::min() : written, file});
  }
  std::sort(others.begin(), others.end(), [](const Kept& a, const Kept& b) {
    return a.written != b.written ? a.written > b.written : a.name > b.name;
  });
  for (size_t i = kKeptReplays - 1; i < others.size(); ++i) {
    RemoveUserFile(Joined(folder, others[i].name));
  }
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
  recording.replay = Replay{};
  RemoveOldReplays(folder, name);
}

void RecordFrame(const FrameInput& frame) {
  recording.replay.frames.Append(frame);
  recording.replay.frames.Next(&recording.last);
  recording.bytes += FrameLineBytes(recording.last);
  if (recording.bytes < kMaxRecordedBytes) return;
  recording.full = true;
  ReportToPlayer("this game's replay stopped at " +
                 std::to_string(kMaxRecordedBytes / kBytesPerMegabyte) +
                 " MB; the game goes on, and the replay keeps what it has");
}

void StopPlayback() {
  playback.on = false;
  replayFrameCount = 0;  // the label goes
  StandInFrameInput(nullptr);
  frameWaitSkipped = false;
}

// The player's press that left a replay is no press on the title: the devices are read
// again and every key held is latched, as a frame does for a new screen.
void PlayerToTheTitle() {
  Poll_Mouse();
  Poll_Keyboard();
  LatchKeysHeld();
  mouseLatchLeft = true;  // a click chooses nothing on the title's first frame
  gameState = LeaveForTitle();
}

void WaitAtTheEnd(bool devicesDown) {
  replayEnd = ReplayEnd{};
  replayEnd.waiting = true;
  replayEnd.devicesWereDown = devicesDown;
  replayEnded = true;
  StandInFrameInput(&replayEnd.nothing);
}

void StopWaiting() {
  replayEnd.waiting = false;
  replayEnded = false;
  StandInFrameInput(nullptr);
}

}  // namespace

std::string ReplayFolder() {
  const std::string folder = UserFolder("XDG_STATE_HOME", ".local/state", "LOCALAPPDATA");
  return folder.empty() ? folder : Joined(folder, "replays");
}

bool LoadReplay(const std::string& path, Replay* out) {
  std::string why;
  bool read = false;
  try {
    std::string text;
    read = ReadUserFile(path, kMaxReplayBytes, &text, &why, FileLinks::kFollowed) &&
           ParseReplay(text, RulesFingerprint(), out, &why);
  } catch (const std::bad_alloc&) {
    why = "too big for the memory left";
  }
  if (!read) ReportToPlayer("replay " + Echoed(path) + " cannot be played: " + why);
  return read;
}

void StartPlayback(Replay replay, bool fast) {
  if (replayEnd.waiting) StopWaiting();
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
  if (replayEnd.waiting) {
    const bool down = AnyDeviceKeyDown();
    const bool pressed = down && !replayEnd.devicesWereDown;
    replayEnd.devicesWereDown = down;
    if (pressed) {
      StopWaiting();
      PlayerToTheTitle();
    } else if (InGameState(gameState) || gameState == STATE_TITLE) {
      StopWaiting();  // the screen was left by its own step
    }
  }
  if (playback.on) {
    const bool down = AnyDeviceKeyDown();
    const bool pressed = down && !playback.devicesWereDown;
    playback.devicesWereDown = down;
    if (pressed || !playback.replay.frames.Next(&playback.cursor)) {
      StopPlayback();
      // Stopped by a key, or ended in the middle of a game: the title. A game that ended
      // stays on its end screen until any key.
      if (pressed) {
        PlayerToTheTitle();
      } else if (InGameState(gameState)) {
        gameState = LeaveForTitle();
      } else {
        WaitAtTheEnd(down);
      }
    } else {
      const FrameInput& frame = playback.cursor.frame;
      replayFramesFed = static_cast<uint32_t>(playback.cursor.next);
      replayFrameCount = static_cast<uint32_t>(playback.replay.frames.size());
      StandInFrameInput(&frame);
      HoldTick(frame.tick);
      return;
    }
  }
  if (!recording.on && !replayPlaying && InGameState(gameState)) {
    recording = Recording{};
    recording.on = true;
    recording.replay.rules = RulesFingerprint();
    recording.replay.seed = NewSeed();
    std::srand(recording.replay.seed);
    recording.replay.start = CaptureGameStart();
    recording.bytes = FormatReplay(recording.replay).size();
  }
  beforeFrame = Now();
}

void AfterFrame() {
  if (recording.on) {
    FrameInput frame{};
    ReadFrameInput(frameStartTick, &frame);
    // A second frame or more of a pause or a card, which read nothing new.
    const bool still = recording.last.next > 0 && beforeFrame.StandsStill() &&
                       beforeFrame == recording.beforeLast && beforeFrame == Now() &&
                       SameInput(frame, recording.last.frame);
    recording.beforeLast = beforeFrame;
    if (!still && !recording.full) RecordFrame(frame);
    if (!InGameState(gameState)) SaveRecording();
  }
  if (gameState == STATE_TITLE) replayPlaying = false;
}

void SaveRecordingAtQuit() {
  if (recording.on) SaveRecording();
}
