// The test machine records the whole-mix calls in order with the clips' own calls, so
// game tests can check what pause and the mute key did to the sound.
#include <gtest/gtest.h>

#include <memory>

#include "media/fake/fake_media.h"

namespace {

TEST(FakeMixCalls, MuteAndHoldAreRecordedInOrderWithClipCalls) {
  fake::Reset();
  ASSERT_EQ(Init_DirectSound(nullptr), 1);
  std::unique_ptr<SoundClip> music(LoadSound("newsounds\\music.wav"));
  ASSERT_NE(music, nullptr);
  fake::ClearSoundCalls();

  music->Play(0, DSBPLAY_LOOPING, 0, -1, 0);
  HoldSounds(true);
  SetSoundMuted(true);
  EXPECT_TRUE(fake::SoundsHeld());
  EXPECT_TRUE(fake::SoundMuted());
  HoldSounds(false);
  SetSoundMuted(false);
  EXPECT_FALSE(fake::SoundsHeld());
  EXPECT_FALSE(fake::SoundMuted());

  using Op = fake::SoundCall::Op;
  const struct {
    Op op;
    bool on;
  } expected[] = {
      {Op::Play, false}, {Op::Hold, true}, {Op::Mute, true}, {Op::Hold, false}, {Op::Mute, false}};
  const auto& calls = fake::SoundCalls();
  ASSERT_EQ(calls.size(), std::size(expected));
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].op, expected[i].op) << "call " << i;
    if (calls[i].op != Op::Play) {
      EXPECT_EQ(calls[i].on, expected[i].on) << "call " << i;
      EXPECT_EQ(calls[i].clip, nullptr) << "call " << i;
    }
  }
  // A held mix does not stop the clips: they still count as playing.
  EXPECT_TRUE(fake::IsPlaying(music.get()));
  music.reset();
  fake::Reset();
}

// Before start-up there is no sound system; the calls still reach the record.
TEST(FakeMixCalls, SafeWithoutASoundSystem) {
  fake::Reset();
  SetSoundMuted(true);
  HoldSounds(true);
  EXPECT_TRUE(fake::SoundMuted());
  EXPECT_TRUE(fake::SoundsHeld());
  fake::Reset();
  EXPECT_FALSE(fake::SoundMuted());
}

}  // namespace
