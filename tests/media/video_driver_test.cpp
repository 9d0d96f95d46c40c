// Which video drivers the game refuses: those that show nothing, unless asked for.
#include "media/sdl/video_driver.h"

#include <gtest/gtest.h>

namespace {

struct DriverCase {
  const char* driver;  // what SDL picked
  const char* asked;   // SDL_VIDEODRIVER
  bool refused;
};

const DriverCase kCases[] = {
    {"x11", nullptr, false},
    {"wayland", "", false},
    {"offscreen", nullptr, true},  // SDL's fall-back when no display answers
    {"offscreen", "", true},
    {"dummy", nullptr, true},
    {"offscreen", "x11", true},  // asked for another that failed
    {"offscreen", "offscreen", false},
    {"dummy", "DUMMY", false},
    {"offscreen", "wayland,offscreen", false},
    {"offscreen", "offscreenx", true},
    {"dummy", "x11,dummy2", true},
};

TEST(VideoDriverTest, DriversThatShowNothingAreUsedOnlyWhenAskedFor) {
  for (const DriverCase& c : kCases) {
    EXPECT_EQ(sdl::ShowsNothingUnasked(c.driver, c.asked), c.refused)
        << c.driver << " asked " << (c.asked ? c.asked : "(unset)");
  }
}

}  // namespace
