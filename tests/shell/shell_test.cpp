// The program from start to exit on the fake machine: the order of start-up, what a
// failing service leaves in "Log.txt", a teardown that runs once, and the exit status
// launchers read: 0 after a quit, 1 after a failed start-up.
#include "shell/shell.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "media/fake/fake_media.h"
#include "shell/settings.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/world_reset.h"

namespace {

namespace fs = std::filesystem;

constexpr int kQuitStatus = 0;         // the launcher's contract, spelled out
constexpr int kFailedStartStatus = 1;  //

const std::vector<std::string> kStartLines = {
    "Log file created successfully!",
    "",
    "Using Hardware Vertex Processing",
    "Sprite Handler Created",
    "Direct3D objects initialized",
    "DirectSound Initialized",
    "DirectInput Initialized",
    "Mouse Initialized",
    "Keyboard Initialized",
};

const std::vector<std::string> kTeardownLines = {
    "Direct3D Device Released",
    "Direct3D Object Released",
    "Sprite Handler Released",
    "Keyboard objects released",
    "Mouse Object Released",
    "DirectInput Object Released",
    "Surfaces Released",
    "Textures Released",
    "Fonts Released",
    "Sounds Deleted",
    "",
    "Game shut down!",
};

// The start-up failure notices shown (a message box on Windows), in order.
std::vector<std::string> notices;
void RecordNotice(const std::string& text) { notices.push_back(text); }

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notices.clear();
    SetStartupFailureNotice(RecordNotice);
    ResetWorldToProgramStart();
    previous_ = fs::current_path();
    // A fresh folder of its own: a parameterised test's name holds a "/".
    folder_ = MakeScratchFolder(::testing::TempDir() + "pinefall-shell-");
    ASSERT_FALSE(folder_.empty());
    fs::current_path(folder_);
#ifndef _WIN32
    // The player's settings go to a folder of the test's own, never the real one.
    setenv("XDG_CONFIG_HOME", (folder_ / "config").string().c_str(), 1);
#endif
  }
  void TearDown() override {
    SetStartupFailureNotice(nullptr);
    fs::current_path(previous_);
    fs::remove_all(folder_);
    ResetWorldToProgramStart();
  }

  static std::vector<std::string> LogLines() {
    std::ifstream in("Log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  static std::vector<std::string> Head(const std::vector<std::string>& lines, size_t n) {
    return {lines.begin(), lines.begin() + std::min(n, lines.size())};
  }
  static std::vector<std::string> Tail(const std::vector<std::string>& lines, size_t n) {
    return {lines.end() - std::min(n, lines.size()), lines.end()};
  }

  fs::path previous_;
  fs::path folder_;
};

TEST_F(ShellTest, EscapeOnTheTitleStartsEverythingInOrderAndTearsDownInOrder) {
  fake::SetKey(DIK_ESCAPE, true);
  EXPECT_EQ(Pinefall_Main(), kQuitStatus);

  const auto lines = LogLines();
  EXPECT_EQ(Head(lines, kStartLines.size()), kStartLines);
  EXPECT_EQ(Tail(lines, kTeardownLines.size()), kTeardownLines);
  // Between them: one load line per picture, sheet and sound, then the world is ready.
  const size_t worldReady = lines.size() - kTeardownLines.size() - 1;
  EXPECT_EQ(lines[worldReady], "Game Specific Objects Initialized");
  EXPECT_EQ(lines[kStartLines.size()], "LoadSurface() from springbackground.png successful");
  EXPECT_EQ(lines[worldReady - 1], "LoadSound() on file newsounds\\resume.wav Successful");
  EXPECT_EQ(fake::DestroyRequests(), 1);
  EXPECT_EQ(fake::LiveObjects(), 0);
}

TEST_F(ShellTest, ClosingTheWindowRunsTheSameTeardown) {
  fake::PushMessage(Message::Destroy);
  EXPECT_EQ(Pinefall_Main(), kQuitStatus);
  EXPECT_EQ(Tail(LogLines(), kTeardownLines.size()), kTeardownLines);
  EXPECT_EQ(fake::LiveObjects(), 0);
}

TEST_F(ShellTest, ASecondQuitRequestReleasesNothingTwiceAndEndsTheGameOnce) {
  fake::PushMessage(Message::Destroy);
  fake::PushMessage(Message::Destroy);
  EXPECT_EQ(Pinefall_Main(), kQuitStatus);

  const auto lines = LogLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Game shut down!"), 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Keyboard objects released"), 1);
  for (const std::string& release : fake::Releases()) {
    EXPECT_NE(release.rfind("twice:", 0), 0u) << release;
  }
  EXPECT_EQ(fake::LiveObjects(), 0);
}

TEST_F(ShellTest, NoWindowMeansNoLogAndAFailedStart) {
  fake::FailStep("CreateWindow");
  EXPECT_EQ(Pinefall_Main(), kFailedStartStatus);
  EXPECT_FALSE(fs::exists("Log.txt"));
}

#ifndef _WIN32
// A second game in a folder where one plays leaves the first one's log alone: it once
// emptied it, and the two then wrote over each other.
TEST_F(ShellTest, ASecondGameInTheFolderStopsBeforeTouchingTheLog) {
  const std::string firstGamesLog = "Log file created successfully!\n\nthe first game's lines\n";
  std::ofstream("Log.txt") << firstGamesLog;
  const int first = open(".", O_RDONLY | O_DIRECTORY);  // the first game's lock
  ASSERT_EQ(flock(first, LOCK_EX | LOCK_NB), 0);
  fake::SetKey(DIK_ESCAPE, true);
  EXPECT_EQ(Pinefall_Main(), kFailedStartStatus);
  std::ifstream in("Log.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), firstGamesLog);
  EXPECT_EQ(fake::DestroyRequests(), 0) << "no frame may run";
  close(first);

  // Once the first has gone, a game starts there as ever.
  EXPECT_EQ(Pinefall_Main(), kQuitStatus);
  EXPECT_EQ(LogLines().front(), "Log file created successfully!");
}
#endif

TEST_F(ShellTest, LogIsReplacedAtEveryStart) {
  std::ofstream("Log.txt") << "an older run\nwith lines\n";
  fake::SetKey(DIK_ESCAPE, true);
  Pinefall_Main();
  EXPECT_EQ(LogLines().front(), "Log file created successfully!");
}

// A failing step writes its own line and the shell's, and nothing after them.
struct StartupFailure {
  const char* step;
  std::vector<std::string> lastLines;
};

class ShellStartupFailureTest : public ShellTest,
                                public ::testing::WithParamInterface<StartupFailure> {};

TEST_P(ShellStartupFailureTest, EndsAfterItsLinesWithAFailedStart) {
  fake::FailStep(GetParam().step);
  fake::SetKey(DIK_ESCAPE, true);
  EXPECT_EQ(Pinefall_Main(), kFailedStartStatus);
  const auto lines = LogLines();
  EXPECT_EQ(Tail(lines, GetParam().lastLines.size()), GetParam().lastLines);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Game Specific Objects Initialized"), 0);
  EXPECT_EQ(fake::DestroyRequests(), 0) << "no frame may run";
  // One notice, naming the failed step and the whole path of the log.
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(GetParam().lastLines.back()), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find((fs::current_path() / "Log.txt").u8string()), std::string::npos)
      << notices[0];
}

INSTANTIATE_TEST_SUITE_P(
    EachService, ShellStartupFailureTest,
    ::testing::Values(
        StartupFailure{"CreateDirect3D",
                       {"", "Error creating Direct3D object", "Error Initializing Direct3D"}},
        StartupFailure{"GetDeviceCaps",
                       {"Error getting device capabilities", "Error Initializing Direct3D"}},
        StartupFailure{"CreateDevice",
                       {"Using Hardware Vertex Processing", "Error creating Direct3D device",
                        "Error Initializing Direct3D"}},
        StartupFailure{"CreateSprite",
                       {"Error Creating sprite handler", "Error Initializing Direct3D"}},
        StartupFailure{"CreateDirectInput",
                       {"DirectInput8Create failed ", "Error Initializing DirectInput"}},
        StartupFailure{"CreateDevice:Mouse",
                       {"DirectInput CreateDevice Mouse failed", "Error Initializing DirectInput"}},
        StartupFailure{
            "CreateDevice:Keyboard",
            {"DirectInput CreateDevice Keyboard failed", "Error Initializing DirectInput"}},
        StartupFailure{"SetDataFormat:Mouse",
                       {"Init_mouse SetDataFormat failed", "Error Initializing Mouse"}},
        StartupFailure{"SetCooperativeLevel:Mouse",
                       {"Init_Mouse SetCooperativeLevel failed", "Error Initializing Mouse"}},
        StartupFailure{"Acquire:Mouse", {"Init_mouse Acquire failed", "Error Initializing Mouse"}},
        StartupFailure{"SetDataFormat:Keyboard",
                       {"Mouse Initialized", "Init_Keyboard SetDataFormat failed",
                        "Error Initializing Keyboard"}},
        StartupFailure{"SetCooperativeLevel:Keyboard",
                       {"Init_Keyboard SetCooperativeLevel failed", "Error Initializing Keyboard"}},
        StartupFailure{"Acquire:Keyboard",
                       {"Init_Keyboard Acquire failed", "Error Initializing Keyboard"}}),
    [](const auto& param) {
      std::string name = param.param.step;
      for (char& c : name)
        if (c == ':') c = '_';
      return name;
    });

// Without sound the game still starts, once, and plays: the failure's lines, the
// shell's, then the note that play goes on silently, and the usual rest.
TEST_F(ShellTest, NoSoundDevicePlaysOnSilently) {
  const struct {
    const char* step;
    const char* line;
  } failures[] = {{"SoundSystemInitialize", "DirectSound Initialize failed"},
                  {"SetPrimaryBufferFormat", "SetPrimaryBufferFormat Failed"}};
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.step);
    ResetWorldToProgramStart();
    fake::FailStep(failure.step);
    fake::SetKey(DIK_ESCAPE, true);
    EXPECT_EQ(Pinefall_Main(), 0);
    const auto lines = LogLines();
    const auto at = std::find(lines.begin(), lines.end(), failure.line);
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, 4);
    EXPECT_EQ(*(at + 1), "Error Initializing DirectSound");
    EXPECT_EQ(*(at + 2), "Playing without sound");
    EXPECT_EQ(*(at + 3), "DirectInput Initialized");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Game Specific Objects Initialized"), 1);
    EXPECT_EQ(Tail(lines, kTeardownLines.size()), kTeardownLines);
    EXPECT_EQ(fake::DestroyRequests(), 1) << "the title ran and took the quit key";
    EXPECT_EQ(fake::LiveObjects(), 0);
  }
}

#ifndef _WIN32
// A first run says nothing on the terminal (no settings file yet is no fault), and
// leaves the settings file with the defaults at the quit.
TEST_F(ShellTest, AFirstRunIsSilentAndLeavesTheSettingsFile) {
  testing::internal::CaptureStderr();
  fake::SetKey(DIK_ESCAPE, true);
  EXPECT_EQ(Pinefall_Main(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  Settings saved;
  std::string why;
  EXPECT_TRUE(ReadSettings((folder_ / "config" / "pinefall" / "settings").string(), &saved, &why))
      << why;
}

// A player's quiet music stays quiet: the remembered volumes are set once the sound
// has started, before the first note of the title.
TEST_F(ShellTest, TheRememberedVolumesHoldFromTheFirstNote) {
  fs::create_directories(folder_ / "config" / "pinefall");
  std::ofstream(folder_ / "config" / "pinefall" / "settings")
      << "fullscreen=1\nmuted=0\nmusic=20\neffects=60\n";
  fake::SetKey(DIK_ESCAPE, true);
  EXPECT_EQ(Pinefall_Main(), 0);
  EXPECT_EQ(fake::SoundVolumes().music, 20);
  EXPECT_EQ(fake::SoundVolumes().effects, 60);
}

// Without a sound device the game plays on, and the terminal says so, not only the log.
TEST_F(ShellTest, PlayingWithoutSoundIsSaidOnTheTerminal) {
  fake::FailStep("SoundSystemInitialize");
  testing::internal::CaptureStderr();
  fake::SetKey(DIK_ESCAPE, true);
  EXPECT_EQ(Pinefall_Main(), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Pinefall: Playing without sound\n");
}
#endif

// A windowed program has no terminal: every start-up that fails shows one notice with
// what the player was told and where the log is, or that there is none; a start-up that
// succeeds shows none.
TEST_F(ShellTest, EachFailedStartUpShowsOneNoticeWithItsCause) {
  const std::string noLog = "No log was written this run.";
  const std::string log = "The log is " + (fs::current_path() / "Log.txt").u8string();
  struct Case {
    const char* name;
    void (*arrange)();
    std::vector<std::string> arguments;
    int status;
    std::vector<std::string> says;  // empty: no notice at all
  };
  const Case cases[] = {
      {"a quit", [] { fake::SetKey(DIK_ESCAPE, true); }, {}, kQuitStatus, {}},
      {"a missing file",
       [] { fake::MissingFile("hit1.wav"); },
       {},
       kFailedStartStatus,
       {"Error running Game_Init", log}},
      {"no window", [] { fake::FailStep("CreateWindow"); }, {}, kFailedStartStatus, {noLog}},
      {"an unknown option",
       [] {},
       {"--sideways"},
       2,
       {"unknown option --sideways; usage: pinefall", noLog}},
      {"a missing replay",
       [] {},
       {"--replay", "no such.replay"},
       2,
       {"replay no such.replay cannot be played", noLog}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetWorldToProgramStart();
    notices.clear();
    c.arrange();
    std::vector<std::string> arguments = {"pinefall"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(&argument[0]);
    EXPECT_EQ(Pinefall_Main(static_cast<int>(argv.size()), argv.data()), c.status);
    if (c.says.empty()) {
      EXPECT_TRUE(notices.empty());
      continue;
    }
    ASSERT_EQ(notices.size(), 1u);
    for (const std::string& part : c.says) {
      EXPECT_NE(notices[0].find(part), std::string::npos) << part << " in:\n" << notices[0];
    }
  }
}

TEST_F(ShellTest, SoftwareRendererIsNamedInTheLog) {
  fake::SetHardwareVertexProcessing(false);
  fake::SetKey(DIK_ESCAPE, true);
  Pinefall_Main();
  EXPECT_EQ(LogLines()[2], "Using Software Vertex Processing");
}

TEST_F(ShellTest, MissingHitSoundEndsStartUpAfterEverySoundWasTried) {
  fake::MissingFile("hit1.wav");
  fake::SetKey(DIK_ESCAPE, true);
  EXPECT_EQ(Pinefall_Main(), kFailedStartStatus);
  const auto lines = LogLines();
  EXPECT_EQ(lines.back(), "Error running Game_Init");
  EXPECT_EQ(lines[lines.size() - 2], "LoadSound() on file newsounds\\resume.wav Successful");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "LoadSound() Create failed on file hit1.wav"),
            lines.end());
}

}  // namespace
