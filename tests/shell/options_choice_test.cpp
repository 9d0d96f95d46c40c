// The options screen's choices between runs: each change on the screen is written to
// the settings file as the frame ends (full screen switched as F11 does it), and at
// start-up the remembered ones are applied, an older file's missing ones at their
// defaults.
#include "shell/options_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/flow/frame.h"
#include "game/world/difficulty.h"
#include "game/world/options.h"
#include "game/world/prompts.h"
#include "game/world/world.h"
#include "media/fake/fake_media.h"
#include "shell/difficulty_choice.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "tests/game/frame_machine.h"
#include "tests/support/scratch_folder.h"

namespace {

class OptionsChoiceTest : public StartedMachine {
 protected:
  void SetUp() override {
    // A config folder per test, so each reads its own file afresh.
    config_ = MakeScratchFolder(::testing::TempDir() + "pinefall-options-");
    setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
    StartedMachine::SetUp();
  }
  void TearDown() override {
    StartedMachine::TearDown();
    std::filesystem::remove_all(config_);
  }
  void WriteFile(const std::string& bytes) {
    std::filesystem::create_directories(config_ / "pinefall");
    std::ofstream(config_ / "pinefall" / "settings", std::ios::binary) << bytes;
  }
  // The shell's start-up steps after the services, then the first title frame.
  void Start() {
    ASSERT_EQ(Game_Init(window_), 1);
    ApplyRememberedDifficulty();
    ApplyRememberedOptions();
    Turn();
  }
  // One turn of the shell's loop, with `key` held.
  void Turn(int key = 0) {
    fake::ReleaseAllKeys();
    if (key) fake::SetKey(key, true);
    ApplyShellControls();
    Game_Run(window_);
    RememberDifficultyWhenChanged();
    RememberOptionsWhenChanged();
  }
  void Press(int key) {
    Turn(key);
    Turn();
  }
  static Settings Remembered() {
    Settings read{};
    std::string why;
    EXPECT_TRUE(ReadSettings(SettingsPath(), &read, &why)) << why;
    return read;
  }

  std::filesystem::path config_;
};

TEST_F(OptionsChoiceTest, EachChangeOnTheScreenIsRememberedAtOnce) {
  Start();
  for (int i = 0; i < 3; ++i) Press(DIK_DOWN);
  Press(DIK_RETURN);
  ASSERT_EQ(gameState, STATE_OPTIONS);
  EXPECT_FALSE(std::filesystem::exists(SettingsPath())) << "nothing changed yet";

  Press(DIK_LEFT);  // music
  EXPECT_EQ(Remembered().musicVolume, 90);
  Press(DIK_DOWN);
  Press(DIK_LEFT);
  Press(DIK_LEFT);  // effects
  EXPECT_EQ(Remembered().effectsVolume, 80);
  EXPECT_EQ(Remembered().musicVolume, 90);
  Press(DIK_DOWN);
  Press(DIK_LEFT);  // voices
  EXPECT_EQ(Remembered().voicesVolume, 90);
  EXPECT_EQ(Remembered().effectsVolume, 80);

  const bool fullscreen = fake::WindowFullscreen();
  Press(DIK_DOWN);
  Press(DIK_RIGHT);  // display
  EXPECT_EQ(fake::WindowFullscreen(), !fullscreen);
  EXPECT_EQ(Remembered().fullscreen, !fullscreen);
  Press(DIK_RETURN);
  EXPECT_EQ(fake::WindowFullscreen(), fullscreen);
  EXPECT_EQ(Remembered().fullscreen, fullscreen);

  Press(DIK_DOWN);
  Press(DIK_LEFT);  // difficulty, from Normal
  EXPECT_EQ(Remembered().difficulty, "relaxed");
  Press(DIK_DOWN);
  Press(DIK_RIGHT);  // frame rate, hidden at first
  EXPECT_TRUE(Remembered().frameRateShown);
  Press(DIK_DOWN);
  Press(DIK_RIGHT);  // prompts
  EXPECT_EQ(Remembered().prompts, "keyboard");
  Press(DIK_DOWN);
  Press(DIK_RIGHT);  // the HUD, designed at first
  EXPECT_EQ(Remembered().hud, "classic");
  Press(DIK_RETURN);
  EXPECT_EQ(Remembered().hud, "designed");
  EXPECT_EQ(Remembered().musicVolume, 90);
  EXPECT_EQ(Remembered().effectsVolume, 80);
}

TEST_F(OptionsChoiceTest, TheRememberedOptionsHoldFromStartUp) {
  WriteFile(
      "fullscreen=1\nmuted=0\nfps=0\nmusic=30\neffects=0\nvoices=40\nprompts=nintendo\nhud="
      "classic\n");
  Start();
  EXPECT_EQ(musicVolume, 30);
  EXPECT_EQ(effectsVolume, 0);
  EXPECT_EQ(voicesVolume, 40);
  EXPECT_EQ(fake::SoundVolumes().music, 30);
  EXPECT_EQ(fake::SoundVolumes().effects, 0);
  EXPECT_EQ(fake::SoundVolumes().voices, 40);
  EXPECT_FALSE(frameRateShown);
  EXPECT_EQ(promptStyle, PromptStyle::Nintendo);
  EXPECT_EQ(PromptDevice(), PlayerDevice::Nintendo);
  EXPECT_EQ(hudStyle, HudStyle::Classic);
  // Applying them is no change: the file stays as it was.
  Turn();
  Settings read = Remembered();
  EXPECT_EQ(read.musicVolume, 30);
  EXPECT_EQ(read.prompts, "nintendo");
}

TEST_F(OptionsChoiceTest, AnOlderFileStartsWithTheDefaultsAndAnOddValueOnAStep) {
  struct Case {
    const char* file;
    int32_t music;
    PromptStyle prompts;
  };
  const Case cases[] = {
      {"fullscreen=1\nmuted=0\n", 100, PromptStyle::Automatic},
      {"fullscreen=1\nmuted=0\ndifficulty=classic\n", 100, PromptStyle::Automatic},
      {"fullscreen=1\nmuted=0\nmusic=74\nprompts=joystick\n", 70, PromptStyle::Automatic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TearDown();
    SetUp();
    WriteFile(c.file);
    Start();
    EXPECT_EQ(musicVolume, c.music);
    EXPECT_EQ(effectsVolume, 100);
    EXPECT_EQ(voicesVolume, 100);  // a file from before the voices' slider
    EXPECT_EQ(fake::SoundVolumes().music, c.music);
    EXPECT_EQ(fake::SoundVolumes().voices, 100);
    EXPECT_FALSE(frameRateShown);
    EXPECT_EQ(hudStyle, HudStyle::Designed);
    EXPECT_EQ(promptStyle, c.prompts);
  }
}

}  // namespace
