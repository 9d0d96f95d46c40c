// Which file each asset global is loaded from. The pinecone sheet and the cessna's
// sound appear twice on purpose: the menu cursor and the cargo plane own copies of
// their own, so restarting the cessna's sound never cuts off the cargo plane's.
#include "game/world/assets.h"

#include "game/world/world.h"

// Ties the pictures, texture sheets and sounds to the global pointers that own them, so that
// loading and releasing can walk tables. A row holds the address of a pointer, not its value, so
// the tables stand ready before a single file has been read. Pictures have a second table for
// their release; textures and sounds have just the one. The array sizes come from the counts in
// assets.h: a row too many will not compile, but a row too few compiles and leaves a null file and
// owner at the end.
const SurfaceAsset kSurfaceAssets[kSurfaceAssetCount] = {
    {"springbackground.png", &springBackground},
    {"fallbackground.jpg", &fallBackground},
    {"nightbackground.png", &nightBackground},
    {"mistybackground.png", &mistyBackground},
    {"newsprites\\MainScreen.jpg", &mainScreen},
    {"introscreen.jpg", &introScreen},
    {"bossintro.jpg", &bossIntroScreen},
    {"level1intro.jpg", &level1IntroScreen},
    {"winterbackground.png", &winterBackground},
    {"level2intro.jpg", &level2IntroScreen},
    {"level3intro.jpg", &level3IntroScreen},
    {"level4intro.jpg", &level4IntroScreen},
    {"level5intro.jpg", &level5IntroScreen},
    {"zibdeath.jpg", &zibDeathScreen},
    {"lakedeath.jpg", &lakeDeathScreen},
    {"newsprites\\HelpScreen.jpg", &helpScreen},
    {"newsprites\\CreditsScreen.jpg", &creditsScreen},
    {"victory.jpg", &victoryScreen},
};

// The same eighteen owners as kSurfaceAssets in another order: winterBackground is ninth to load
// but fifth here, and bossIntroScreen is seventh to load but seventeenth here. Nothing compares
// the two lists, so a picture added to one must be added to the other too.
Surface** const kSurfaceReleaseOrder[kSurfaceAssetCount] = {
    &springBackground,  &fallBackground,    &nightBackground,   &mistyBackground,
    &winterBackground,  &mainScreen,        &introScreen,       &level1IntroScreen,
    &level2IntroScreen, &level3IntroScreen, &level4IntroScreen, &level5IntroScreen,
    &zibDeathScreen,    &lakeDeathScreen,   &helpScreen,        &creditsScreen,
    &bossIntroScreen,   &victoryScreen,
};

// The size in a sheet's name is that of one cell, as chopper_112x80 matches the chopper's width
// and height in kAircraftKinds. The chopper's and Zib's sheets also carry the glyphs cut out in
// glyphs.cpp, so a redrawn sheet must keep those in place.
const TextureAsset kTextureAssets[kTextureAssetCount] = {
    {"newsprites\\zib_72x128.png", &player.texture},
    {"newsprites\\pinecone_24x48.png", &pinecones[0].texture},
    {"newsprites\\bigboom_224x124.png", &bigExplosions[0].texture},
    {"newsprites\\smallboom_72x72.png", &smallExplosions[0].texture},
    {"newsprites\\saucer_120x112.png", &saucer.texture},
    {"banana peelreal.png", &saucer.drops[0].texture},
    {"newsprites\\cargo_160x72.png", &cargoPlane.texture},
    {"dead fish.png", &cargoPlane.drops[0].texture},
    {"newsprites\\chopper_112x80.png", &chopper.texture},
    {"soda can.png", &chopper.drops[0].texture},
    {"newsprites\\cessna_120x72.png", &cessna.texture},
    {"sneaker.png", &cessna.drops[0].texture},
    {"newsprites\\pinecone_24x48.png", &menuCursor.texture},
    {"newsprites\\splash_96x64.png", &splashes[0].texture},
};

// PlayEngine sets volume, pitch and pan on the clip itself, which is another reason for two clips
// of cessna.wav: the cessna plays it at pitch 1.0 while the cargo plane plays it at 0.8.
const SoundAsset kSoundAssets[kSoundAssetCount] = {
    {"hit1.wav", &hitSound, kSoundPlain},
    {"newsounds\\conelaunch1.wav", &throwSound, kSoundEffect},
    {"newsounds\\conelaunch1soft.wav", &throwSoftSound, kSoundEffect},
    {"newsounds\\hitsground.wav", &groundHitSound, kSoundEffect},
    {"newsounds\\hitstrash.wav", &trashHitSound, kSoundEffect},
    {"newsounds\\cessna.wav", &cessnaSound, kSoundEngine},
    {"newsounds\\cessna.wav", &cargoPlaneSound, kSoundEngine},
    {"newsounds\\helichopper.wav", &chopperSound, kSoundEngine},
    {"newsounds\\ufo.wav", &saucerSound, kSoundEngine},
    {"newsounds\\zibhit1.wav", &zibHitSound, kSoundEffect},
    {"newsounds\\zibdeath.wav", &zibDeathSound, kSoundPlain},
    {"newsounds\\ziblakedeath.wav", &zibLakeDeathSound, kSoundPlain},
    {"newsounds\\introdialogue.wav", &introDialogue, kSoundSpeech},
    {"newsounds\\bossintrodialogue.wav", &bossIntroDialogue, kSoundSpeech},
    {"newsounds\\gamebackground.wav", &gameMusic, kSoundMusic},
    {"newsounds\\titlebackground.wav", &titleMusic, kSoundMusic},
    {"newsounds\\winningbackground.wav", &winningMusic, kSoundMusic},
    {"newsounds\\levelwon.wav", &levelWonSound, kSoundPlain},
    {"newsounds\\gamefall.wav", &fallMusic, kSoundMusic},
    {"newsounds\\gamenight.wav", &nightMusic, kSoundMusic},
    {"newsounds\\splash.wav", &splashSound, kSoundEffect},
    {"newsounds\\lakewarning.wav", &lakeWarningSound, kSoundPlain},
    {"newsounds\\menumove.wav", &menuMoveSound, kSoundCue},
    {"newsounds\\menuchoice.wav", &menuChoiceSound, kSoundCue},
    {"newsounds\\pause.wav", &pauseSound, kSoundCue},
    {"newsounds\\resume.wav", &resumeSound, kSoundCue},
};
