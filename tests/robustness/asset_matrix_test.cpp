// The real game (SDL backend, dummy video and audio) started over a copy of its assets
// with one file missing, cut short or replaced by noise, for every file the game
// loads. Each run plays a hundred frames into a level with scripted keys and quits
// with Escape; it must end cleanly, with exactly the loader's failure lines for that
// file in "Log.txt". Without "hit1.wav" the start-up stops, as the game requires.
//
// Each run is a child process: SDL is started once per process, and a crash, a hang or
// a sanitizer report then fails that case alone. The child's clock is virtual: its
// frames keep their length on the tick without waiting for it, and the tick wraps
// during the level. A smoke set of the cases (the Smoke suite) is the quick
// loop's; the rest run with every test.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/flow/frame.h"
#include "game/world/assets.h"
#include "media/media.h"
#include "shell/shell.h"
#include "tests/robustness/scripted_shell.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFramesToPlay = 100;
constexpr unsigned kLongestRunSeconds = 60;  // then the child is taken for hung
// The virtual tick reaches 2^32 during this frame's wait: every frame lasts exactly the
// floor, as the clock moves only when the frame wait sleeps.
constexpr long kFrameOfTheWrap = kFramesToPlay / 2;
constexpr uint32_t kTicksIntoTheWait = kFrameFloorMs / 2;
constexpr uint32_t kStartTick =
    0u - static_cast<uint32_t>(kFrameOfTheWrap * kFrameFloorMs + kTicksIntoTheWait);
constexpr size_t kLargestNoise = 64 * 1024;
constexpr int kFrameCountExitCode = 97;  // the child played another number of frames
constexpr const char* kRequiredSound = "hit1.wav";

enum class Kind { Surface, Texture, Sound };
// Fifo: a FIFO no one writes in the file's place, which once held the start-up for ever.
enum class Damage { None, Missing, Truncated, Noise, Fifo };

struct Case {
  Damage damage;
  std::string file;  // as the game names it, "\" between folders
  Kind kind;
  int loads;  // how many table entries load this file
};

std::string OnDisk(const std::string& gameName) {
  std::string path = gameName;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Every file of the three tables once, with how often it is loaded.
std::vector<Case> EveryFile() {
  std::vector<Case> files;
  auto add = [&files](const char* file, Kind kind) {
    for (Case& c : files) {
      if (c.file == file) {
        c.loads++;
        return;
      }
    }
    files.push_back({Damage::None, file, kind, 1});
  };
  for (const SurfaceAsset& a : kSurfaceAssets) add(a.file, Kind::Surface);
  for (const TextureAsset& a : kTextureAssets) add(a.file, Kind::Texture);
  for (const SoundAsset& a : kSoundAssets) add(a.file, Kind::Sound);
  return files;
}

// The intact game and each file with each damage.
std::vector<Case> AllCases() {
  std::vector<Case> cases = {{Damage::None, "", Kind::Surface, 0}};
  const std::vector<Case> files = EveryFile();
  for (Damage damage : {Damage::Missing, Damage::Truncated, Damage::Noise, Damage::Fifo}) {
    for (Case c : files) {
      c.damage = damage;
      cases.push_back(c);
    }
  }
  return cases;
}

// The smoke set: the intact game, the required sound missing, and the first picture,
// sheet and optional sound of the tables each cut short and as noise.
bool IsSmoke(const Case& c) {
  if (c.damage == Damage::None) return true;
  if (c.damage == Damage::Missing) return c.file == kRequiredSound;
  for (const Case& first : EveryFile()) {
    if (first.kind != c.kind || first.file == kRequiredSound) continue;
    return first.file == c.file;
  }
  return false;
}

std::vector<Case> Cases(bool smoke) {
  std::vector<Case> chosen;
  for (const Case& c : AllCases()) {
    if (IsSmoke(c) == smoke) chosen.push_back(c);
  }
  return chosen;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.file; }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  static const std::map<Damage, std::string> kNames = {{Damage::None, "intact"},
                                                       {Damage::Missing, "missing"},
                                                       {Damage::Truncated, "truncated"},
                                                       {Damage::Noise, "noise"},
                                                       {Damage::Fifo, "fifo"}};
  std::string name = kNames.at(info.param.damage);
  if (!info.param.file.empty()) name += "_" + info.param.file;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The lines the loader may write when this kind of file does not load.
std::vector<std::string> FailureLines(const Case& c) {
  switch (c.kind) {
    case Kind::Surface:
      return {"D3DXGetImageInfoFromFile Failed on file " + c.file,
              "CreateOffscreenPlainSurface failed",
              "D3DXLoadSurfaceFromFile failed on file " + c.file};
    case Kind::Texture:
      return {"D3DXGetImageInfoFromFile failed on file " + c.file,
              "CreateTextureFromFileEx failed on file " + c.file};
    case Kind::Sound:
      return {"LoadSound() Create failed on file " + c.file};
  }
  return {};
}

// Whether the damaged file must be refused. A sound cut short still loads: a data
// chunk longer than the file runs to its end, as players' copies of WAVs need.
bool Refused(const Case& c) {
  return c.damage != Damage::None && !(c.damage == Damage::Truncated && c.kind == Kind::Sound);
}

// Returns to the title's first entry, into level 1, plays, and quits on the last frame:
// Escape pauses play, leaves the paused game for the title, and quits there.
void PlayAHundredFrames(long frame, scripted::Keys& keys) {
  switch (frame) {
    case 2:  // title: new game
    case 4:  // game intro
    case 6:  // level 1 intro
      keys.set(DIK_RETURN);
      return;
    case kFramesToPlay - 5:
    case kFramesToPlay - 3:
    case kFramesToPlay - 1:
      keys.set(DIK_ESCAPE);
      return;
    default:
      break;
  }
  if (frame > 8) {
    keys.set(frame % 40 < 25 ? DIK_RIGHT : DIK_LEFT);
    if (frame % 4 == 0) keys.set(DIK_F);
    if (frame % 30 == 0) keys.set(DIK_B);
  }
}

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The game's face beside the assets, as the staged game has it: a missing one would be
// refused with a line of its own.
void LinkFont(const fs::path& folder) {
  fs::create_directories(folder / "fonts");
  fs::create_symlink(PINEFALL_FONT_FILE, folder / "fonts" / "LiberationSans-Bold.ttf");
}

class AssetMatrix : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "pinefall-matrix-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  // Every asset linked into the scratch folder, but the damaged one.
  void LayOutAssets(const Case& c) {
    const fs::path source = PINEFALL_ASSET_DIR;
    const fs::path damaged = OnDisk(c.file);
    LinkFont(scratch_);
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), source);
      fs::create_directories(scratch_ / relative.parent_path());
      if (c.damage == Damage::None || relative != damaged) {
        fs::create_symlink(entry.path(), scratch_ / relative);
      }
    }
    if (c.damage == Damage::None || c.damage == Damage::Missing) return;
    if (c.damage == Damage::Fifo) {
      ASSERT_EQ(mkfifo((scratch_ / damaged).c_str(), 0600), 0) << damaged;
      return;
    }
    ASSERT_TRUE(fs::exists(source / damaged)) << damaged;
    std::ifstream in(source / damaged, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.damage == Damage::Truncated) {
      bytes.resize(bytes.size() / 2);
    } else {
      std::mt19937 noise(static_cast<unsigned>(bytes.size()));
      bytes.resize(std::min(bytes.size(), kLargestNoise));
      for (char& b : bytes) b = static_cast<char>(noise());
    }
    std::ofstream(scratch_ / damaged, std::ios::binary) << bytes;
  }

  // Runs the program in the scratch folder; the child's wait status, or -1 on a hang.
  // With `terminal`, what the child writes to fd 2 goes to that file in the folder.
  int RunGame(const char* terminal = nullptr) {
    const pid_t child = fork();
    if (child == 0) {
      alarm(kLongestRunSeconds);  // its default action ends the child
      if (chdir(scratch_.c_str()) != 0) _exit(2);
      if (terminal) {
        const int fd = open(terminal, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || dup2(fd, 2) != 2) _exit(2);
        close(fd);
      }
      setenv("SDL_VIDEODRIVER", "dummy", 1);  // no screen and no sound card here
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      scripted::SetScript(PlayAHundredFrames);
      scripted::UseVirtualClock(kStartTick);
      const int code = Pinefall_Main();
      const long frames = scripted::FramesRun();
      std::ofstream("frames.txt") << frames << " " << GetTickCount() << "\n";
      std::exit(code);  // through exit, so LeakSanitizer looks at the end
    }
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited == -1 && errno == EINTR);
    if (waited != child) return -1;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return -1;
    return status;
  }

  long FramesPlayed() {
    std::ifstream in(scratch_ / "frames.txt");
    long frames = -1;
    in >> frames;
    return frames;
  }

  // The tick when the program returned: on the virtual clock only the frame waits move
  // it, each by exactly the floor.
  uint32_t LastTick() {
    std::ifstream in(scratch_ / "frames.txt");
    long frames = -1;
    uint32_t tick = 0;
    in >> frames >> tick;
    return tick;
  }

  fs::path scratch_;
};

TEST_P(AssetMatrix, StartsPlaysAndQuitsWithTheLoadersLine) {
  const Case& c = GetParam();
  LayOutAssets(c);
  if (HasFatalFailure()) return;

  const int status = RunGame("terminal.txt");
  ASSERT_NE(status, -1) << "the game hung";
  ASSERT_TRUE(WIFEXITED(status)) << "the game died of signal " << WTERMSIG(status);
  const std::vector<std::string> log = ReadLines(scratch_ / "Log.txt");
  const bool startFails = Refused(c) && c.file == kRequiredSound;
  ASSERT_EQ(WEXITSTATUS(status), startFails ? 1 : 0) << Joined(log);

  // The player reads why on the terminal, once per load, and nothing of the others.
  const std::vector<std::string> terminal = ReadLines(scratch_ / "terminal.txt");
  const std::string refusal = "Pinefall: " + OnDisk(c.file) + " refused: ";
  long saidWhy = 0;
  for (const std::string& line : terminal) {
    if (line.find(" refused: ") == std::string::npos) continue;
    EXPECT_EQ(line.rfind(refusal, 0), 0u) << "another file refused: " << line;
    EXPECT_GT(line.size(), refusal.size()) << "no reason given";
    ++saidWhy;
    std::cout << "terminal said: " << line << "\n";
  }
  EXPECT_EQ(saidWhy, Refused(c) ? c.loads : 0) << Joined(terminal);

  // Exactly the loader's failure lines for the damaged file, one per load, and none
  // for anything else.
  std::vector<std::string> failures;
  for (const std::string& line : log) {
    if (line.find("ailed") != std::string::npos) failures.push_back(line);
  }
  const std::vector<std::string> allowed = FailureLines(c);
  EXPECT_EQ(failures.size(), static_cast<size_t>(Refused(c) ? c.loads : 0)) << Joined(log);
  if (c.damage != Damage::None && !Refused(c)) {
    EXPECT_EQ(std::count(log.begin(), log.end(), "LoadSound() on file " + c.file + " Successful"),
              c.loads);
  }
  for (const std::string& line : failures) {
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), line), allowed.end())
        << "not the loader's line: " << line;
  }
  for (const std::string& line : failures) std::cout << "loader said: " << line << "\n";

  if (startFails) {
    // Every sound is still attempted before the start-up gives up.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Error running Game_Init");
    EXPECT_EQ(std::count(log.begin(), log.end(), "LoadSound() Create failed on file hit1.wav"), 1);
    EXPECT_EQ(log[log.size() - 2], std::string("LoadSound() on file ") +
                                       kSoundAssets[kSoundAssetCount - 1].file + " Successful");
    EXPECT_EQ(FramesPlayed(), 0);
    EXPECT_EQ(LastTick(), kStartTick);
    return;
  }
  EXPECT_EQ(FramesPlayed(), kFramesToPlay);
  EXPECT_EQ(LastTick(), kStartTick + static_cast<uint32_t>(kFramesToPlay * kFrameFloorMs))
      << "the frames did not play on the virtual clock, past its wrap";
  EXPECT_NE(std::find(log.begin(), log.end(), "Game Specific Objects Initialized"), log.end());
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "");
  EXPECT_EQ(log.back(), "Game shut down!");
}

// Every picture at the largest size allowed (2048x2048) and every sound at the longest
// (just under three minutes, from a 179 KB file of 8-bit mono at 1 kHz): each file
// passes its own limits, but together they would decode to about 600 MB. The budget
// refuses the files that would go over it, each with its loader's line in the log and
// the reason on the terminal; the start-up ends, and quickly. (Its peak memory is
// measured by `make bench`.)
TEST_F(AssetMatrix, EveryFileAtItsLargestStaysInTheBudget) {
  const fs::path source = PINEFALL_ASSET_DIR;
  constexpr int kSide = 2048;
  constexpr int kClipSeconds = 179;
  constexpr int kRate = 1000;
  SDL_Surface* picture =
      SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(picture, nullptr);
  SDL_FillRect(picture, nullptr, SDL_MapRGBA(picture->format, 40, 90, 160, 255));
  std::string wav = "RIFF....WAVEfmt ";
  auto put32 = [&wav](uint32_t v) {
    for (int i = 0; i < 4; ++i) wav += static_cast<char>(v >> (8 * i));
  };
  auto put16 = [&wav](uint16_t v) {
    wav += static_cast<char>(v);
    wav += static_cast<char>(v >> 8);
  };
  put32(16), put16(1), put16(1), put32(kRate), put32(kRate), put16(1), put16(8);
  wav += "data";
  put32(kClipSeconds * kRate);
  wav.append(static_cast<size_t>(kClipSeconds) * kRate, '\x80');
  const uint32_t riff = static_cast<uint32_t>(wav.size() - 8);
  for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<char>(riff >> (8 * i));
  for (const auto& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), source);
    const fs::path into = scratch_ / relative;
    fs::create_directories(into.parent_path());
    const std::string ending = relative.extension().string();
    if (ending == ".png") {
      ASSERT_EQ(IMG_SavePNG(picture, into.c_str()), 0);
    } else if (ending == ".jpg") {
      ASSERT_EQ(IMG_SaveJPG(picture, into.c_str(), 90), 0);
    } else if (ending == ".wav") {
      std::ofstream(into, std::ios::binary) << wav;
    } else {
      fs::create_symlink(entry.path(), into);
    }
  }
  SDL_FreeSurface(picture);
  LinkFont(scratch_);

  const int status = RunGame("terminal.txt");
  ASSERT_NE(status, -1) << "the game hung";
  ASSERT_TRUE(WIFEXITED(status)) << "the game died of signal " << WTERMSIG(status);
  const std::vector<std::string> log = ReadLines(scratch_ / "Log.txt");
  const std::vector<std::string> terminal = ReadLines(scratch_ / "terminal.txt");
  size_t refusedLines = 0;
  for (const std::string& line : log) {
    if (line.rfind("D3DXGetImageInfoFromFile ", 0) == 0 ||
        line.rfind("LoadSound() Create failed on file ", 0) == 0) {
      ++refusedLines;
    }
  }
  size_t overBudget = 0;
  for (const std::string& line : terminal) {
    if (line.find("budget") != std::string::npos) ++overBudget;
  }
  EXPECT_GT(refusedLines, 0u) << Joined(log);
  EXPECT_GT(overBudget, 0u) << Joined(terminal);
  rusage children{};
  getrusage(RUSAGE_CHILDREN, &children);
  std::cout << refusedLines
            << " files refused; the children's largest peak so far: " << children.ru_maxrss / 1024
            << " MB\n";
}

INSTANTIATE_TEST_SUITE_P(Smoke, AssetMatrix, ::testing::ValuesIn(Cases(true)), CaseName);
INSTANTIATE_TEST_SUITE_P(EveryAsset, AssetMatrix, ::testing::ValuesIn(Cases(false)), CaseName);

// The smoke set holds what it says, each once: the intact game, the required sound
// missing, and one picture, one sheet and one optional sound each cut short, as noise
// and as a FIFO.
TEST(AssetMatrixCases, SmokeSetIsOneOfEachDamageAndKind) {
  std::map<std::pair<Damage, Kind>, int> seen;
  for (const Case& c : Cases(true)) {
    seen[{c.damage, c.kind}]++;
    EXPECT_EQ(c.file == kRequiredSound, c.damage == Damage::Missing) << c.file;
  }
  const std::map<std::pair<Damage, Kind>, int> expected = {
      {{Damage::None, Kind::Surface}, 1},      {{Damage::Missing, Kind::Sound}, 1},
      {{Damage::Truncated, Kind::Surface}, 1}, {{Damage::Truncated, Kind::Texture}, 1},
      {{Damage::Truncated, Kind::Sound}, 1},   {{Damage::Noise, Kind::Surface}, 1},
      {{Damage::Noise, Kind::Texture}, 1},     {{Damage::Noise, Kind::Sound}, 1},
      {{Damage::Fifo, Kind::Surface}, 1},      {{Damage::Fifo, Kind::Texture}, 1},
      {{Damage::Fifo, Kind::Sound}, 1},
  };
  EXPECT_EQ(seen, expected);
}

}  // namespace
