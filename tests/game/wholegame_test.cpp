// Whole games played through Game_Run on the test machine: a script of frames, each
// with the keys held, how far the clock jumps before it, and what the game must show
// and play after it. In play the clock moves on as a running game moves it, in frames
// under a second apart (a longer gap counts as a pause). The clock starts just before
// the 32-bit tick wraps, so the wrap falls in the middle of a game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/world/screen_values.h"
#include "media/fake/fake_media.h"
#include "tests/game/frame_machine.h"

namespace {

constexpr uint32_t kStartTick = 4294900000u;  // about 67 s before the wrap

struct Cursor {
  bool shown;
  float x;
  float y;
};
constexpr Cursor kHidden = {false, 0, 0};
constexpr Cursor At(float x, float y) { return {true, x, y}; }

// The file the render pass shows for each picture selector.
const std::map<int32_t, std::string> kPictures = {
    {1, "newsprites/MainScreen.jpg"},
    {2, "springbackground.png"},
    {3, "mistybackground.png"},
    {4, "fallbackground.jpg"},
    {5, "nightbackground.png"},
    {6, "introscreen.jpg"},
    {7, "level1intro.jpg"},
    {8, "level2intro.jpg"},
    {9, "level3intro.jpg"},
    {10, "level4intro.jpg"},
    {11, "level5intro.jpg"},
    {12, "winterbackground.png"},
    {13, "zibdeath.jpg"},
    {14, "lakedeath.jpg"},
    {15, "newsprites/HelpScreen.jpg"},
    {16, "newsprites/CreditsScreen.jpg"},
    {17, "bossintro.jpg"},
    {18, "victory.jpg"},
};

// One frame of the script and what must hold after it.
struct Frame {
  std::vector<int> keys;  // held during the frame
  uint32_t jumpMs;        // the clock moves on by this much before the frame, in play
                          // through frames under a second apart, which are not checked
  int32_t state;
  int32_t screen;
  int32_t level;
  Cursor cursor;
  const char* sounds;          // music, dialogue and death cries started or stopped this frame
  int quits = 0;               // quit requests posted so far
  void (*before)() = nullptr;  // a change to the world before the frame
};

class WholeGameTest : public StartedMachine {
 protected:
  void SetUp() override {
    StartedMachine::SetUp();
    fake::SetTick(kStartTick);
    ASSERT_EQ(Game_Init(window_), 1);
    ASSERT_EQ(gameState, STATE_TITLE);
    std::srand(7);  // Game_Init seeded with the calendar time
    names_ = {{titleMusic, "title"},          {introDialogue, "intro"},  {gameMusic, "game"},
              {bossIntroDialogue, "boss"},    {winningMusic, "winning"}, {zibDeathSound, "zibcry"},
              {zibLakeDeathSound, "lakecry"}, {fallMusic, "fall"},       {nightMusic, "night"}};
    fake::ClearSoundCalls();
  }

  // The calls of the clips worth following, as "loop title, stop game": a reset
  // followed by a play is one restart, "loop" or "once" by its flag.
  std::string Sounds() const {
    std::vector<std::string> words;
    const auto& calls = fake::SoundCalls();
    for (size_t i = 0; i < calls.size(); ++i) {
      auto name = names_.find(calls[i].clip);
      if (name == names_.end()) continue;
      const auto& call = calls[i];
      if (call.op == fake::SoundCall::Reset && i + 1 < calls.size() &&
          calls[i + 1].op == fake::SoundCall::Play && calls[i + 1].clip == call.clip) {
        words.push_back((calls[i + 1].flags == DSBPLAY_LOOPING ? "loop " : "once ") + name->second);
        ++i;
      } else if (call.op == fake::SoundCall::Stop) {
        words.push_back("stop " + name->second);
      } else {
        words.push_back((call.op == fake::SoundCall::Play ? "play " : "reset ") + name->second);
      }
    }
    std::string text;
    for (const auto& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
  }

  // The full-screen picture the last frame drew.
  static std::string Picture() {
    std::string picture;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Stretch) picture = draw.name;
    }
    return picture;
  }

  void Play(const std::vector<Frame>& script) {
    for (size_t i = 0; i < script.size(); ++i) {
      const Frame& f = script[i];
      SCOPED_TRACE(testing::Message() << "frame " << i + 1 << " of the script");
      fake::ReleaseAllKeys();
      for (int key : f.keys) fake::SetKey(key, true);
      const uint32_t frameTick = fake::Tick() + f.jumpMs;
      constexpr uint32_t kStrideMs = 900;
      while (gameState == STATE_PLAYING && frameTick - fake::Tick() > kStrideMs) {
        fake::SetTick(fake::Tick() + kStrideMs);
        Game_Run(window_);
      }
      fake::SetTick(frameTick);
      if (f.before) f.before();
      fake::ClearSoundCalls();
      fake::ClearDraws();
      Game_Run(window_);
      EXPECT_EQ(gameState, f.state);
      EXPECT_EQ(screen, f.screen);
      EXPECT_EQ(level, f.level);
      EXPECT_EQ(menuCursor.active, f.cursor.shown);
      if (f.cursor.shown) {
        EXPECT_EQ(menuCursor.x, f.cursor.x);
        EXPECT_EQ(menuCursor.y, f.cursor.y);
      }
      EXPECT_EQ(Sounds(), f.sounds);
      EXPECT_EQ(fake::DestroyRequests(), f.quits);
      const std::string picture = Picture();
      const std::string wanted = kPictures.at(f.screen);
      EXPECT_TRUE(picture.size() >= wanted.size() &&
                  picture.compare(picture.size() - wanted.size(), wanted.size(), wanted) == 0)
          << "drew " << picture << ", wanted " << wanted;
    }
  }

  std::map<const SoundClip*, std::string> names_;
};

const Cursor kNewGame = At(600, 250);
const Cursor kHelp = At(650, 350);
const Cursor kCredits = At(650, 450);
const Cursor kBack = At(500, 600);      // help and credits
const Cursor kTryAgain = At(242, 368);  // left of Zib's death card's first button

constexpr int kUp = DIK_UP;
constexpr int kDown = DIK_DOWN;
constexpr int kReturn = DIK_RETURN;
constexpr int kEscape = DIK_ESCAPE;

constexpr int32_t TITLE = STATE_TITLE;
constexpr int32_t HELP = STATE_HELP;
constexpr int32_t CREDITS = STATE_CREDITS;
constexpr int32_t GAME_INTRO = STATE_GAME_INTRO;
constexpr int32_t RESET = STATE_LEVEL_RESET;
constexpr int32_t INTRO = STATE_LEVEL_INTRO;
constexpr int32_t BOSS = STATE_BOSS_INTRO;
constexpr int32_t START = STATE_LEVEL_START;
constexpr int32_t PLAYING = STATE_PLAYING;
constexpr int32_t DEATH = STATE_PLAYER_DEATH;
constexpr int32_t VICTORY = STATE_VICTORY;
constexpr int32_t TALLY = STATE_LEVEL_TALLY;
constexpr int32_t INITIALS = STATE_INITIALS;

// Title, new game, five levels each ended by its clock, the boss before the fifth,
// victory, and back to the title.
TEST_F(WholeGameTest, FiveLevelsWonLeadToVictoryAndBackToTheTitle) {
  Play({
      // keys, jump, state, screen, level, cursor, sounds
      {{}, 0, TITLE, 1, 1, kNewGame, "loop title"},
      {{kDown}, 0, TITLE, 1, 1, kNewGame, ""},  // the move shows next frame
      {{kUp}, 0, TITLE, 1, 1, kHelp, ""},
      {{kReturn}, 0, GAME_INTRO, 1, 1, kHidden, "stop title"},
      {{kReturn}, 0, GAME_INTRO, 6, 1, kHidden, "once intro"},  // held: no
                                                                // skip
      {{}, 0, GAME_INTRO, 6, 1, kHidden, ""},
      {{kReturn}, 0, RESET, 6, 1, kHidden, "stop intro"},
      {{}, 0, INTRO, 6, 1, kHidden, ""},
      {{}, 0, INTRO, 7, 1, kHidden, "loop game"},
      {{kReturn}, 0, START, 7, 1, kHidden, ""},
      {{}, 0, PLAYING, 2, 1, kHidden, ""},
      {{}, 0, PLAYING, 2, 1, kHidden, ""},
      {{}, 30000, TALLY, 2, 1, kHidden, ""},  // level 1's clock runs out: its tally
      {{}, 0, TALLY, 2, 1, kHidden, ""},
      {{kReturn}, 0, RESET, 2, 2, kHidden, ""},
      {{}, 0, INTRO, 2, 2, kHidden, ""},
      {{kReturn}, 0, START, 8, 2, kHidden, ""},
      {{}, 0, PLAYING, 12, 2, kHidden, ""},
      {{}, 0, PLAYING, 12, 2, kHidden, ""},  // the music plays on
      {{}, 35000, TALLY, 12, 2, kHidden, ""},
      {{kReturn}, 0, RESET, 12, 3, kHidden, ""},
      {{}, 0, INTRO, 12, 3, kHidden, ""},  // level 2's loop plays on over the card
      {{kReturn}, 0, START, 9, 3, kHidden, "stop game, loop fall"},
      {{}, 0, PLAYING, 4, 3, kHidden, ""},
      {{}, 0, PLAYING, 4, 3, kHidden, ""},    // the clock starts; a new loop
      {{}, 35000, TALLY, 4, 3, kHidden, ""},  // across the tick's wrap
      {{kReturn}, 0, RESET, 4, 4, kHidden, ""},
      {{}, 0, INTRO, 4, 4, kHidden, ""},
      {{kReturn}, 0, START, 10, 4, kHidden, ""},
      {{}, 0, PLAYING, 3, 4, kHidden, ""},
      {{}, 0, PLAYING, 3, 4, kHidden, ""},
      {{}, 35000, TALLY, 3, 4, kHidden, ""},
      {{kReturn}, 0, RESET, 3, 5, kHidden, ""},
      {{}, 0, BOSS, 3, 5, kHidden, ""},
      {{}, 0, BOSS, 17, 5, kHidden, "stop fall, once boss"},
      {{}, 0, BOSS, 17, 5, kHidden, ""},
      {{kReturn}, 0, INTRO, 17, 5, kHidden, "stop boss"},
      {{}, 0, INTRO, 11, 5, kHidden, "stop fall, loop night"},
      {{kReturn}, 0, START, 11, 5, kHidden, ""},
      {{}, 0, PLAYING, 5, 5, kHidden, ""},
      {{}, 0, PLAYING, 5, 5, kHidden, ""},
      {{}, 35000, TALLY, 5, 5, kHidden, ""},  // level 5 survived
      {{kReturn}, 0, VICTORY, 5, 5, kHidden, ""},
      {{},
       0,
       VICTORY,
       18,
       5,
       kHidden,
       "stop lakecry, stop zibcry, stop game, stop fall, stop night, loop winning"},
      {{},
       0,
       VICTORY,
       18,
       5,
       kHidden,
       "stop lakecry, stop zibcry, stop game, stop fall, stop night"},
      {{kReturn},
       0,
       INITIALS,
       18,
       5,
       kHidden,  // the score makes the empty table
       "stop lakecry, stop zibcry, stop game, stop fall, stop night, stop winning"},
      // The initials stand over the last level's background, not over the victory's sign.
      {{}, 0, INITIALS, kNightBackground, 5, kHidden, ""},
      {{kEscape}, 0, TITLE, kNightBackground, 5, kHidden, ""},  // no initials, thanks
      {{}, 0, TITLE, 1, 5, kNewGame, "loop title"},
      {{kReturn}, 0, GAME_INTRO, 1, 1, kHidden, "stop title"},  // the next game, level 1
      {{}, 0, GAME_INTRO, 6, 1, kHidden, "once intro"},
  });
  // Each of the five level clocks wrote its line.
  const std::string log = Log();
  int clockLines = 0;
  for (size_t at = log.find("tick "); at != std::string::npos; at = log.find("tick ", at + 1)) {
    ++clockLines;
  }
  EXPECT_EQ(clockLines, 5);
}

void ZibFalls() { player.health = 0; }

// Help and credits leave the title music playing; a death restarts it. Escape leaves
// help without quitting, and quits when pressed again on the title.
TEST_F(WholeGameTest, TitleMusicSurvivesHelpAndCreditsButNotADeath) {
  Play({
      // keys, jump, state, screen, level, cursor, sounds, quits, before
      {{}, 0, TITLE, 1, 1, kNewGame, "loop title"},
      {{kDown}, 0, TITLE, 1, 1, kNewGame, ""},
      {{kReturn}, 0, HELP, 1, 1, kHelp, ""},
      {{kReturn}, 0, HELP, 15, 1, kBack, ""},      // held: stays
      {{kEscape}, 0, TITLE, 15, 1, kBack, "", 0},  // back, and no quit
      {{kEscape}, 0, TITLE, 1, 1, kHelp, "", 0},   // still held
      {{kDown}, 0, TITLE, 1, 1, kHelp, ""},
      {{kReturn}, 0, CREDITS, 1, 1, kCredits, ""},
      {{}, 0, CREDITS, 16, 1, kBack, ""},
      {{kReturn}, 0, TITLE, 16, 1, kBack, ""},
      {{kUp}, 0, TITLE, 1, 1, kCredits, ""},
      {{}, 0, TITLE, 1, 1, kHelp, ""},
      {{kUp}, 0, TITLE, 1, 1, kHelp, ""},
      {{kReturn}, 0, GAME_INTRO, 1, 1, kHidden, "stop title"},
      {{}, 0, GAME_INTRO, 6, 1, kHidden, "once intro"},
      {{kReturn}, 0, RESET, 6, 1, kHidden, "stop intro"},
      {{}, 0, INTRO, 6, 1, kHidden, ""},
      {{kReturn}, 0, START, 7, 1, kHidden, "loop game"},
      {{}, 0, PLAYING, 2, 1, kHidden, ""},
      {{}, 0, DEATH, 2, 1, kHidden, "once zibcry", 0, ZibFalls},
      {{}, 0, DEATH, 13, 1, kTryAgain, "stop lakecry, stop fall, stop night, play game"},
      {{kEscape}, 0, TITLE, 13, 1, kHidden, "stop lakecry, stop fall, stop night, stop game"},
      {{}, 0, TITLE, 1, 1, kNewGame, "loop title"},  // afresh after a death
      {{kEscape}, 0, TITLE, 1, 1, kNewGame, "", 1},  // a fresh Escape quits
  });
}

TEST_F(WholeGameTest, HoldingReturnMovesOnOneScreenOnly) {
  fake::SetKey(DIK_RETURN, true);
  for (int frame = 0; frame < 20; ++frame) Game_Run(window_);
  EXPECT_EQ(gameState, STATE_GAME_INTRO);

  fake::SetKey(DIK_RETURN, false);
  Game_Run(window_);
  fake::SetKey(DIK_RETURN, true);
  for (int frame = 0; frame < 20; ++frame) Game_Run(window_);
  EXPECT_EQ(gameState, STATE_LEVEL_INTRO);  // through the one-frame reset, then waits
  EXPECT_EQ(screen, 7);
  EXPECT_EQ(fake::DestroyRequests(), 0);
}

}  // namespace
