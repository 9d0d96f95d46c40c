// The game's asset files and the globals that own them, in load order. Game_Init
// loads down these tables and Game_End releases from them, so a file is named once.
#pragma once

#include "media/media.h"

struct SurfaceAsset {
  const char* file;
  Surface** owner;
};

struct TextureAsset {
  const char* file;
  Texture** owner;  // a pool's sheet lives in its first item
};

struct SoundAsset {
  const char* file;
  SoundClip** owner;
  SoundKind kind;  // how it plays: effects take several voices, music crosses speech
};

constexpr int kSurfaceAssetCount = 18;  // the 17 pictures of the game, then the victory screen
constexpr int kTextureAssetCount = 14;
constexpr int kSoundAssetCount = 26;

extern const SurfaceAsset kSurfaceAssets[kSurfaceAssetCount];
extern const TextureAsset kTextureAssets[kTextureAssetCount];
extern const SoundAsset kSoundAssets[kSoundAssetCount];

// The pictures in the order Game_End releases them (not their load order).
extern Surface** const kSurfaceReleaseOrder[kSurfaceAssetCount];

constexpr D3DCOLOR kNoColourKey = 0;
constexpr D3DCOLOR kSheetColourKey = 0xFFFF00FF;  // opaque magenta: transparent in every sheet
