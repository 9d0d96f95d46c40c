// Start-up when no audio output can be opened: the failure line, then clips that are
// still read and checked from their files but play silently. Runs in a process of its
// own, since SDL reads the driver name when its audio starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "media/media.h"
#include "tests/sound/wav_files.h"
#include "tests/support/log_capture.h"

namespace {

TEST(SoundStartUp, WithoutADeviceClipsAreCheckedButSilent) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  {
    LogCapture log;
    EXPECT_EQ(Init_DirectSound(nullptr), 0);
    EXPECT_EQ(log.Text(), "DirectSound Initialize failed\n");
  }
  const std::string good = wavfiles::WriteTemp(
      "good.wav", wavfiles::MakeWav({wavfiles::kTagPcm, 2, 22050, 16},
                                    wavfiles::Bytes16(wavfiles::StereoRamp(50, 1))));
  {
    LogCapture log;
    std::unique_ptr<SoundClip> clip(LoadSound(good.c_str()));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(log.Text(), "LoadSound() on file " + good + " Successful\n");
    // The game's calls all succeed; so do the whole-mix ones.
    EXPECT_EQ(clip->Reset(), 0);
    EXPECT_EQ(clip->Play(0, DSBPLAY_LOOPING, 0, -1, 0), 0);
    EXPECT_EQ(clip->Stop(), 0);
    SetSoundMuted(true);
    HoldSounds(true);
  }
  // A file that is not a sound is refused as ever.
  const std::string bad = wavfiles::WriteTemp("bad.wav", {'R', 'I', 'F', 'F'});
  LogCapture log;
  EXPECT_EQ(LoadSound(bad.c_str()), nullptr);
  EXPECT_EQ(log.Text(), "LoadSound() Create failed on file " + bad + "\n");
}

}  // namespace
