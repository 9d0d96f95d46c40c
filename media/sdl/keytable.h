// Physical keys to the DirectInput scan codes the game reads. Keys are matched by
// where they sit on the keyboard, not by what they type, so every layout plays alike.
#pragma once

#include <SDL_scancode.h>

#include <cstdint>

struct KeyMapping {
  SDL_Scancode scancode;
  uint8_t dik;
};

extern const KeyMapping kKeyTable[];
extern const int kKeyTableSize;

constexpr int kKeyStateSize = 256;
constexpr uint8_t kKeyDown = 0x80;

// One snapshot of the 256 DirectInput key states from SDL's keyboard state
// (`sdlState`, indexed by scancode, `sdlKeyCount` entries). Without keyboard focus
// every key reads as up.
void KeyboardSnapshot(const uint8_t* sdlState, int sdlKeyCount, bool focused,
                      uint8_t out[kKeyStateSize]);
// The DirectInput code of a scancode, or 0 when the table has none.
int KeyCodeOf(SDL_Scancode scancode);
