// Every loss is seen where it happens: a piece of trash in the lake splashes where it
// fell and turns the lake's HUD line red for a moment; Zib hurt flashes red.
#include <gtest/gtest.h>

#include "game/world/pieces.h"
#include "tests/game/play_world.h"

namespace {

class LossCuesTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    levelDuration = 60000;  // the level goes on through every test here
  }

  // The cessna's piece in slot 0, its bottom one frame's fall above the landing line.
  static TrashItem& PieceAboutToLand(float x) {
    TrashItem& piece = cessna.drops[0];
    piece.active = true;
    piece.x = x;
    piece.moveX = 0.0f;
    piece.y = 738.0f - piece.height - piece.moveY;
    return piece;
  }

  static int Splashes() {
    int n = 0;
    for (const Explosion& s : splashes) n += s.active;
    return n;
  }

  static D3DCOLOR LakeLineColour() {
    D3DCOLOR colour = 0;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Text && draw.name.rfind("Lake Health: ", 0) == 0) {
        colour = draw.color;
      }
    }
    return colour;
  }

  static const fake::DrawCall* ZibDraw() {
    const fake::DrawCall* found = nullptr;
    for (const auto& draw : fake::Draws()) {
      if (draw.kind == fake::DrawCall::Sprite && draw.object == player.texture) found = &draw;
    }
    return found;
  }
};

TEST_F(LossCuesTest, APieceInTheLakeSplashesWhereItFellAndTheLakeLineFlashes) {
  lakeHealth = 5;
  const TrashItem& piece = PieceAboutToLand(400.0f);
  PlayFrame();
  ASSERT_FALSE(piece.active);
  EXPECT_EQ(lakeHealth, 4) << "the lake still pays one point";
  ASSERT_EQ(Splashes(), 1);
  const Explosion& splash = splashes[0];
  EXPECT_NEAR(splash.x + splash.width / 2.0f, piece.x + piece.width / 2.0f, 1.0f);
  EXPECT_GT(splash.y + splash.height, 737.0f) << "its foot at the water's edge";
  EXPECT_LT(splash.y, 737.0f);
  bool drawn = false;
  for (const auto& draw : fake::Draws()) {
    drawn = drawn || (draw.kind == fake::DrawCall::Sprite && draw.object == splashes[0].texture);
  }
  EXPECT_TRUE(drawn);
  const D3DCOLOR red = LakeLineColour();
  EXPECT_NE(red, 0xFF000000u);

  // A moment later both are gone, and the line is black again.
  for (int i = 0; i < 60; ++i) PlayFrame();
  EXPECT_EQ(Splashes(), 0);
  fake::ClearDraws();
  PlayFrame();
  EXPECT_EQ(LakeLineColour(), 0xFF000000u);
}

TEST_F(LossCuesTest, APieceHitInTheAirMakesNoSplash) {
  lakeHealth = 5;
  TrashItem& piece = PieceAboutToLand(400.0f);
  Pinecone& cone = pinecones[0];
  cone.active = true;
  cone.x = piece.x + 10.0f;
  cone.y = piece.y;
  cone.moveY = -1.0f;
  PlayFrame();
  EXPECT_FALSE(piece.active);
  EXPECT_EQ(lakeHealth, 5);
  EXPECT_EQ(Splashes(), 0);
  EXPECT_EQ(LakeLineColour(), 0xFF000000u);
}

TEST_F(LossCuesTest, ZibFlashesForAMomentWhenHurt) {
  player.visible = true;
  PlayFrame();
  ASSERT_NE(ZibDraw(), nullptr);
  EXPECT_EQ(ZibDraw()->color, 0xFFFFFFFFu);

  // His own pinecone lands on him.
  Pinecone& cone = pinecones[0];
  cone.active = true;
  cone.x = player.x + player.width / 2 - cone.width / 2;
  cone.y = 737.0f;
  cone.moveY = 1.0f;
  fake::ClearDraws();
  PlayFrame();
  ASSERT_LT(player.health, kFullHealth);
  EXPECT_NE(ZibDraw()->color, 0xFFFFFFFFu) << "red at once";

  bool plainSeen = false;
  bool redSeen = false;
  for (int i = 0; i < 20; ++i) {
    fake::ClearDraws();
    PlayFrame();
    (ZibDraw()->color == 0xFFFFFFFFu ? plainSeen : redSeen) = true;
  }
  EXPECT_TRUE(plainSeen && redSeen) << "it flashes";
  for (int i = 0; i < 40; ++i) PlayFrame();
  fake::ClearDraws();
  PlayFrame();
  EXPECT_EQ(ZibDraw()->color, 0xFFFFFFFFu) << "and stops";
}

}  // namespace
