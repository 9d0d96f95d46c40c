// The values of `screen`: each names the one full-screen picture the render pass
// shows (its table maps them to the pictures). The steps set them; nothing else.
#pragma once

#include <cstdint>

constexpr int32_t kTitleScreen = 1;
constexpr int32_t kSpringBackground = 2;  // level 1
constexpr int32_t kMistyBackground = 3;   // level 4
constexpr int32_t kFallBackground = 4;    // level 3
constexpr int32_t kNightBackground = 5;   // level 5
constexpr int32_t kGameIntroScreen = 6;
constexpr int32_t kLevel1IntroScreen = 7;
constexpr int32_t kLevel2IntroScreen = 8;
constexpr int32_t kLevel3IntroScreen = 9;
constexpr int32_t kLevel4IntroScreen = 10;
constexpr int32_t kLevel5IntroScreen = 11;
constexpr int32_t kWinterBackground = 12;  // level 2
constexpr int32_t kPlayerDeathScreen = 13;
constexpr int32_t kLakeDeathScreen = 14;
constexpr int32_t kHelpScreen = 15;
constexpr int32_t kCreditsScreen = 16;
constexpr int32_t kBossIntroScreen = 17;
constexpr int32_t kVictoryScreen = 18;  // the game is won

// Every value from the first to the last names a picture.
constexpr int32_t kFirstScreen = kTitleScreen;
constexpr int32_t kLastScreen = kVictoryScreen;
