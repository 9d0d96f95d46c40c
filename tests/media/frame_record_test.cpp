// Telling frames apart by their digests: a frame that draws the same things in the same
// order matches, and a change of any one thing a draw is compared by does not.
#include "media/display/frame_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds small frame records from lists of draws and checks when two of them compare equal and
// which area of the screen differs between them. TitleFrame gives the base list, a test edits a
// copy of it by position, and Record replays the list through ResetRecord and AppendDraw. The
// results then go to SameFrame or ChangedArea. A draw's text is kept beside its command because
// AppendDraw takes the bytes and their length separately.
struct Draw {
  DrawCommand command;
  std::string text;
};

// A title frame: the clear, the picture, the cursor and two HUD lines.
std::vector<Draw> TitleFrame() {
  // The braces zero the fields left unset, so two builds of this frame agree in them too.
  DrawCommand clear{};
  clear.op = DrawOp::Clear;
  clear.color = 0xFF0000FF;
  DrawCommand picture{};
  picture.op = DrawOp::Stretch;
  picture.serial = 7;
  DrawCommand cursor{};
  cursor.op = DrawOp::Sprite;
  cursor.alphaBlend = true;
  cursor.color = 0xFFFFFFFF;
  cursor.serial = 9;
  cursor.rect = RECT{1, 1, 25, 49};
  cursor.x = 600;
  cursor.y = 250;
  DrawCommand line{};
  line.op = DrawOp::Text;
  line.alphaBlend = true;
  line.color = 0xFF000000;
  line.serial = 11;
  line.rect = RECT{2, 5, 200, 25};
  // Copies the first line's colour and serial, so the two text draws differ only in rectangle and
  // text.
  DrawCommand level = line;
  level.rect = RECT{2, 80, 150, 100};
  // The tests edit these draws by index, 0 for the clear up to 4 for the level line, so a new draw
  // put in the middle would shift their targets.
  return {{clear, ""}, {picture, ""}, {cursor, ""}, {line, "FPS: 66.666664"}, {level, "Level:  1"}};
}

std::unique_ptr<FrameRecord> Record(const std::vector<Draw>& draws) {
  auto record = std::make_unique<FrameRecord>();
  ResetRecord(*record);
  for (const Draw& draw : draws) {
    // The length leaves out the terminating zero. A refused draw fails the test here, but the
    // record is still returned.
    EXPECT_TRUE(AppendDraw(*record, draw.command, draw.text.data(),
                           static_cast<uint32_t>(draw.text.size())));
  }
  return record;
}

TEST(FrameRecord, TheSameDrawsMatch) {
  EXPECT_TRUE(SameFrame(*Record(TitleFrame()), *Record(TitleFrame())));
}

struct Change {
  const char* what;
  std::function<void(std::vector<Draw>&)> apply;
};

TEST(FrameRecord, AnyChangeOfOneDrawTellsTheFramesApart) {
  const Change changes[] = {
      {"clear colour", [](auto& d) { d[0].command.color = 0xFF0000FE; }},
      {"kind of draw", [](auto& d) { d[0].command.op = DrawOp::None; }},
      {"picture content", [](auto& d) { d[1].command.serial = 8; }},
      {"blending", [](auto& d) { d[2].command.alphaBlend = false; }},
      {"sprite tint", [](auto& d) { d[2].command.color = 0x80FFFFFF; }},
      {"cell left", [](auto& d) { d[2].command.rect.left = 2; }},
      {"cell top", [](auto& d) { d[2].command.rect.top = 2; }},
      {"cell right", [](auto& d) { d[2].command.rect.right = 26; }},
      {"cell bottom", [](auto& d) { d[2].command.rect.bottom = 50; }},
      {"sprite x", [](auto& d) { d[2].command.x = 601; }},
      {"sprite y", [](auto& d) { d[2].command.y = -250; }},
      {"text, ninth byte", [](auto& d) { d[3].text = "FPS: 66.566664"; }},
      {"text, last byte", [](auto& d) { d[3].text = "FPS: 66.666665"; }},
      {"text, one byte longer", [](auto& d) { d[3].text += " "; }},
      {"text moved between lines",
       [](auto& d) {
         // Joined end to end, the two texts are the same bytes as before, so this passes only if
         // the record also tells where one text ends and the next begins.
         d[3].text += "L";
         d[4].text = "evel:  1";
       }},
      {"text colour", [](auto& d) { d[4].command.color = 0xFF000001; }},
      {"text rectangle", [](auto& d) { d[4].command.rect.bottom = 101; }},
      {"order of two draws", [](auto& d) { std::swap(d[3], d[4]); }},
      {"one draw fewer", [](auto& d) { d.pop_back(); }},
      {"one draw more", [](auto& d) { d.push_back(d.back()); }},
  };
  const auto title = Record(TitleFrame());
  for (const Change& change : changes) {
    std::vector<Draw> draws = TitleFrame();
    change.apply(draws);
    EXPECT_FALSE(SameFrame(*title, *Record(draws))) << change.what;
  }
}

// 1024 x 768 is 786,432 pixels, so a limit of 25 hundredths is 196,608 pixels.
constexpr RECT kFrame{0, 0, 1024, 768};
constexpr int kLargest = 25;  // hundredths of the frame

// The expected area is in frame pixels with right and bottom exclusive: the 24 x 48 cursor at 600,
// 250 ends at 624, 298.
struct AreaCase {
  const char* what;
  std::function<void(std::vector<Draw>&)> apply;
  bool inPart;
  RECT area;  // when drawn in part
};

// The area is one box around the old and new places of the changed draws, cut to the frame. A
// cursor moved to x = -12 covers -12 to 12, which with its old 600 to 624 gives 0 to 624.
TEST(FrameRecord, ChangedAreaCoversEveryChangedDrawAsItWasAndIs) {
  const AreaCase cases[] = {
      {"frame rate text", [](auto& d) { d[3].text = "FPS: 62.500000"; }, true, {2, 5, 200, 25}},
      {"cursor moved down", [](auto& d) { d[2].command.y = 350; }, true, {600, 250, 624, 398}},
      {"cursor and level line",
       [](auto& d) {
         // The far-apart changes share one box: left and top come from the level line (2, 80),
         // right and bottom from the cursor's old place (624, 298).
         d[2].command.x = 10;
         d[4].text = "Level:  2";
       },
       true,
       {2, 80, 624, 298}},
      {"cursor's other cell",
       [](auto& d) {
         d[2].command.rect = RECT{26, 1, 50, 49};
       },
       true,
       {600, 250, 624, 298}},
      {"cursor half off the frame",
       [](auto& d) { d[2].command.x = -12; },
       true,
       {0, 250, 624, 298}},
      {"clear colour", [](auto& d) { d[0].command.color = 0xFF00FF00; }, false, {}},
      {"another picture", [](auto& d) { d[1].command.serial = 8; }, false, {}},
      {"one draw fewer", [](auto& d) { d.pop_back(); }, false, {}},
      {"text over a quarter of the frame",
       [](auto& d) {
         // 1024 x 300 is 307,200 pixels, about 39 hundredths of the frame, so the change is over
         // the limit and no part is given.
         d[3].command.rect = RECT{0, 0, 1024, 300};
         d[3].text = "more";
       },
       false,
       {}},
      {"cursor half past the right edge",
       [](auto& d) { d[2].command.x = 1010; },
       true,
       {600, 250, 1024, 298}},
  };
  const auto title = Record(TitleFrame());
  for (const AreaCase& c : cases) {
    std::vector<Draw> draws = TitleFrame();
    c.apply(draws);
    // Starts at values no case expects, so an area left unwritten on success fails the checks
    // below.
    RECT area{-1, -1, -1, -1};
    ASSERT_EQ(ChangedArea(*Record(draws), *title, kFrame, kLargest, &area), c.inPart) << c.what;
    if (!c.inPart) continue;
    EXPECT_EQ(area.left, c.area.left) << c.what;
    EXPECT_EQ(area.top, c.area.top) << c.what;
    EXPECT_EQ(area.right, c.area.right) << c.what;
    EXPECT_EQ(area.bottom, c.area.bottom) << c.what;
  }
}

TEST(FrameRecord, NoChangedAreaBetweenTheSameFrames) {
  RECT area{};
  EXPECT_FALSE(ChangedArea(*Record(TitleFrame()), *Record(TitleFrame()), kFrame, kLargest, &area));
}

TEST(FrameRecord, AFrameMissingAForgottenDrawMatchesNothing) {
  const std::vector<Draw> draws = TitleFrame();
  auto pruned = Record(draws);
  auto object = std::make_unique<int>(0);
  // Set after the draws are appended, since ForgetObject finds the draw by this address.
  pruned->commands[2].object = object.get();
  ForgetObject(*pruned, object.get());
  EXPECT_EQ(pruned->commands[2].op, DrawOp::None);
  EXPECT_FALSE(SameFrame(*pruned, *Record(draws)));
  // Even compared with itself the pruned record must not match, so equal contents are not enough
  // once a draw is forgotten.
  EXPECT_FALSE(SameFrame(*pruned, *pruned));
}

}  // namespace
