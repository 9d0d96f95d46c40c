// The world's globals. All start at zero, false or empty, except the few the game
// has from program start: a full lake, level 1 and every pending sound armed.
// World_ResetToProgramStart, at the end, gives every one of them that value again: a
// global added here is added there too.
#include "game/world/world.h"

#include "game/world/assets.h"
#include "game/world/best_scores.h"
#include "game/world/difficulty.h"
#include "game/world/latch.h"
#include "game/world/options.h"
#include "game/world/prompts.h"
#include "game/world/replay_progress.h"
#include "game/world/saucer_fight.h"
#include "game/world/score.h"

// Holds the storage that the game's steps read and write directly, and one function that puts it
// back for a clean run. Static storage is zeroed before any code runs, so a definition without an
// initialiser needs no set-up call. Pools, indices, latches and asset pointers are tied together:
// an index picks a slot in its pool, and a table of addresses lets a loop reach separate globals.
// The reset also writes settings and fight state that other headers declare, and goes through
// calls for the scores.
Player player;
Aircraft saucer;
Aircraft cargoPlane;
Aircraft chopper;
Aircraft cessna;
// Zeroed items have `active` false, so an untouched pool counts as empty.
Pinecone pinecones[kPineconeCount];
Explosion bigExplosions[kExplosionCount];
Explosion smallExplosions[kExplosionCount];
Explosion splashes[kExplosionCount];
Sprite menuCursor;
D3DXVECTOR3 drawPosition;

// Each index belongs to one pool and moves on through TakeRingSlot. With 50 pinecones, index 49
// hands out slot 49 and goes back to 0, so the next throw reuses slot 0 even if that pinecone is
// still active.
int32_t pineconeIndex;
int32_t bigExplosionIndex;
int32_t smallExplosionIndex;
int32_t splashIndex;
bool lakeLossShown;
uint32_t lakeLossTick;
bool zibHurtShown;
uint32_t zibHurtTick;

int32_t gameState;
int32_t level = kFirstLevel;
int32_t lakeHealth = kFullLake;
uint32_t levelStartTick;
uint32_t levelDuration;
int32_t screen;
int32_t menuSelection;
uint32_t frameStartTick;
uint32_t framesSinceThrow;
bool titleMusicPending = true;
bool introDialoguePending = true;
bool gameMusicPending = true;
bool bossDialoguePending = true;
bool victoryMusicPending = true;
bool keyLatchUp;
bool keyLatchDown;
bool keyLatchReturn;
bool keyLatchEscape;
bool keyLatchF;
bool keyLatchRControl;
bool keyLatchEquals;
bool keyLatchMinus;
bool keyLatchP;
bool keyLatchPause;
bool keyLatchR;
bool keyLatchLeft;
bool keyLatchRight;
bool keyLatchNumpadEnter;
bool mouseLatchLeft;

// Pairs a DirectInput key code with the address of its latch, so a loop can change the named flag
// itself. The reset clears key latches only through this table, so a key latch left out of it
// would keep its value. The mouse latch has no key code and is cleared by name.
const KeyLatch kKeyLatches[] = {
    {DIK_UP, &keyLatchUp},         {DIK_DOWN, &keyLatchDown},
    {DIK_RETURN, &keyLatchReturn}, {DIK_ESCAPE, &keyLatchEscape},
    {DIK_F, &keyLatchF},           {DIK_RCONTROL, &keyLatchRControl},
    {DIK_EQUALS, &keyLatchEquals}, {DIK_MINUS, &keyLatchMinus},
    {DIK_P, &keyLatchP},           {DIK_PAUSE, &keyLatchPause},
    {DIK_R, &keyLatchR},           {DIK_NUMPADENTER, &keyLatchNumpadEnter},
    {DIK_LEFT, &keyLatchLeft},     {DIK_RIGHT, &keyLatchRight},
};
// Bytes of the table over bytes of one row: 14 rows give 14, and a new row is counted by itself.
const int kKeyLatchCount = sizeof kKeyLatches / sizeof kKeyLatches[0];
bool levelWonPending;
bool replayPlaying;
uint32_t replayFramesFed;
uint32_t replayFrameCount;
bool replayEnded;

bool gamePaused;
uint32_t pauseStartTick;
bool levelClockPending;
bool playFrameSeen;
uint32_t lastPlayTick;
int32_t retryLevel = kFirstLevel;
int32_t lossesInRow;
bool levelRetried = false;
bool quitRequested;
bool quitAsked;
int32_t deathSelection = kDeathTryAgain;

Font* hudFont;
Font* panelFont;
RECT fpsRect;
RECT healthRect;
RECT lakeHealthRect;
RECT levelRect;

Surface* springBackground;
Surface* fallBackground;
Surface* nightBackground;
Surface* mistyBackground;
Surface* mainScreen;
Surface* introScreen;
Surface* bossIntroScreen;
Surface* level1IntroScreen;
Surface* winterBackground;
Surface* level2IntroScreen;
Surface* level3IntroScreen;
Surface* level4IntroScreen;
Surface* level5IntroScreen;
Surface* zibDeathScreen;
Surface* lakeDeathScreen;
Surface* helpScreen;
Surface* creditsScreen;
Surface* victoryScreen;

SoundClip* hitSound;
SoundClip* throwSound;
SoundClip* throwSoftSound;
SoundClip* groundHitSound;
SoundClip* trashHitSound;
SoundClip* cessnaSound;
SoundClip* cargoPlaneSound;
SoundClip* chopperSound;
SoundClip* saucerSound;
SoundClip* zibHitSound;
SoundClip* zibDeathSound;
SoundClip* zibLakeDeathSound;
SoundClip* introDialogue;
SoundClip* bossIntroDialogue;
SoundClip* gameMusic;
SoundClip* titleMusic;
SoundClip* winningMusic;
SoundClip* levelWonSound;
SoundClip* fallMusic;
SoundClip* nightMusic;
SoundClip* splashSound;
SoundClip* lakeWarningSound;
SoundClip* menuMoveSound;
SoundClip* menuChoiceSound;
SoundClip* pauseSound;
SoundClip* resumeSound;
// Points to the owner variable, not to a clip. The address is valid while gameMusic is still null,
// and a clip stored there later is seen without updating this pointer. Check the inner pointer
// before playing.
SoundClip** levelMusic = &gameMusic;
SoundClip** playingMusic = &gameMusic;
bool playingMusicSteppedBack = false;

void World_ResetToProgramStart() {
  // Zeroes health too, not kFullHealth, and drops the texture pointer without releasing it.
  player = Player{};
  // One empty Aircraft is copied to all four, clearing each one's 15 drops and its dropIndex as
  // well.
  saucer = cargoPlane = chopper = cessna = Aircraft{};
  // The loop variable must be a reference; a plain copy would leave the pool unchanged.
  for (Pinecone& pinecone : pinecones) pinecone = Pinecone{};
  for (Explosion& explosion : bigExplosions) explosion = Explosion{};
  for (Explosion& explosion : smallExplosions) explosion = Explosion{};
  for (Explosion& splash : splashes) splash = Explosion{};
  menuCursor = Sprite{};
  drawPosition = D3DXVECTOR3{};
  pineconeIndex = bigExplosionIndex = smallExplosionIndex = splashIndex = 0;
  lakeLossShown = zibHurtShown = false;
  lakeLossTick = zibHurtTick = 0;

  gameState = 0;
  level = kFirstLevel;
  lakeHealth = kFullLake;
  difficulty = kClassic;
  levelStartTick = levelDuration = 0;
  screen = menuSelection = 0;
  frameStartTick = framesSinceThrow = 0;
  titleMusicPending = introDialoguePending = gameMusicPending = bossDialoguePending = true;
  victoryMusicPending = true;
  // Writes through the stored address, so the global flag is cleared, not the const table.
  for (int i = 0; i < kKeyLatchCount; ++i) *kKeyLatches[i].latch = false;
  mouseLatchLeft = false;
  levelWonPending = replayPlaying = false;
  replayFramesFed = replayFrameCount = 0;
  Score_NewGame();
  ClearBestScores();

  gamePaused = levelClockPending = playFrameSeen = false;
  pauseStartTick = lastPlayTick = 0;
  retryLevel = kFirstLevel;
  lossesInRow = 0;
  levelRetried = false;
  saucerHealth = 0;
  saucerHitShown = saucerDowned = false;
  quitRequested = quitAsked = false;
  deathSelection = kDeathTryAgain;
  // Full volume, not zero, is the starting value here, so these can't join the zeroed settings.
  musicVolume = effectsVolume = voicesVolume = kFullVolume;
  frameRateShown = false;
  hudStyle = HudStyle::Designed;
  soundOff = soundSwitchShown = false;
  soundSwitchTick = 0;
  optionsSelection = kRowMusic;
  fullscreenSwitchAsked = false;
  promptStyle = PromptStyle::Automatic;

  // The fonts are cleared by name, apart from the asset tables below. Release them first if
  // nothing else holds them, since this loses the pointers.
  hudFont = panelFont = nullptr;
  fpsRect = healthRect = lakeHealthRect = levelRect = RECT{};

  // The asset owners, down the tables that name each once.
  for (const SurfaceAsset& asset : kSurfaceAssets) *asset.owner = nullptr;
  // `owner` is the address of a pointer, so this nulls the variable that holds the texture and
  // leaves the texture itself alone.
  for (const TextureAsset& asset : kTextureAssets) *asset.owner = nullptr;
  for (const SoundAsset& asset : kSoundAssets) *asset.owner = nullptr;
  // Both go back to the address of gameMusic, never to null, though the loop above may just have
  // nulled the clip pointer stored there.
  levelMusic = playingMusic = &gameMusic;
  playingMusicSteppedBack = false;
}
