// Building and tearing down the world: what Game_Init loads and logs, the start
// values it gives, its one fatal asset, and what Game_End frees (each thing once).
#include <algorithm>

#include "game/flow/frame.h"
#include "game/world/world.h"
#include "tests/game/frame_machine.h"

namespace {

// Written out here rather than taken from the game's tables, so a wrong or missing
// name in those tables shows up.
const std::vector<std::string> kPictures = {
    "springbackground.png",
    "fallbackground.jpg",
    "nightbackground.png",
    "mistybackground.png",
    "newsprites\\MainScreen.jpg",
    "introscreen.jpg",
    "bossintro.jpg",
    "level1intro.jpg",
    "winterbackground.png",
    "level2intro.jpg",
    "level3intro.jpg",
    "level4intro.jpg",
    "level5intro.jpg",
    "zibdeath.jpg",
    "lakedeath.jpg",
    "newsprites\\HelpScreen.jpg",
    "newsprites\\CreditsScreen.jpg",
    "victory.jpg",
};
const std::vector<std::string> kSheets = {
    "newsprites\\zib_72x128.png",      "newsprites\\pinecone_24x48.png",
    "newsprites\\bigboom_224x124.png", "newsprites\\smallboom_72x72.png",
    "newsprites\\saucer_120x112.png",  "banana peelreal.png",
    "newsprites\\cargo_160x72.png",    "dead fish.png",
    "newsprites\\chopper_112x80.png",  "soda can.png",
    "newsprites\\cessna_120x72.png",   "sneaker.png",
    "newsprites\\pinecone_24x48.png",  "newsprites\\splash_96x64.png",
};
const std::vector<std::string> kSounds = {
    "hit1.wav",
    "newsounds\\conelaunch1.wav",
    "newsounds\\conelaunch1soft.wav",
    "newsounds\\hitsground.wav",
    "newsounds\\hitstrash.wav",
    "newsounds\\cessna.wav",
    "newsounds\\cessna.wav",
    "newsounds\\helichopper.wav",
    "newsounds\\ufo.wav",
    "newsounds\\zibhit1.wav",
    "newsounds\\zibdeath.wav",
    "newsounds\\ziblakedeath.wav",
    "newsounds\\introdialogue.wav",
    "newsounds\\bossintrodialogue.wav",
    "newsounds\\gamebackground.wav",
    "newsounds\\titlebackground.wav",
    "newsounds\\winningbackground.wav",
    "newsounds\\levelwon.wav",
    "newsounds\\gamefall.wav",
    "newsounds\\gamenight.wav",
    "newsounds\\splash.wav",
    "newsounds\\lakewarning.wav",
    "newsounds\\menumove.wav",
    "newsounds\\menuchoice.wav",
    "newsounds\\pause.wav",
    "newsounds\\resume.wav",
};

// Game_End's own order of the pictures, as the fake names them.
const std::vector<std::string> kPictureReleases = {
    "surface:springbackground.png",
    "surface:fallbackground.jpg",
    "surface:nightbackground.png",
    "surface:mistybackground.png",
    "surface:winterbackground.png",
    "surface:newsprites/MainScreen.jpg",
    "surface:introscreen.jpg",
    "surface:level1intro.jpg",
    "surface:level2intro.jpg",
    "surface:level3intro.jpg",
    "surface:level4intro.jpg",
    "surface:level5intro.jpg",
    "surface:zibdeath.jpg",
    "surface:lakedeath.jpg",
    "surface:newsprites/HelpScreen.jpg",
    "surface:newsprites/CreditsScreen.jpg",
    "surface:bossintro.jpg",
    "surface:victory.jpg",
};

// The tables keep the backslashes that the log prints, while the fake reports names with forward
// slashes. The name is taken by value, so the table entry itself stays as written.
std::string Slashed(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// Everything Game_End should free, in its order, leaving out the files that never loaded.
std::vector<std::string> ExpectedReleases(const std::vector<std::string>& missing) {
  // Names are compared exactly as spelled. Sheets and sounds are looked up with the tables'
  // backslashes, but pictures come from the release list with forward slashes; a name without a
  // folder, such as level3intro.jpg, matches either way.
  auto absent = [&](const std::string& file) {
    return std::find(missing.begin(), missing.end(), file) != missing.end();
  };
  std::vector<std::string> releases;
  // The picture releases already carry the fake's prefix, so it is cut off before the lookup:
  // "surface:level3intro.jpg" is looked up as "level3intro.jpg".
  for (const auto& picture : kPictureReleases) {
    if (!absent(picture.substr(std::string("surface:").size()))) releases.push_back(picture);
  }
  // Sheets and sounds are freed in load order, so they can reuse the load tables; the pictures
  // need a list of their own because their release order differs. A file listed twice gives two
  // releases, one per object.
  for (const auto& sheet : kSheets) {
    if (!absent(sheet)) releases.push_back("texture:" + Slashed(sheet));
  }
  // The fonts come between the textures and the sounds, and are expected whatever files are
  // missing, since they are not in the file tables.
  releases.push_back("font");  // the HUD's
  releases.push_back("font");  // the pause panel's heading
  for (const auto& sound : kSounds) {
    if (!absent(sound)) releases.push_back("sound:" + Slashed(sound));
  }
  return releases;
}

// The tests call Game_Init themselves, because the clock and the missing files have to be set
// before anything is loaded.
class SetupTest : public StartedMachine {};

// The files read ahead are the files loaded, as many times and in the same order, so
// no load waits behind a file it does not need and none is read for nothing.
TEST_F(SetupTest, PreloadNamesEveryFileInitLoadsInItsOrder) {
  // Game_Init is not called here, so the list can only come from the preload itself.
  Game_Preload();
  std::vector<std::string> expected;
  for (const auto* list : {&kPictures, &kSheets, &kSounds}) {
    for (const auto& file : *list) expected.push_back(Slashed(file));
  }
  // Comparing whole vectors checks order and repeats as well as names: 18 + 14 + 26 = 58 entries,
  // with the pinecone sheet and the cessna sound in there twice.
  EXPECT_EQ(fake::PreloadedFiles(), expected);
}

TEST_F(SetupTest, InitLogsEveryLoadInTableOrderThenTheReadyLine) {
  ASSERT_EQ(Game_Init(window_), 1);

  std::vector<std::string> expected;
  // The wording differs by kind and is compared exactly: surfaces end in a lower-case
  // "successful", textures and sounds in a capitalised one.
  for (const auto& file : kPictures)
    expected.push_back("LoadSurface() from " + file + " successful");
  for (const auto& file : kSheets) expected.push_back("LoadTexture() from " + file + " Successful");
  for (const auto& file : kSounds)
    expected.push_back("LoadSound() on file " + file + " Successful");
  expected.push_back("Game Specific Objects Initialized");
  EXPECT_EQ(LogLines(), expected);

  // A few lines byte for byte, backslashes and all.
  const auto lines = LogLines();
  // This has to stop the test on a mismatch, as the lines below are read by index. The total is 18
  // pictures, 14 sheets, 26 sounds and the ready line.
  ASSERT_EQ(lines.size(), 59u);
  EXPECT_EQ(lines[4], "LoadSurface() from newsprites\\MainScreen.jpg successful");
  EXPECT_EQ(lines[17], "LoadSurface() from victory.jpg successful");
  EXPECT_EQ(lines[18], "LoadTexture() from newsprites\\zib_72x128.png Successful");
  EXPECT_EQ(lines[30], "LoadTexture() from newsprites\\pinecone_24x48.png Successful");
  EXPECT_EQ(lines[31], "LoadTexture() from newsprites\\splash_96x64.png Successful");
  EXPECT_EQ(lines[32], "LoadSound() on file hit1.wav Successful");
  EXPECT_EQ(lines[37], "LoadSound() on file newsounds\\cessna.wav Successful");
  EXPECT_EQ(lines[38], "LoadSound() on file newsounds\\cessna.wav Successful");
  // LogLines gives the lines without their newlines, so the raw text is checked for the final one.
  const std::string ready = "Game Specific Objects Initialized\n";
  EXPECT_EQ(Log().substr(Log().size() - ready.size()), ready);
  EXPECT_EQ(gameState, STATE_TITLE);
}

TEST_F(SetupTest, InitLeavesTheWorldAtRestWithItsStartValues) {
  // The clock is set before Game_Init, and to a value other than zero, so that a tick field
  // stamped at start-up can be told from one that was never written.
  fake::SetTick(777);
  ASSERT_EQ(Game_Init(window_), 1);

  EXPECT_EQ(player.x, 50.0f);
  EXPECT_EQ(player.y, 625.0f);
  EXPECT_EQ(player.width, 72);
  EXPECT_EQ(player.height, 128);
  EXPECT_EQ(player.speed, 10);
  EXPECT_EQ(player.frameDelay, 80);
  EXPECT_EQ(player.lastFrameTick, 777u);
  EXPECT_EQ(player.frame, 0);
  EXPECT_TRUE(player.facingRight);
  EXPECT_FALSE(player.visible);
  EXPECT_EQ(player.health, 1000);
  EXPECT_EQ(lakeHealth, 10);
  EXPECT_EQ(level, 1);

  // The pinecone's box is 46 high, while the menu cursor, which uses the other load of the same
  // sheet, is 48.
  for (const Pinecone& p : pinecones) {
    EXPECT_EQ(p.width, 24);
    EXPECT_EQ(p.height, 46);
    EXPECT_EQ(p.moveY, 15.0f);
    EXPECT_FALSE(p.active);
    EXPECT_TRUE(p.rising);
  }
  for (const Explosion& e : bigExplosions) {
    EXPECT_EQ(e.width, 224);
    EXPECT_EQ(e.height, 124);
    EXPECT_EQ(e.frameDelay, 50);
    EXPECT_EQ(e.lastFrameTick, 777u);
    EXPECT_FALSE(e.active);
  }
  for (const Explosion& e : smallExplosions) {
    EXPECT_EQ(e.width, 72);
    EXPECT_EQ(e.height, 72);
    EXPECT_EQ(e.frameDelay, 50);
    EXPECT_FALSE(e.active);
  }
  EXPECT_EQ(menuCursor.width, 24);
  EXPECT_EQ(menuCursor.height, 48);
  EXPECT_FALSE(menuCursor.active);

  struct Expected {
    const char* name;
    const Aircraft* aircraft;
    float x, moveX;
    int width, height, frameDelay;
    bool facingRight;
    int respawnDelay, dropWidth, dropHeight;
    float dropMoveY;
  };
  // In each row the facing agrees with the sign of moveX: the saucer at -4 and the cessna at -2
  // face left, the cargo plane at 3 and the chopper at 2 face right.
  const Expected kAircraft[] = {
      {"saucer", &saucer, 800, -4, 120, 112, 80, false, 0, 64, 48, 3},
      {"cargoPlane", &cargoPlane, 10, 3, 160, 72, 80, true, 150, 64, 64, 2},
      {"chopper", &chopper, 500, 2, 112, 80, 80, true, 0, 48, 48, 3},
      {"cessna", &cessna, 700, -2, 120, 72, 50, false, 60, 48, 48, 2},
  };
  for (const Expected& e : kAircraft) {
    SCOPED_TRACE(e.name);
    const Aircraft& a = *e.aircraft;
    EXPECT_EQ(a.x, e.x);
    EXPECT_EQ(a.y, 10.0f);
    EXPECT_EQ(a.width, e.width);
    EXPECT_EQ(a.height, e.height);
    EXPECT_EQ(a.moveX, e.moveX);
    EXPECT_EQ(a.frameDelay, e.frameDelay);
    EXPECT_EQ(a.facingRight, e.facingRight);
    EXPECT_EQ(a.respawnCounter, 0);
    EXPECT_EQ(a.respawnDelay, e.respawnDelay);
    EXPECT_EQ(a.frame, 0);
    EXPECT_FALSE(a.visible);
    EXPECT_FALSE(a.enabled);
    EXPECT_EQ(a.dropIndex, 0);
    EXPECT_EQ(a.dropInterval, 0u);
    EXPECT_EQ(a.lastFrameTick, 777u);
    EXPECT_EQ(a.lastDropTick, 777u);
    // Every item in the pool is checked, not just the first: all wait inactive at (700, 0) with no
    // sideways speed, but already have their own aircraft's size and fall speed.
    for (const TrashItem& d : a.drops) {
      EXPECT_EQ(d.x, 700.0f);
      EXPECT_EQ(d.y, 0.0f);
      EXPECT_EQ(d.width, e.dropWidth);
      EXPECT_EQ(d.height, e.dropHeight);
      EXPECT_EQ(d.moveX, 0.0f);
      EXPECT_EQ(d.moveY, e.dropMoveY);
      EXPECT_FALSE(d.active);
    }
  }

  // The pinecone sheet and the cessna's sound are loaded twice, as separate objects.
  ASSERT_NE(pinecones[0].texture, nullptr);
  // Both textures must be non-null first; otherwise one failed load would make the pointers differ
  // and the next check would pass for the wrong reason.
  ASSERT_NE(menuCursor.texture, nullptr);
  EXPECT_NE(menuCursor.texture, pinecones[0].texture);
  EXPECT_EQ(pinecones[1].texture, nullptr);  // the pool's sheet lives in its first item
  ASSERT_NE(cessnaSound, nullptr);
  EXPECT_NE(cessnaSound, cargoPlaneSound);

  EXPECT_NE(hudFont, nullptr);
  EXPECT_NE(panelFont, nullptr);
  EXPECT_NE(panelFont, hudFont);
  // RECT has no equality operator, so the fields are compared one by one. The rows are 20 high and
  // 25 apart, with tops at 5, 30, 55 and 80.
  const RECT rects[] = {fpsRect, healthRect, lakeHealthRect, levelRect};
  const RECT expectedRects[] = {
      {2, 5, 200, 25}, {2, 30, 150, 50}, {2, 55, 150, 75}, {2, 80, 150, 100}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rects[i].left, expectedRects[i].left);
    EXPECT_EQ(rects[i].top, expectedRects[i].top);
    EXPECT_EQ(rects[i].right, expectedRects[i].right);
    EXPECT_EQ(rects[i].bottom, expectedRects[i].bottom);
  }
}

TEST_F(SetupTest, MissingHitSoundFailsAfterEverySoundWasTried) {
  fake::MissingFile("hit1.wav");
  EXPECT_EQ(Game_Init(window_), 0);

  const auto lines = LogLines();
  // A failed load still writes one line, so all 58 files are accounted for; only the ready line is
  // absent.
  ASSERT_EQ(lines.size(), 58u);
  EXPECT_EQ(lines[32], "LoadSound() Create failed on file hit1.wav");
  EXPECT_EQ(lines.back(), "LoadSound() on file newsounds\\resume.wav Successful");
  EXPECT_EQ(LogCount("Game Specific Objects Initialized"), 0);
  // The state, fonts and text rectangles keep their empty values, which shows that Game_Init
  // returned before setting them.
  EXPECT_EQ(gameState, 0);
  EXPECT_EQ(hudFont, nullptr);
  EXPECT_EQ(panelFont, nullptr);
  EXPECT_EQ(fpsRect.right, 0);
  EXPECT_EQ(levelRect.bottom, 0);
  EXPECT_NE(titleMusic, nullptr);  // the loads after it still ran
}

TEST_F(SetupTest, OtherMissingAssetsAreLeftOutAndEverythingElseIsFreedOnce) {
  // One file of each kind is missing: a sheet, a sound and a picture. None of them is fatal, so
  // Game_Init still returns 1.
  const std::vector<std::string> missing = {"sneaker.png", "newsounds\\ufo.wav", "level3intro.jpg"};
  for (const auto& file : missing) fake::MissingFile(file);
  ASSERT_EQ(Game_Init(window_), 1);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(cessna.drops[0].texture, nullptr);
  EXPECT_EQ(saucerSound, nullptr);
  EXPECT_EQ(level3IntroScreen, nullptr);

  // A frame with a sneaker and a banana peel falling draws only the peel.
  cessna.drops[2].active = true;
  saucer.drops[2].active = true;
  saucer.visible = true;
  gameState = 0;  // no step: only the drawing is under test here
  fake::ClearDraws();
  Game_Run(window_);
  // Requiring the peel keeps the sneaker check from passing merely because nothing was drawn.
  bool sawBanana = false;
  for (const auto& draw : fake::Draws()) {
    EXPECT_EQ(draw.name.find("sneaker"), std::string::npos);
    sawBanana = sawBanana || draw.name == "texture:banana peelreal.png";
  }
  EXPECT_TRUE(sawBanana);

  // The shell's objects go first, before the count is taken, so that their releases stay out of
  // the compared range and the live count can reach zero.
  ReleaseShellObjects();
  const size_t before = fake::Releases().size();
  Game_End(window_);
  const std::vector<std::string> released(fake::Releases().begin() + before,
                                          fake::Releases().end());
  EXPECT_EQ(released, ExpectedReleases(missing));
  EXPECT_EQ(fake::LiveObjects(), 0);
}

TEST_F(SetupTest, EndFreesEveryAssetOnceInItsOwnOrderAndWritesFiveLines) {
  ASSERT_EQ(Game_Init(window_), 1);
  ReleaseShellObjects();
  const size_t before = fake::Releases().size();
  // Clears the lines written by Game_Init, since the next check compares the whole log.
  ClearLog();

  Game_End(window_);

  // The last message starts with a newline of its own, which leaves a blank line before it.
  EXPECT_EQ(Log(),
            "Surfaces Released\nTextures Released\nFonts Released\nSounds Deleted\n"
            "\nGame shut down!\n");
  const std::vector<std::string> released(fake::Releases().begin() + before,
                                          fake::Releases().end());
  EXPECT_EQ(released, ExpectedReleases({}));
  EXPECT_EQ(fake::LiveObjects(), 0);
}

TEST_F(SetupTest, EndWithoutFontsStillWritesItsLines) {
  ASSERT_EQ(Game_Init(window_), 1);
  // The loop goes through the addresses of the globals so that it can null them after the release;
  // Game_End would otherwise be left with pointers to freed fonts.
  for (Font** font : {&hudFont, &panelFont}) {  // as if the fonts had never been made
    Release(*font);
    *font = nullptr;
  }
  ClearLog();
  const size_t before = fake::Releases().size();

  Game_End(window_);

  // The line is written even though no font was freed, so it marks the stage reached and not a
  // release.
  EXPECT_EQ(LogCount("Fonts Released\n"), 1);
  const std::vector<std::string> released(fake::Releases().begin() + before,
                                          fake::Releases().end());
  EXPECT_EQ(std::count(released.begin(), released.end(), "font"), 0);
  // With position 0, rfind matches only at the very start, so an entry such as "twice:font" would
  // return 0 and fail.
  for (const auto& entry : released) EXPECT_NE(entry.rfind("twice:", 0), 0u) << entry;
}

}  // namespace
