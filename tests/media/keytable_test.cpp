// Physical keys reach the game as the scan codes it reads, each code from one key
// only, and nothing reads as down while the window lacks focus.
#include "media/sdl/keytable.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "media/media.h"

namespace {

// Checks the key table on its own, then the snapshot built for the game from SDL's key state. The
// table tests look rows up by SDL scancode and look for repeats. The snapshot tests fill a small
// SDL state array by hand, pass focus as a plain flag, and compare the game's key buffer slot by
// slot.
struct KeyCase {
  SDL_Scancode scancode;
  int dik;
};

// Every key the game reads, then a sample of the rest of the board.
const KeyCase kKeyCases[] = {
    {SDL_SCANCODE_ESCAPE, DIK_ESCAPE},
    {SDL_SCANCODE_MINUS, DIK_MINUS},
    {SDL_SCANCODE_EQUALS, DIK_EQUALS},
    {SDL_SCANCODE_RETURN, DIK_RETURN},
    {SDL_SCANCODE_F, DIK_F},
    {SDL_SCANCODE_B, DIK_B},
    {SDL_SCANCODE_RCTRL, DIK_RCONTROL},
    {SDL_SCANCODE_UP, DIK_UP},
    {SDL_SCANCODE_LEFT, DIK_LEFT},
    {SDL_SCANCODE_RIGHT, DIK_RIGHT},
    {SDL_SCANCODE_DOWN, DIK_DOWN},
    {SDL_SCANCODE_P, DIK_P},
    {SDL_SCANCODE_PAUSE, DIK_PAUSE},
    {SDL_SCANCODE_R, DIK_R},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},
};

TEST(KeyTable, MapsEachKeyToItsScanCode) {
  for (const KeyCase& key : kKeyCases) {
    // No expected code is -1, so a scancode missing from the table fails here. The scan doesn't
    // stop at a match: with a repeated scancode the last row would win, and the next test catches
    // the repeat.
    int found = -1;
    for (int i = 0; i < kKeyTableSize; ++i) {
      if (kKeyTable[i].scancode == key.scancode) found = kKeyTable[i].dik;
    }
    EXPECT_EQ(found, key.dik) << SDL_GetScancodeName(key.scancode);
  }
}

TEST(KeyTable, NoTwoKeysShareACode) {
  std::set<int> codes;
  std::set<int> scancodes;
  for (int i = 0; i < kKeyTableSize; ++i) {
    // insert().second is false when the value was already in the set, so the second row of a
    // clashing pair is the one reported.
    EXPECT_TRUE(codes.insert(kKeyTable[i].dik).second) << "code " << int{kKeyTable[i].dik};
    EXPECT_TRUE(scancodes.insert(kKeyTable[i].scancode).second)
        << SDL_GetScancodeName(kKeyTable[i].scancode);
    EXPECT_NE(kKeyTable[i].dik, 0);
  }
}

TEST(KeyboardSnapshot, HeldKeysReadDownUnderTheirCodesOnly) {
  uint8_t sdlState[SDL_NUM_SCANCODES] = {};
  sdlState[SDL_SCANCODE_F] = 1;
  sdlState[SDL_SCANCODE_RCTRL] = 1;
  sdlState[SDL_SCANCODE_APP1] = 1;  // a key the game's codes have no place for
  // Left uninitialised: the snapshot has to write every slot, zeros included, for the loop below
  // to hold.
  uint8_t keys[kKeyStateSize];
  KeyboardSnapshot(sdlState, SDL_NUM_SCANCODES, true, keys);
  for (int code = 0; code < kKeyStateSize; ++code) {
    const bool down = code == DIK_F || code == DIK_RCONTROL;
    EXPECT_EQ(keys[code], down ? kKeyDown : 0) << "code " << code;
  }
}

TEST(KeyboardSnapshot, EverythingIsUpWithoutFocusAndBackWithIt) {
  uint8_t sdlState[SDL_NUM_SCANCODES] = {};
  sdlState[SDL_SCANCODE_LEFT] = 1;
  sdlState[SDL_SCANCODE_ESCAPE] = 1;
  uint8_t keys[kKeyStateSize];
  KeyboardSnapshot(sdlState, SDL_NUM_SCANCODES, false, keys);
  for (int code = 0; code < kKeyStateSize; ++code) EXPECT_EQ(keys[code], 0) << "code " << code;
  // Same state array and same buffer, so the focus flag alone accounts for the change.
  KeyboardSnapshot(sdlState, SDL_NUM_SCANCODES, true, keys);
  EXPECT_EQ(keys[DIK_LEFT], kKeyDown);
  EXPECT_EQ(keys[DIK_ESCAPE], kKeyDown);
}

// SDL's state array can be shorter than the table's scancodes; those keys read up.
TEST(KeyboardSnapshot, ShortStateReadsNoFurther) {
  // The last valid index is SDL_SCANCODE_RCTRL - 1, so looking up right Ctrl would read one
  // element past the end.
  uint8_t sdlState[SDL_SCANCODE_RCTRL] = {};
  sdlState[SDL_SCANCODE_ESCAPE] = 1;
  uint8_t keys[kKeyStateSize];
  KeyboardSnapshot(sdlState, SDL_SCANCODE_RCTRL, true, keys);
  EXPECT_EQ(keys[DIK_ESCAPE], kKeyDown);
  EXPECT_EQ(keys[DIK_RCONTROL], 0);
}

}  // namespace
