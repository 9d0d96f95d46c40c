// The remembered choices: what is written reads back the same, the file is replaced
// whole, and a file that is missing, damaged or unreadable is refused without harm.
#include "shell/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A path in this run's own scratch folder (under the build tree's test scratch).
std::string ScratchPath(const std::string& name) {
  static const fs::path folder = MakeScratchFolder(::testing::TempDir() + "pinefall-settings-");
  return (folder / name).string();
}

std::string WriteBytes(const std::string& name, const std::string& bytes) {
  const std::string path = ScratchPath(name);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The switches and the difficulty as given, the options at their defaults.
Settings Switches(bool fullscreen, bool muted, const char* difficulty) {
  Settings settings;
  settings.fullscreen = fullscreen;
  settings.muted = muted;
  settings.difficulty = difficulty;
  return settings;
}

// Every combination of the choices, as the player can leave them.
std::vector<Settings> AllChoices() {
  std::vector<Settings> all;
  for (bool fullscreen : {false, true}) {
    for (bool muted : {false, true}) all.push_back(Switches(fullscreen, muted, ""));
  }
  return all;
}

TEST(Settings, WhatIsWrittenReadsBackAndReplacesTheOldFileWhole) {
  const std::string path = ScratchPath("roundtrip/deeper/pinefall/settings");
  for (const Settings& choices : AllChoices()) {
    std::string why;
    ASSERT_TRUE(WriteSettings(path, choices, &why)) << why;
    Settings read = Switches(!choices.fullscreen, !choices.muted, "normal");
    ASSERT_TRUE(ReadSettings(path, &read, &why)) << why;
    EXPECT_EQ(read.fullscreen, choices.fullscreen);
    EXPECT_EQ(read.muted, choices.muted);
  }
  // Only the file itself is left in its folder: no temporary beside it.
  int entries = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    EXPECT_EQ(entry.path().filename(), "settings");
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

// The options screen's choices read back as written, next to the switches.
TEST(Settings, TheOptionsReadBackAsWritten) {
  const std::string path = ScratchPath("options/settings");
  Settings chosen;
  chosen.fullscreen = false;
  chosen.difficulty = "relaxed";
  chosen.musicVolume = 30;
  chosen.effectsVolume = 0;
  chosen.voicesVolume = 60;
  chosen.frameRateShown = false;
  chosen.prompts = "playstation";
  std::string why;
  ASSERT_TRUE(WriteSettings(path, chosen, &why)) << why;
  Settings read;
  ASSERT_TRUE(ReadSettings(path, &read, &why)) << why;
  EXPECT_FALSE(read.fullscreen);
  EXPECT_EQ(read.difficulty, "relaxed");
  EXPECT_EQ(read.musicVolume, 30);
  EXPECT_EQ(read.effectsVolume, 0);
  EXPECT_EQ(read.voicesVolume, 60);
  EXPECT_FALSE(read.frameRateShown);
  EXPECT_EQ(read.prompts, "playstation");
}

// A file from before the options (or before the difficulty) reads, and each missing
// line takes its default: full volumes, the frame rate hidden, prompts automatic.
TEST(Settings, AnOlderFileReadsWithTheNewChoicesAtTheirDefaults) {
  const char* const kOldFiles[] = {
      "fullscreen=0\nmuted=1\n", "fullscreen=0\nmuted=1\ndifficulty=classic\n",
      "muted=1\nmusic=40\nfullscreen=0\n",  // any order, any subset of the new lines
      "fullscreen=0\nmuted=1\nfps=1\nmusic=40\neffects=100\nprompts=xbox\n",  // before the voices
  };
  for (const char* bytes : kOldFiles) {
    SCOPED_TRACE(bytes);
    const std::string path = WriteBytes("old", bytes);
    Settings read;
    read.musicVolume = read.effectsVolume = read.voicesVolume = 7;  // the caller's is not kept
    read.frameRateShown = true;
    read.prompts = "xbox";
    std::string why;
    ASSERT_TRUE(ReadSettings(path, &read, &why)) << why;
    EXPECT_FALSE(read.fullscreen);
    EXPECT_TRUE(read.muted);
    EXPECT_EQ(read.musicVolume,
              std::string(bytes).find("music=40") != std::string::npos ? 40 : 100);
    EXPECT_EQ(read.effectsVolume, 100);
    EXPECT_EQ(read.voicesVolume, 100);
    EXPECT_EQ(read.frameRateShown, std::string(bytes).find("fps=1") != std::string::npos);
    EXPECT_EQ(read.prompts,
              std::string(bytes).find("prompts=xbox") != std::string::npos ? "xbox" : "");
  }
}

// Any subset of the lines reads, a hand-written file's included: what is missing takes
// its default, and the next write puts every line back. A line given twice alike is
// no contradiction.
TEST(Settings, AnySubsetOfTheLinesReads) {
  struct Case {
    const char* bytes;
    bool fullscreen;
    bool muted;
    const char* difficulty;
    int music;
    const char* hud;
  };
  const Case kCases[] = {
      {"fullscreen=1\ndifficulty=normal\n", true, false, "normal", 100, ""},
      {"difficulty=relaxed\n", true, false, "relaxed", 100, ""},
      {"muted=1\n", true, true, "", 100, ""},
      {"fullscreen=0\n", false, false, "", 100, ""},
      {"music=40\nhud=classic\n", true, false, "", 40, "classic"},
      {"hud=designed\r\nfullscreen=0\r\n", false, false, "", 100, "designed"},
      {"muted=1\nmuted=1\n", true, true, "", 100, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bytes);
    const std::string path = WriteBytes("subset", c.bytes);
    Settings read;
    read.fullscreen = !c.fullscreen;  // what the caller had is not kept
    read.muted = !c.muted;
    read.musicVolume = 7;
    std::string why;
    ASSERT_TRUE(ReadSettings(path, &read, &why)) << why;
    EXPECT_EQ(read.fullscreen, c.fullscreen);
    EXPECT_EQ(read.muted, c.muted);
    EXPECT_EQ(read.difficulty, c.difficulty);
    EXPECT_EQ(read.musicVolume, c.music);
    EXPECT_EQ(read.effectsVolume, 100);
    EXPECT_EQ(read.hud, c.hud);
    // Written back, the file is whole: every switch and volume has its line.
    ASSERT_TRUE(WriteSettings(path, read, &why)) << why;
    const std::string written = ReadBytes(path);
    for (const char* line : {"fullscreen=", "muted=", "fps=", "music=", "effects="}) {
      EXPECT_NE(written.find(line), std::string::npos) << line;
    }
    Settings again;
    ASSERT_TRUE(ReadSettings(path, &again, &why)) << why;
    EXPECT_EQ(again.difficulty, read.difficulty);
    EXPECT_EQ(again.fullscreen, read.fullscreen);
  }
}

// A file that is not what the game writes leaves the caller's choices as they were.
TEST(Settings, DamagedFilesAreRefusedAndChangeNothing) {
  std::string good;
  {
    const std::string path = ScratchPath("good");
    std::string why;
    ASSERT_TRUE(WriteSettings(path, Switches(false, true, ""), &why)) << why;
    good = ReadBytes(path);
  }
  ASSERT_GT(good.size(), 2u);
  std::string noise;
  for (int i = 0; i < 200; ++i) noise += static_cast<char>((i * 73 + 11) & 0xFF);
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case kCases[] = {
      {"empty", ""},
      {"cut short by one byte", good.substr(0, good.size() - 1)},
      {"cut short in the middle", good.substr(0, good.size() / 2)},
      {"noise", noise},
      {"a switch twice, saying both", "fullscreen=0\nmuted=0\nfullscreen=1\n"},
      {"a value that is no switch", "fullscreen=2\nmuted=0\n"},
      {"an unknown line", good + "volume=11\n"},
      {"a line without a value", "fullscreen\nmuted=0\n"},
      {"far too long", good + std::string(8192, '#') + "\n"},
      {"a volume above 100", good + "music=101\n"},
      {"a volume below 0", good + "effects=-10\n"},
      {"a volume that is no number", good + "music=loud\n"},
      {"a volume without digits", good + "effects=\n"},
      {"a volume twice", good + "music=50\nmusic=60\n"},
      {"a frame-rate line that is no switch", good + "fps=yes\n"},
      {"prompts that are no word", good + "prompts=Xbox 360\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const std::string path = WriteBytes("damaged", c.bytes);
    Settings read;
    std::string why;
    EXPECT_FALSE(ReadSettings(path, &read, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(read.fullscreen);
    EXPECT_FALSE(read.muted);
  }
}

TEST(Settings, MissingAndUnreadableFilesAreRefused) {
  Settings read;
  std::string why;
  EXPECT_FALSE(ReadSettings(ScratchPath("never-written"), &read, &why));
  EXPECT_FALSE(why.empty());

  // A folder where the file should be opens but cannot be read.
  const std::string folder = ScratchPath("a-folder");
  ASSERT_TRUE(fs::create_directories(folder));
  why.clear();
  EXPECT_FALSE(ReadSettings(folder, &read, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(read.fullscreen);
  EXPECT_FALSE(read.muted);
}

// Written by an editor that ends lines with CR LF, the file still holds the choices.
TEST(Settings, LinesEndingInCarriageReturnsRead) {
  const std::string path = WriteBytes("crlf", "fullscreen=0\r\nmuted=1\r\n");
  Settings read;
  std::string why;
  ASSERT_TRUE(ReadSettings(path, &read, &why)) << why;
  EXPECT_FALSE(read.fullscreen);
  EXPECT_TRUE(read.muted);
}

// A FIFO in the file's place once held the start-up for ever, before any window.
TEST(Settings, AFifoIsRefusedAtOnce) {
  const std::string path = ScratchPath("fifo-settings");
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  Settings read;
  std::string why;
  EXPECT_FALSE(ReadSettings(path, &read, &why));
  EXPECT_EQ(why, "not a regular file");
  EXPECT_TRUE(read.fullscreen);
}

// A save killed between writing its temporary and renaming it left the temporary for
// good; the next save clears it. A young one may be another game's save under way.
TEST(Settings, ACrashedSavesTemporaryGoesAtTheNextSave) {
  const std::string path = ScratchPath("crashed/pinefall/settings");
  std::string why;
  ASSERT_TRUE(WriteSettings(path, Settings{}, &why)) << why;
  const std::string crashed = WriteBytes("crashed/pinefall/settings.Ab3xYz", "fullscreen=0\n");
  const std::string underWay = WriteBytes("crashed/pinefall/settings.Qq7wEr", "muted=1\n");
  const std::string unrelated = WriteBytes("crashed/pinefall/settings.bak", "mine\n");
  const utimbuf hourAgo{time(nullptr) - 3600, time(nullptr) - 3600};
  ASSERT_EQ(utime(crashed.c_str(), &hourAgo), 0);
  ASSERT_EQ(utime(unrelated.c_str(), &hourAgo), 0);

  ASSERT_TRUE(WriteSettings(path, Switches(false, true, ""), &why)) << why;
  EXPECT_FALSE(fs::exists(crashed));
  EXPECT_TRUE(fs::exists(underWay));
  EXPECT_EQ(ReadBytes(unrelated), "mine\n");
}

TEST(Settings, AFileWithoutReadPermissionIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
  std::string why;
  const std::string path = ScratchPath("locked");
  ASSERT_TRUE(WriteSettings(path, Switches(false, true, ""), &why)) << why;
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  Settings read;
  EXPECT_FALSE(ReadSettings(path, &read, &why));
  EXPECT_TRUE(read.fullscreen);
  chmod(path.c_str(), S_IRUSR | S_IWUSR);
}

TEST(Settings, AWriteThatCannotHappenSaysSoAndLeavesNoTemporary) {
  // The config "folder" is a file, so no folder can be made under it.
  const std::string blocker = WriteBytes("blocker", "not a folder");
  std::string why;
  EXPECT_FALSE(WriteSettings(blocker + "/pinefall/settings", Settings{}, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_EQ(ReadBytes(blocker), "not a folder");
}

TEST(SettingsPath, XdgConfigHomeFirstThenHomeThenNothing) {
  const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
  const std::string xdg = savedXdg ? savedXdg : "";
  const char* savedHome = std::getenv("HOME");
  const std::string home = savedHome ? savedHome : "";

  setenv("XDG_CONFIG_HOME", "/config/here", 1);
  EXPECT_EQ(SettingsPath(), "/config/here/pinefall/settings");
  setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(SettingsPath(), "/home/player/.config/pinefall/settings");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsPath(), "/home/player/.config/pinefall/settings");
  unsetenv("HOME");
  EXPECT_EQ(SettingsPath(), "");

  setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
  if (savedHome) setenv("HOME", home.c_str(), 1);
}

}  // namespace
