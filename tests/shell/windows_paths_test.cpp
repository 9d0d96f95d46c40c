// The Windows player's folders under a profile whose name the ANSI code page may not
// spell (run under Wine): XDG values that are Unix paths are passed over with one line,
// Windows ones are taken whatever their letters, and the settings, the scores and a
// replay are written and read back there.
#include "shell/windows_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "game/flow/replay_start.h"
#include "game/world/world.h"
#include "media/files/regular_file.h"
#include "media/files/utf16.h"
#include "shell/replay_session.h"
#include "shell/scores.h"
#include "shell/settings.h"
#include "shell/user_files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const kVariables[] = {"APPDATA", "LOCALAPPDATA", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                  "XDG_STATE_HOME"};

void Set(const char* name, const std::string& utf8) {
  ASSERT_EQ(_wputenv_s(files::Utf16Of(name).c_str(), files::Utf16Of(utf8).c_str()), 0);
}

class WindowsPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kVariables) saved_[name] = WindowsEnvironment(name);
    const fs::path temporary = fs::temp_directory_path();
    scratch_ = MakeScratchFolder(files::Utf8Of(temporary.wstring()) + "\\pinefall-paths-");
    ASSERT_FALSE(scratch_.empty());
    // A profile folder as Windows makes one for the user "Jürgen Ødegård".
    profile_ = files::Utf8Of(scratch_.wstring()) + "\\J\u00fcrgen \u00d8deg\u00e5rd";
    Set("APPDATA", profile_ + "\\AppData\\Roaming");
    Set("LOCALAPPDATA", profile_ + "\\AppData\\Local");
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) Set(name, "");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) Set(name.c_str(), value);
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  std::map<std::string, std::string> saved_;
  fs::path scratch_;
  std::string profile_;
};

TEST(WindowsFolder, DrivesAndSharesAreFoldersAndUnixPathsAreNot) {
  const struct {
    const char* path;
    bool folder;
  } cases[] = {
      {"C:\\Users\\J\u00fcrgen", true},
      {"d:/games", true},
      {"\\\\server\\share", true},
      {"/home/jurgen/.config", false},
      {"~/.config", false},
      {"config", false},
      {"C:", false},
      {"C:config", false},
      {"\\\\", false},
      {"", false},
      {"\\Users\\jurgen", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWindowsFolder(c.path), c.folder) << c.path;
}

TEST_F(WindowsPathsTest, ANonAsciiProfileKeepsSettingsScoresAndReplays) {
  const std::string roaming = profile_ + "\\AppData\\Roaming\\Pinefall";
  ASSERT_EQ(SettingsPath(), roaming + "\\settings");
  ASSERT_EQ(ScoresPath(), roaming + "\\scores");
  ASSERT_EQ(ReplayFolder(), profile_ + "\\AppData\\Local\\Pinefall\\replays");

  Settings chosen;
  chosen.muted = true;
  chosen.musicVolume = 35;
  std::string why;
  ASSERT_TRUE(WriteSettings(SettingsPath(), chosen, &why)) << why;
  Settings read;
  ASSERT_TRUE(ReadSettings(SettingsPath(), &read, &why)) << why;
  EXPECT_TRUE(read.muted);
  EXPECT_EQ(read.musicVolume, 35);
  EXPECT_TRUE(fs::is_regular_file(files::NativePath(roaming + "\\settings")));

  // A replay written where the game keeps them is listed and played back from there.
  Replay replay;
  replay.rules = RulesFingerprint();
  replay.seed = 1234;
  replay.start.state = STATE_GAME_INTRO;  // a new game, as a recording starts
  replay.start.level = 1;
  replay.start.retryLevel = 1;
  for (uint32_t tick : {0u, 16u, 33u}) {
    FrameInput frame{};
    frame.tick = tick;
    replay.frames.Append(frame);
  }
  const std::string path = PathInFolder(ReplayFolder(), "game-20261218-101500-001.replay");
  ASSERT_TRUE(WriteUserFile(path, FormatReplay(replay), &why)) << why;
  EXPECT_EQ(FilesIn(ReplayFolder()), std::vector<std::string>{"game-20261218-101500-001.replay"});
  Replay loaded;
  ASSERT_TRUE(LoadReplay(path, &loaded));
  EXPECT_EQ(loaded.seed, 1234u);
  EXPECT_EQ(loaded.frames.size(), 3u);
  EXPECT_TRUE(RemoveUserFile(path));
}

// Wine passes the Unix XDG variables on: each is passed over with one line saying why,
// once, and the Windows folders are used.
TEST_F(WindowsPathsTest, UnixXdgValuesAreIgnoredWithOneLineEach) {
  Set("XDG_CONFIG_HOME", "/home/j\u00fcrgen/.config");
  Set("XDG_DATA_HOME", "relative/data");
  testing::internal::CaptureStderr();
  const std::string settings = SettingsPath();
  const std::string scores = ScoresPath();
  SettingsPath();  // asked again: said once
  const std::string said = testing::internal::GetCapturedStderr();
  const std::string roaming = profile_ + "\\AppData\\Roaming\\Pinefall";
  EXPECT_EQ(settings, roaming + "\\settings");
  EXPECT_EQ(scores, roaming + "\\scores");
  EXPECT_EQ(said, "Pinefall: XDG_CONFIG_HOME is a Unix path, so it is ignored; using " + roaming +
                      " instead\n"
                      "Pinefall: XDG_DATA_HOME is not an absolute Windows path, so it is ignored; "
                      "using " +
                      roaming + " instead\n");
}

// An XDG value that names a Windows folder is the player's choice, whatever its letters.
TEST_F(WindowsPathsTest, AWindowsXdgFolderIsTakenWithItsOwnLetters) {
  const std::string config = profile_ + "\\\u8a2d\u5b9a";  // "settings" in Japanese
  Set("XDG_CONFIG_HOME", config);
  ASSERT_EQ(SettingsPath(), config + "\\pinefall\\settings");
  std::string why;
  ASSERT_TRUE(WriteSettings(SettingsPath(), Settings{}, &why)) << why;
  std::string text;
  ASSERT_TRUE(files::ReadRegularFile(SettingsPath(), files::ReadOptions{4096}, &text, &why)) << why;
  EXPECT_EQ(text.compare(0, 13, "fullscreen=1\n"), 0) << text;
}

}  // namespace
