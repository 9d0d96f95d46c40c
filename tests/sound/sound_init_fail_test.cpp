// Start-up when no audio output can be opened: the failure line, and no clip can be
// made from a good file afterwards. Runs in a process of its own, since SDL reads the
// driver name when its audio starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "media/media.h"
#include "tests/sound/wav_files.h"
#include "tests/support/log_capture.h"

namespace {

TEST(SoundStartUp, FailsWithItsLineWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "nonexistent", 1);
  {
    LogCapture log;
    EXPECT_EQ(Init_DirectSound(nullptr), 0);
    EXPECT_EQ(log.Text(), "DirectSound Initialize failed\n");
  }
  const std::string path = wavfiles::WriteTemp(
      "good.wav", wavfiles::MakeWav({wavfiles::kTagPcm, 2, 22050, 16},
                                    wavfiles::Bytes16(wavfiles::StereoRamp(50, 1))));
  LogCapture log;
  EXPECT_EQ(LoadSound(path.c_str()), nullptr);
  EXPECT_EQ(log.Text(), "LoadSound() Create failed on file " + path + "\n");
}

}  // namespace
