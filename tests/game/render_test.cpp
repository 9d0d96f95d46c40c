// The render pass on the fake machine: the sheet cell each sprite shows, the picture
// each screen value shows, the draw order and sheets of a busy frame, and the HUD.
#include "game/render/render.h"

#include "game/world/world.h"
#include "tests/game/frame_machine.h"

namespace {

using fake::DrawCall;

// Fixture for the tests below: each starts from an initialised game in play with an empty log and
// no recorded draws, sets the world's globals directly, calls Render_Frame and reads what the fake
// device recorded.
class RenderTest : public StartedMachine {
 protected:
  // The base SetUp must run first, since Game_Init is given its window_. Game_Init must come
  // before the state is set, and both records are cleared last so that nothing from starting up is
  // counted by a test.
  void SetUp() override {
    StartedMachine::SetUp();
    ASSERT_EQ(Game_Init(window_), 1);
    // The frames drawn here are frames of play, without the lines the title and the
    // level cards write over their pictures (and before the level's clock runs).
    gameState = STATE_PLAYING;
    levelClockPending = true;
    ClearLog();
    fake::ClearDraws();
  }

  // Copies the recorded draws of one kind, in the order they were drawn. Being copies, they stay
  // usable after fake::ClearDraws().
  static std::vector<DrawCall> DrawsOf(DrawCall::Kind kind) {
    std::vector<DrawCall> found;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == kind) found.push_back(draw);
    }
    return found;
  }
};

// Compares side by side with EXPECT, so one failure reports each side that differs. Failures carry
// this helper's position, so the looping callers add a SCOPED_TRACE to tell which case failed.
void ExpectRect(const RECT& actual, const RECT& expected) {
  EXPECT_EQ(actual.left, expected.left);
  EXPECT_EQ(actual.top, expected.top);
  EXPECT_EQ(actual.right, expected.right);
  EXPECT_EQ(actual.bottom, expected.bottom);
}

// One row of the cell table. The arrange functions capture nothing, so they fit a plain function
// pointer, and cell points at the live global rectangle, which is read only after the frame has
// filled it.
struct CellCase {
  const char* name;
  void (*arrange)();
  const RECT* cell;
  // Right and bottom lie one past the cell. Cells are usually separated by one pixel, after a
  // margin of one: for Zib's 72 x 128 cells, column 2 starts at 1 + 2 * 73 = 147 and ends at 219,
  // and row 2 starts at 1 + 2 * 129 = 259 and ends at 387.
  RECT expected;
};

// The world is not reset between cases, so what one arranges is still there for the next. Each
// case must therefore set whatever its own expected cell depends on.
TEST_F(RenderTest, EverySpriteShowsItsCellOfTheSheet) {
  const CellCase cases[] = {
      {"Zib standing, facing right",
       [] {
         player.frame = kStandingFrame;
         player.facingRight = true;
       },
       &player.sourceRect,
       {1, 259, 73, 387}},
      {"Zib standing, facing left",
       [] {
         // Standing has a single cell for both directions, so the rectangle is the same as in the
         // case before.
         player.frame = kStandingFrame;
         player.facingRight = false;
       },
       &player.sourceRect,
       {1, 259, 73, 387}},
      {"Zib walking right, cell 0",
       [] {
         // While walking, the direction chooses the row and the frame the column: right is the row
         // at top 1, left the row at top 130.
         player.frame = 0;
         player.facingRight = true;
       },
       &player.sourceRect,
       {1, 1, 73, 129}},
      {"Zib walking right, cell 2",
       [] {
         player.frame = 2;
         player.facingRight = true;
       },
       &player.sourceRect,
       {147, 1, 219, 129}},
      {"Zib walking left, cell 1",
       [] {
         player.frame = 1;
         player.facingRight = false;
       },
       &player.sourceRect,
       {74, 130, 146, 258}},
      {"big explosion, cell 1",
       [] {
         // Column 1 of the 224 pixel wide cells starts at 1 + 225 = 226 and ends at 450.
         bigExplosions[4].active = true;
         bigExplosions[4].frame = 1;
       },
       &bigExplosions[4].sourceRect,
       {226, 1, 450, 125}},
      {"small explosion, cell 0",
       [] {
         smallExplosions[19].active = true;
         smallExplosions[19].frame = 0;
       },
       &smallExplosions[19].sourceRect,
       {1, 1, 73, 73}},
      {"small explosion, cell 1",
       [] {
         smallExplosions[0].active = true;
         smallExplosions[0].frame = 1;
       },
       &smallExplosions[0].sourceRect,
       {74, 1, 146, 73}},
      {"idle explosion keeps its cell",
       [] {
         // The rectangle {9, 8, 7, 6} is no cell of the sheet, so finding it unchanged shows that
         // an inactive explosion is passed over; frame 1 would otherwise give {226, 1, 450, 125}.
         // The pinecone cases that follow never set active, yet still expect their cell.
         bigExplosions[7].active = false;
         bigExplosions[7].frame = 1;
         bigExplosions[7].sourceRect = {9, 8, 7, 6};
       },
       &bigExplosions[7].sourceRect,
       {9, 8, 7, 6}},
      {"pinecone rising",
       [] { pinecones[49].rising = true; },
       &pinecones[49].sourceRect,
       {1, 2, 25, 48}},
      {"pinecone falling",
       [] { pinecones[3].rising = false; },
       &pinecones[3].sourceRect,
       {26, 2, 50, 48}},
      {"saucer moving left", [] { saucer.frame = 0; }, &saucer.sourceRect, {1, 1, 121, 113}},
      {"saucer turning", [] { saucer.frame = 1; }, &saucer.sourceRect, {122, 1, 242, 113}},
      {"saucer moving right",
       [] {
         // The saucer's three cells stand in one row, so only left moves with the frame: 1, 122,
         // 243.
         saucer.frame = 2;
         saucer.facingRight = true;
       },
       &saucer.sourceRect,
       {243, 1, 363, 113}},
      {"chopper right, cell 1",
       [] {
         // The chopper's right-facing row is the second, at 1 + 81 = 82, and its left-facing row
         // the third, at 1 + 2 * 81 = 163.
         chopper.frame = 1;
         chopper.facingRight = true;
       },
       &chopper.sourceRect,
       {114, 82, 226, 162}},
      {"chopper left, cell 0",
       [] {
         chopper.frame = 0;
         chopper.facingRight = false;
       },
       &chopper.sourceRect,
       {1, 163, 113, 243}},
      {"cessna left, cell 0",
       [] {
         // For the cessna and the cargo plane the left-facing row is the upper one and the
         // right-facing row starts at 74, the reverse of Zib's walking rows.
         cessna.frame = 0;
         cessna.facingRight = false;
       },
       &cessna.sourceRect,
       {1, 1, 121, 73}},
      {"cessna right, cell 1",
       [] {
         cessna.frame = 1;
         cessna.facingRight = true;
       },
       &cessna.sourceRect,
       {122, 74, 242, 146}},
      {"cargo plane right, cell 0",
       [] {
         cargoPlane.frame = 0;
         cargoPlane.facingRight = true;
       },
       &cargoPlane.sourceRect,
       {1, 74, 161, 146}},
      {"cargo plane left, cell 1",
       [] {
         cargoPlane.frame = 1;
         cargoPlane.facingRight = false;
       },
       &cargoPlane.sourceRect,
       {162, 1, 322, 73}},
      {"menu cursor", [] {}, &menuCursor.sourceRect, {1, 1, 25, 49}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    Render_Frame();
    ExpectRect(*c.cell, c.expected);
  }
}

TEST_F(RenderTest, EachScreenValueShowsItsPicture) {
  // Indexed by the screen value itself, so the unused entry 0 holds a null pointer. The loop's
  // upper bound must stay within this table.
  const char* const pictures[] = {
      nullptr,
      "surface:newsprites/MainScreen.jpg",
      "surface:springbackground.png",
      "surface:mistybackground.png",
      "surface:fallbackground.jpg",
      "surface:nightbackground.png",
      "surface:introscreen.jpg",
      "surface:level1intro.jpg",
      "surface:level2intro.jpg",
      "surface:level3intro.jpg",
      "surface:level4intro.jpg",
      "surface:level5intro.jpg",
      "surface:winterbackground.png",
      "surface:zibdeath.jpg",
      "surface:lakedeath.jpg",
      "surface:newsprites/HelpScreen.jpg",
      "surface:newsprites/CreditsScreen.jpg",
      "surface:bossintro.jpg",
      "surface:victory.jpg",
  };
  for (int32_t value = 1; value <= 18; ++value) {
    SCOPED_TRACE(value);
    screen = value;
    // Without this the stretches of earlier values would add up and the count of one would fail
    // from the second value on.
    fake::ClearDraws();
    Render_Frame();
    const auto stretches = DrawsOf(DrawCall::Stretch);
    ASSERT_EQ(stretches.size(), 1u);
    EXPECT_EQ(stretches[0].name, pictures[value]);
    EXPECT_EQ(stretches[0].flags, D3DTEXF_NONE);
  }
  // The log was last cleared in SetUp, so this covers all eighteen frames at once.
  EXPECT_EQ(LogCount("Problem With Background Switch"), 0);
}

TEST_F(RenderTest, UnknownScreenShowsTheSpringBackgroundAndSaysSoEveryFrame) {
  // The values just outside the valid range 1 to 18 on either side, and a negative one.
  for (int32_t value : {0, 19, -5}) {
    SCOPED_TRACE(value);
    screen = value;
    ClearLog();
    fake::ClearDraws();
    // Two frames without clearing in between: the message must come once for each frame, not just
    // when the bad value first appears.
    Render_Frame();
    Render_Frame();
    EXPECT_EQ(LogCount("Problem With Background Switch\n"), 2);
    const auto stretches = DrawsOf(DrawCall::Stretch);
    ASSERT_EQ(stretches.size(), 2u);
    EXPECT_EQ(stretches[0].object, springBackground);
    EXPECT_EQ(stretches[1].object, springBackground);
  }
}

// Fills one frame with something from each layer and compares the complete draw list, so an extra,
// missing or reordered call fails. The x values are all different and serve as tags that tell
// which item a recorded sprite came from.
TEST_F(RenderTest, BusyFrameDrawsInLayersWithEachPoolsFirstSheet) {
  screen = 2;
  bigExplosions[3] = {};  // not the first item: its own texture field is empty
  bigExplosions[3].active = true;
  bigExplosions[3].x = 11;
  bigExplosions[3].y = 12;
  // The reset above covers the size as well, so it is given again: 224 x 124, matching the source
  // {1, 1, 225, 125} checked at the end.
  bigExplosions[3].width = 224;
  bigExplosions[3].height = 124;
  smallExplosions[5].active = true;
  smallExplosions[5].x = 21;
  smallExplosions[5].y = 22;
  player.visible = true;
  player.x = 31;
  player.frame = kStandingFrame;
  for (Aircraft* a : {&saucer, &cargoPlane, &chopper, &cessna}) a->visible = true;
  saucer.x = 41;
  cargoPlane.x = 42;
  chopper.x = 43;
  cessna.x = 44;
  // Item 7 is switched on before item 2, but the list expects x 52 before 57: a pool is drawn in
  // index order, not in order of activation.
  pinecones[7].active = true;
  pinecones[7].x = 57;
  pinecones[2].active = true;
  pinecones[2].x = 52;
  pinecones[2].rising = false;
  // The drops have a layer order of their own, cargo plane, cessna, saucer, chopper, which differs
  // from that of the aircraft. The saucer and the chopper use drop 1, while the texture expected
  // is that of their drop 0.
  cessna.drops[0].active = true;
  cessna.drops[0].x = 60;
  cargoPlane.drops[0].active = true;
  cargoPlane.drops[0].x = 61;
  saucer.drops[1].active = true;
  saucer.drops[1].x = 62;
  chopper.drops[1].active = true;
  chopper.drops[1].x = 63;
  menuCursor.active = true;
  menuCursor.x = 70;
  menuCursor.y = 71;

  Render_Frame();

  // A null object means that the object is not compared. The x and hasSource fields count only for
  // sprites and are fillers in the other rows.
  struct Expected {
    DrawCall::Kind kind;
    const char* name;
    const void* object;
    float x;
    // True for sprites cut from a sheet of cells; false for the drops, which are drawn without a
    // source rectangle.
    bool hasSource;
  };
  const Expected expected[] = {
      {DrawCall::BeginScene, "", nullptr, 0, false},
      {DrawCall::Clear, "", nullptr, 0, false},
      {DrawCall::Stretch, "surface:springbackground.png", springBackground, 0, false},
      {DrawCall::SpriteBegin, "", nullptr, 0, false},
      {DrawCall::Sprite, "texture:newsprites/bigboom_224x124.png", bigExplosions[0].texture, 11,
       true},
      {DrawCall::Sprite, "texture:newsprites/smallboom_72x72.png", smallExplosions[0].texture, 21,
       true},
      {DrawCall::Sprite, "texture:newsprites/zib_72x128.png", player.texture, 31, true},
      {DrawCall::Sprite, "texture:newsprites/saucer_120x112.png", saucer.texture, 41, true},
      {DrawCall::Sprite, "texture:newsprites/cargo_160x72.png", cargoPlane.texture, 42, true},
      {DrawCall::Sprite, "texture:newsprites/chopper_112x80.png", chopper.texture, 43, true},
      {DrawCall::Sprite, "texture:newsprites/cessna_120x72.png", cessna.texture, 44, true},
      {DrawCall::Sprite, "texture:newsprites/pinecone_24x48.png", pinecones[0].texture, 52, true},
      {DrawCall::Sprite, "texture:newsprites/pinecone_24x48.png", pinecones[0].texture, 57, true},
      {DrawCall::Sprite, "texture:dead fish.png", cargoPlane.drops[0].texture, 61, false},
      {DrawCall::Sprite, "texture:sneaker.png", cessna.drops[0].texture, 60, false},
      {DrawCall::Sprite, "texture:banana peelreal.png", saucer.drops[0].texture, 62, false},
      {DrawCall::Sprite, "texture:soda can.png", chopper.drops[0].texture, 63, false},
      {DrawCall::Sprite, "texture:newsprites/pinecone_24x48.png", menuCursor.texture, 70, true},
      {DrawCall::Text, "FPS: 66.666664", hudFont, 0, false},
      {DrawCall::Text, "Health: 1000", hudFont, 0, false},
      {DrawCall::Text, "Lake Health: 10", hudFont, 0, false},
      {DrawCall::Text, "Level:  1", hudFont, 0, false},
      {DrawCall::Text, "Score: 0", hudFont, 0, false},  // in play, under the clock's place
      {DrawCall::SpriteEnd, "", nullptr, 0, false},
      {DrawCall::EndScene, "", nullptr, 0, false},
      {DrawCall::Present, "", nullptr, 0, false},
  };
  const auto& draws = fake::Draws();
  // Must be an ASSERT, because the loop and the fixed indices below rely on both lists having the
  // same length.
  ASSERT_EQ(draws.size(), std::size(expected));
  for (size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(draws[i].kind, expected[i].kind);
    EXPECT_EQ(draws[i].name, expected[i].name);
    if (expected[i].object) {
      EXPECT_EQ(draws[i].object, expected[i].object);
    }
    if (draws[i].kind == DrawCall::Sprite) {
      EXPECT_EQ(draws[i].x, expected[i].x);
      EXPECT_EQ(draws[i].hasSource, expected[i].hasSource);
      // Opaque white, which leaves the texture's own colours unchanged.
      EXPECT_EQ(draws[i].color, 0xFFFFFFFFu);
    }
  }
  // The fixed indices here follow the expected list: 1 is the clear, to opaque blue, 3 the sprite
  // begin, 4 the big explosion, 6 Zib, 11 the first pinecone and 17 the cursor. A row added to the
  // list shifts them.
  EXPECT_EQ(draws[1].color, 0xFF0000FFu);
  EXPECT_EQ(draws[1].flags, D3DCLEAR_TARGET);
  EXPECT_EQ(draws[3].flags, D3DXSPRITE_ALPHABLEND);
  // The cells drawn are the ones computed this frame: the falling pinecone, standing Zib.
  ExpectRect(draws[11].source, {26, 2, 50, 48});
  ExpectRect(draws[6].source, {1, 259, 73, 387});
  ExpectRect(draws[4].source, {1, 1, 225, 125});
  // The cursor has a sheet of its own, not the pinecones'.
  EXPECT_NE(draws[17].object, draws[11].object);
  // The cursor is the last sprite of the frame, so the shared drawPosition still holds its place.
  EXPECT_EQ(drawPosition.x, 70.0f);
  EXPECT_EQ(drawPosition.y, 71.0f);
  EXPECT_EQ(drawPosition.z, 0.0f);
}

// The two ticks give the frame rate line, the next three fields the other lines.
struct HudCase {
  uint32_t frameStart;
  uint32_t now;
  int32_t health;
  int32_t lake;
  int32_t level;
  const char* lines[4];
};

TEST_F(RenderTest, HudShowsItsFourLinesInBlackInTheirRectangles) {
  // The rates follow 1000 / (elapsed + 15): 1 ms gives 1000 / 16 = 62.5, 0 ms gives 66.666664 as a
  // float, and 5 ms gives 50. In the second case the tick wraps from 4294967295 to 0, which
  // unsigned subtraction still counts as 1 ms. Health and lake health below zero are shown as 0.
  const HudCase cases[] = {
      {1000, 1001, 1000, 10, 1, {"FPS: 62.500000", "Health: 1000", "Lake Health: 10", "Level:  1"}},
      {4294967295u, 0, -3, 0, 5, {"FPS: 62.500000", "Health: 0", "Lake Health: 0", "Level:  5"}},
      {200, 200, -120, -4, 2, {"FPS: 66.666664", "Health: 0", "Lake Health: 0", "Level:  2"}},
      {500, 505, 776, 9, 3, {"FPS: 50.000000", "Health: 776", "Lake Health: 9", "Level:  3"}},
      // Back to figures shown before: each line follows its figure, frame by frame.
      {1000, 1001, 1000, 10, 1, {"FPS: 62.500000", "Health: 1000", "Lake Health: 10", "Level:  1"}},
  };
  // Each line is 20 high and starts 25 below the one before; the first is wider than the rest.
  const RECT rects[] = {{2, 5, 200, 25}, {2, 30, 150, 50}, {2, 55, 150, 75}, {2, 80, 150, 100}};
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    fake::SetTick(c.frameStart);
    HoldTick(c.frameStart);  // as the frame holds it; the rate is the real time since
    frameStartTick = c.frameStart;
    // The clock moves on only after the start has been held, so the difference between the two
    // ticks is what the rate line measures.
    fake::SetTick(c.now);
    player.health = c.health;
    lakeHealth = c.lake;
    level = c.level;
    fake::ClearDraws();
    Render_Frame();
    const auto texts = DrawsOf(DrawCall::Text);
    ASSERT_EQ(texts.size(), 5u);  // the four, then the score's line of play
    EXPECT_EQ(texts[4].name, "Score: 0");
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(texts[i].name, c.lines[i]);
      ExpectRect(texts[i].rect, rects[i]);
      EXPECT_EQ(texts[i].color, 0xFF000000u);
      EXPECT_EQ(texts[i].flags, 0u);
      EXPECT_EQ(texts[i].object, hudFont);
    }
  }
}

TEST_F(RenderTest, WithoutAFontTheFrameHasNoTextButEverythingElse) {
  Release(hudFont);
  // Cleared along with the release, so that the frame finds no font instead of a pointer to a
  // released one.
  hudFont = nullptr;
  player.visible = true;
  Render_Frame();
  EXPECT_TRUE(DrawsOf(DrawCall::Text).empty());
  // Zib is the only thing made visible, so the one sprite is his; losing the text must not end the
  // frame early.
  EXPECT_EQ(DrawsOf(DrawCall::Sprite).size(), 1u);
  EXPECT_EQ(fake::Draws().back().kind, DrawCall::Present);
}

TEST_F(RenderTest, FailedSceneDrawsNothingButIsStillPresented) {
  fake::FailStep("BeginScene");
  // Zib and the cursor would both leave sprites in the list if the frame went on after the failed
  // begin.
  player.visible = true;
  menuCursor.active = true;
  screen = 0;  // not even the bad-screen line: nothing is looked at
  Render_Frame();
  const auto& draws = fake::Draws();
  // Exactly two calls: no clear and no sprites, and no end for a scene that never began.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].kind, DrawCall::BeginScene);
  EXPECT_EQ(draws[1].kind, DrawCall::Present);
  EXPECT_EQ(LogCount("Problem With Background Switch"), 0);
}

TEST_F(RenderTest, MissingPictureLeavesTheClearAndMissingSheetLeavesNoSprite) {
  // SetUp has already loaded everything with the files present, so the world is put back and
  // started a second time. The files must be marked missing before StartServices and Game_Init for
  // the loading to meet the gap.
  ResetWorldToProgramStart();
  hudStyle = HudStyle::Classic;  // the HUD of text lines, counted below
  frameRateShown = true;
  fake::MissingFile("springbackground.png");
  fake::MissingFile("newsprites\\zib_72x128.png");
  StartServices();
  // Initialising still reports success although two pictures cannot be loaded.
  ASSERT_EQ(Game_Init(window_), 1);
  // The same state of play as in SetUp, set again because the world was reset.
  gameState = STATE_PLAYING;
  levelClockPending = true;
  fake::ClearDraws();
  screen = 2;
  player.visible = true;
  Render_Frame();
  EXPECT_TRUE(DrawsOf(DrawCall::Stretch).empty());
  // Zib is visible, yet without his sheet no sprite is recorded for him.
  EXPECT_TRUE(DrawsOf(DrawCall::Sprite).empty());
  EXPECT_EQ(DrawsOf(DrawCall::Clear).size(), 1u);
  EXPECT_EQ(DrawsOf(DrawCall::Text).size(), 5u);  // the HUD's four and the score's
}

}  // namespace
