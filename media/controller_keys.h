// Game controllers as keys: each button and stick direction stands for the key a
// player would press, so the latch rules, the quit rule and every step read
// controllers through Key_Down unchanged. Called by Poll_Keyboard.
#pragma once

#include <cstdint>

#include "media/platform.h"

// A third of the stick's travel: a resting or worn stick walks nobody.
constexpr int kStickDeadZone = 32767 / 3;

// Marks down, in the 256-entry key table, every key the controller holds.
void AddControllerKeys(const platform::PadState& pad, uint8_t keys[platform::kKeyboardStateSize]);

// Marks down every key held on any connected controller.
void AddAllControllerKeys(uint8_t keys[platform::kKeyboardStateSize]);
