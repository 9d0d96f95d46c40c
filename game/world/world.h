// The whole game world: fixed global records and pools, made once at start-up and
// kept until shut-down. Every step of a frame works directly on these; nothing is
// allocated while the game runs. Items of a pool are switched on and off by `active`
// and recycled through ring indices (see TakeRingSlot).
//
// Every record begins with x, y (floats), width, height (ints), so the sprite rules
// can take any of them.
#pragma once

#include <cstdint>

#include "media/media.h"

// ---- Screen and pool sizes.
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kPineconeCount = 50;
constexpr int kExplosionCount = 20;  // each of the three explosion pools
constexpr int kDropCount = 15;       // trash items carried by each aircraft

// The ring rule of every pool: a new item takes the slot the ring index names,
// whatever it holds, and the index moves on, wrapping to 0 after the last slot. An
// index outside the pool is read as slot 0.
inline int32_t TakeRingSlot(int32_t& index, int32_t size) {
  const int32_t slot = index >= 0 && index < size ? index : 0;
  index = slot + 1 >= size ? 0 : slot + 1;
  return slot;
}

// ---- The two healths, full at start-up and at every level's reset.
constexpr int32_t kFullHealth = 1000;      // Zib's
constexpr int32_t kFullLake = 10;          // the lake's: one point per piece of trash landed
constexpr int32_t kLakeWarningPoints = 3;  // from here down each point lost sounds a warning

// ---- The course of a game.
constexpr int32_t kFirstLevel = 1;
constexpr int32_t kLastLevel = 5;  // surviving it wins the game
constexpr int32_t kBossLevel = 5;  // introduced by the boss screen

// ---- Records.
struct Sprite {
  float x;                 // left edge, px
  float y;                 // top edge, px
  int32_t width;           // one cell of the sheet, px
  int32_t height;          //
  float moveX;             // added to x once per gameplay frame
  float moveY;             // added to y once per gameplay frame, positive downwards
  int32_t frameDelay;      // ms between animation steps
  uint32_t lastFrameTick;  // tick of the last animation step
  Texture* texture;        // in a pool only the first item holds the sheet
  RECT sourceRect;         // cell drawn this frame
  bool active;             // in play: tested, animated, drawn
};

struct Pinecone : Sprite {
  bool rising;  // from the throw until moveY is no longer negative
};

struct Explosion : Sprite {
  int32_t frame;  // cell 0 or 1; stepping past 1 ends it
};

struct TrashItem : Sprite {};

constexpr int32_t kStandingFrame = 5000;  // Player::frame while no walk key is held

struct Player {
  float x;
  float y;  // never changes
  int32_t width;
  int32_t height;
  int32_t speed;           // whole px per frame
  int32_t frameDelay;      // ms between walk cells
  uint32_t lastFrameTick;  // 0: timing starts afresh on the next walking frame
  int32_t frame;           // walk cell 0..2, or kStandingFrame
  bool facingRight;        // direction of the last step; picks the sheet row
  Texture* texture;
  RECT sourceRect;
  bool visible;
  int32_t health;
};

struct Aircraft {
  float x;
  float y;  // never changes
  int32_t width;
  int32_t height;
  float moveX;         // signed, px per frame
  int32_t frameDelay;  // ms between cells (saucer: how long its turning cell shows)
  uint32_t lastFrameTick;
  int32_t frame;  // 0/1 alternating; saucer 0 left, 1 turning, 2 right
  bool facingRight;
  Texture* texture;
  RECT sourceRect;
  bool visible;            // drawn; for the two planes also "crossing the screen"
  bool enabled;            // takes part in the current level
  int32_t respawnCounter;  // planes: frames off screen since leaving; 0 while flying
  int32_t respawnDelay;    // planes: frames to wait off screen
  TrashItem drops[kDropCount];
  int32_t dropIndex;      // slot of drops the next drop uses
  uint32_t dropInterval;  // ms after the last drop before the next one
  uint32_t lastDropTick;
};

struct D3DXVECTOR3 {
  float x;
  float y;
  float z;
};

// ---- Game states (values fixed: they are what gameState holds).
constexpr int32_t STATE_PLAYING = 1;
constexpr int32_t STATE_TITLE = 2;
constexpr int32_t STATE_LEVEL_START = 3;
constexpr int32_t STATE_LEVEL_RESET = 4;
constexpr int32_t STATE_GAME_INTRO = 5;
constexpr int32_t STATE_LEVEL_INTRO = 6;
constexpr int32_t STATE_PLAYER_DEATH = 7;
constexpr int32_t STATE_LAKE_DEATH = 8;
constexpr int32_t STATE_HELP = 9;
constexpr int32_t STATE_CREDITS = 10;
constexpr int32_t STATE_BOSS_INTRO = 11;
constexpr int32_t STATE_VICTORY = 12;      // after level 5's time runs out
constexpr int32_t STATE_LEVEL_TALLY = 13;  // a won level's tally, before the next card
constexpr int32_t STATE_INITIALS = 14;     // a best score's initials, after a game's end
constexpr int32_t STATE_BEST_SCORES = 15;  // the best scores, on the way to the title
constexpr int32_t STATE_OPTIONS = 16;      // the options screen, from the title

// ---- The world's records and pools.
extern Player player;
extern Aircraft saucer;      // level 5; banana peels
extern Aircraft cargoPlane;  // levels 3-5; dead fish
extern Aircraft chopper;     // levels 2-5; soda cans
extern Aircraft cessna;      // levels 1-5; sneakers
extern Pinecone pinecones[kPineconeCount];
extern Explosion bigExplosions[kExplosionCount];    // where a pinecone lands
extern Explosion smallExplosions[kExplosionCount];  // where a pinecone hits trash
extern Explosion splashes[kExplosionCount];         // where trash falls into the lake
extern Sprite menuCursor;
extern D3DXVECTOR3 drawPosition;

extern int32_t pineconeIndex;
extern int32_t bigExplosionIndex;
extern int32_t smallExplosionIndex;
extern int32_t splashIndex;

// ---- The two losses shown for a moment: the lake's health line and Zib flash from
// the tick of the last loss while the flag is up.
extern bool lakeLossShown;
extern uint32_t lakeLossTick;
extern bool zibHurtShown;
extern uint32_t zibHurtTick;

// ---- Game flow.
extern int32_t gameState;
extern int32_t level;
extern int32_t lakeHealth;
extern uint32_t levelStartTick;
extern uint32_t levelDuration;
extern int32_t screen;
extern int32_t menuSelection;
extern uint32_t frameStartTick;
extern uint32_t framesSinceThrow;
extern bool titleMusicPending;
extern bool introDialoguePending;
extern bool gameMusicPending;
extern bool bossDialoguePending;
extern bool victoryMusicPending;
extern bool keyLatchUp;
extern bool keyLatchDown;
extern bool keyLatchReturn;
extern bool keyLatchEscape;
extern bool keyLatchF;
extern bool keyLatchRControl;
extern bool keyLatchEquals;
extern bool keyLatchMinus;
extern bool keyLatchP;
extern bool keyLatchPause;
extern bool keyLatchR;
extern bool keyLatchLeft;         // the title's difficulty line
extern bool keyLatchRight;        //
extern bool keyLatchNumpadEnter;  // the other Enter, and a controller's A
extern bool mouseLatchLeft;       // the left button was down in the frame before
extern bool levelWonPending;      // the level-won sting, played as the tally opens
extern bool replayPlaying;        // a recorded game is playing: no best score is entered

// ---- The death menu's choices, in the order they stand on the screen.
constexpr int32_t kDeathTryAgain = 0;
constexpr int32_t kDeathTitle = 1;
constexpr int32_t kDeathRelaxed = 2;  // the gentler offer, under the two buttons when made

// ---- Pause and the level clock.
extern bool gamePaused;          // play stands still; only in STATE_PLAYING
extern uint32_t pauseStartTick;  // tick at which the pause began
extern bool levelClockPending;   // the level's clock starts at its next gameplay frame
extern bool playFrameSeen;       // a frame of play ran since the world was set up
extern uint32_t lastPlayTick;    // the tick of that frame: the next one measures its gap
extern int32_t retryLevel;       // the level being played when the game was lost
extern int32_t lossesInRow;      // losses of retryLevel since it was last won or the title
extern bool levelRetried;        // the next level reset is a try again: one card only
extern bool quitRequested;       // the title menu's quit entry: Game_Run posts the quit
extern int32_t deathSelection;   // the death menu's choice: one of the kDeath choices
extern bool quitAsked;           // the title's "Quit?" panel is up (a controller's Back asked)

// ---- HUD.
extern Font* hudFont;
extern Font* panelFont;  // the heading of the pause panel
extern RECT fpsRect;
extern RECT healthRect;
extern RECT lakeHealthRect;
extern RECT levelRect;

// ---- Assets, one owner each (see assets.cpp for the files).
extern Surface* springBackground;
extern Surface* fallBackground;
extern Surface* nightBackground;
extern Surface* mistyBackground;
extern Surface* mainScreen;
extern Surface* introScreen;
extern Surface* bossIntroScreen;
extern Surface* level1IntroScreen;
extern Surface* winterBackground;
extern Surface* level2IntroScreen;
extern Surface* level3IntroScreen;
extern Surface* level4IntroScreen;
extern Surface* level5IntroScreen;
extern Surface* zibDeathScreen;
extern Surface* lakeDeathScreen;
extern Surface* helpScreen;
extern Surface* creditsScreen;
extern Surface* victoryScreen;

extern SoundClip* hitSound;
extern SoundClip* throwSound;
extern SoundClip* throwSoftSound;
extern SoundClip* groundHitSound;
extern SoundClip* trashHitSound;
extern SoundClip* cessnaSound;
extern SoundClip* cargoPlaneSound;
extern SoundClip* chopperSound;
extern SoundClip* saucerSound;
extern SoundClip* zibHitSound;
extern SoundClip* zibDeathSound;
extern SoundClip* zibLakeDeathSound;
extern SoundClip* introDialogue;
extern SoundClip* bossIntroDialogue;
extern SoundClip* gameMusic;
extern SoundClip* titleMusic;
extern SoundClip* winningMusic;
extern SoundClip* levelWonSound;     // the tally's sting
extern SoundClip* fallMusic;         // levels 3 and 4
extern SoundClip* nightMusic;        // the boss's level
extern SoundClip* splashSound;       // trash into the lake
extern SoundClip* lakeWarningSound;  // the lake's last points
extern SoundClip* menuMoveSound;
extern SoundClip* menuChoiceSound;
extern SoundClip* pauseSound;
extern SoundClip* resumeSound;
// The owners of the loop the current level plays (gameMusic, fallMusic or nightMusic)
// and of the one last started in play.
extern SoundClip** levelMusic;
extern SoundClip** playingMusic;
extern bool playingMusicSteppedBack;  // under the story or a lost game's cry

// Everything of play off the screen: the aircraft out of the level and hidden, Zib
// hidden, every pinecone, piece of trash and explosion out of play. Called by the
// level reset and by the screens that end a game.
void ClearPlay();

// Every global above back to its value at program start, as if the game had just been
// loaded: a test's clean slate. Releases nothing: the owners are only forgotten.
void World_ResetToProgramStart();

// ---- Setup and teardown (called by the shell).
void Game_Preload();            // names every file Game_Init loads, before the window
int Game_Init(Window* window);  // 1 when the world is ready, 0 when setup failed
void Game_End(Window* window);
