// The real game (SDL backend, dummy video and audio) started over a copy of its assets
// with one file missing, cut short or replaced by noise, for every file the game
// loads. Each run plays a hundred frames into a level with scripted keys and quits
// with Escape; it must end cleanly, with exactly the loader's failure lines for that
// file in "Log.txt". Without "hit1.wav" the start-up stops, as the game requires.
//
// Each run is a child process: SDL is started once per process, and a crash, a hang or
// a sanitizer report then fails that case alone.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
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
#include <thread>
#include <vector>

#include "game/world/assets.h"
#include "shell/shell.h"
#include "tests/robustness/scripted_shell.h"

namespace fs = std::filesystem;

namespace {

constexpr long kFramesToPlay = 100;
constexpr auto kLongestRun = std::chrono::seconds(60);
constexpr size_t kLargestNoise = 64 * 1024;
constexpr int kFrameCountExitCode = 97;  // the child played another number of frames
constexpr const char* kRequiredSound = "hit1.wav";

enum class Kind { Surface, Texture, Sound };
enum class Damage { None, Missing, Truncated, Noise };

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
std::vector<Case> AllCases() {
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

  std::vector<Case> cases = {{Damage::None, "", Kind::Surface, 0}};
  for (Damage damage : {Damage::Missing, Damage::Truncated, Damage::Noise}) {
    for (Case c : files) {
      c.damage = damage;
      cases.push_back(c);
    }
  }
  return cases;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.file; }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  static const std::map<Damage, std::string> kNames = {{Damage::None, "intact"},
                                                       {Damage::Missing, "missing"},
                                                       {Damage::Truncated, "truncated"},
                                                       {Damage::Noise, "noise"}};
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

// Returns to the title's first entry, into level 1, plays, and quits on the last frame.
void PlayAHundredFrames(long frame, scripted::Keys& keys) {
  switch (frame) {
    case 2:  // title: new game
    case 4:  // game intro
    case 6:  // level 1 intro
      keys.set(DIK_RETURN);
      return;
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
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
      if (!entry.is_regular_file()) continue;
      const fs::path relative = fs::relative(entry.path(), source);
      fs::create_directories(scratch_ / relative.parent_path());
      if (c.damage == Damage::None || relative != damaged) {
        fs::create_symlink(entry.path(), scratch_ / relative);
      }
    }
    if (c.damage == Damage::None || c.damage == Damage::Missing) return;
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
  int RunGame() {
    const pid_t child = fork();
    if (child == 0) {
      if (chdir(scratch_.c_str()) != 0) _exit(2);
      setenv("SDL_VIDEODRIVER", "dummy", 1);  // no screen and no sound card here
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      scripted::SetScript(PlayAHundredFrames);
      const int code = Pinefall_Main();
      const long frames = scripted::FramesRun();
      std::ofstream("frames.txt") << frames << "\n";
      std::exit(code);  // through exit, so LeakSanitizer looks at the end
    }
    const auto deadline = std::chrono::steady_clock::now() + kLongestRun;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
  }

  long FramesPlayed() {
    std::ifstream in(scratch_ / "frames.txt");
    long frames = -1;
    in >> frames;
    return frames;
  }

  fs::path scratch_;
};

TEST_P(AssetMatrix, StartsPlaysAndQuitsWithTheLoadersLine) {
  const Case& c = GetParam();
  LayOutAssets(c);
  if (HasFatalFailure()) return;

  const int status = RunGame();
  ASSERT_NE(status, -1) << "the game hung";
  ASSERT_TRUE(WIFEXITED(status)) << "the game died of signal " << WTERMSIG(status);
  const std::vector<std::string> log = ReadLines(scratch_ / "Log.txt");
  ASSERT_EQ(WEXITSTATUS(status), 0) << Joined(log);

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

  if (Refused(c) && c.file == kRequiredSound) {
    // Every sound is still attempted before the start-up gives up.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Error running Game_Init");
    EXPECT_EQ(std::count(log.begin(), log.end(), "LoadSound() Create failed on file hit1.wav"), 1);
    EXPECT_EQ(log[log.size() - 2],
              "LoadSound() on file newsounds\\winningbackground.wav Successful");
    EXPECT_EQ(FramesPlayed(), 0);
    return;
  }
  EXPECT_EQ(FramesPlayed(), kFramesToPlay);
  EXPECT_NE(std::find(log.begin(), log.end(), "Game Specific Objects Initialized"), log.end());
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "");
  EXPECT_EQ(log.back(), "Game shut down!");
}

INSTANTIATE_TEST_SUITE_P(EveryAsset, AssetMatrix, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
