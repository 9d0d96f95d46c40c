// Aircraft heard where they are: each restart of an aircraft's sound is panned by
// where the aircraft is, and played at the pitch its row of the rules gives it.
#include <gtest/gtest.h>

#include "game/world/aircraft.h"
#include "tests/game/play_world.h"

namespace {

class AircraftSoundTest : public PlayWorld {
 protected:
  void SetUp() override {
    PlayWorld::SetUp();
    fake::SetTick(10000);
    for (const AircraftKind& kind : kAircraftKinds) kind.record->dropInterval = 100000;
  }

  // The Play that followed the last Reset of `clip`; fails when there was none.
  static fake::SoundCall LastRestart(const SoundClip* clip) {
    const auto& calls = fake::SoundCalls();
    for (size_t i = calls.size(); i-- > 1;) {
      if (calls[i].op == fake::SoundCall::Play && calls[i].clip == clip &&
          calls[i - 1].op == fake::SoundCall::Reset && calls[i - 1].clip == clip) {
        return calls[i];
      }
    }
    ADD_FAILURE() << "no restart";
    return {};
  }

  static void Frame() {
    Aircraft_Fly();
    Aircraft_Enter();
    Aircraft_Drop();
    Aircraft_Turn();
    Aircraft_Leave();
  }
};

enum Side { kLeft, kRight };

struct Case {
  const char* name;
  AircraftId id;
  Side side;
};

// Names the case in test listings.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class EachAircraft : public AircraftSoundTest, public ::testing::WithParamInterface<Case> {};

// Planes come in just outside an edge, so they are heard fully at that side; the
// chopper and the saucer turn near an edge, so they are heard mostly at that side.
TEST_P(EachAircraft, IsHeardAtItsSideAndItsPitch) {
  const Case& c = GetParam();
  const AircraftKind& rules = kAircraftKinds[c.id];
  Aircraft& a = *rules.record;
  a.enabled = true;
  if (rules.crosses) {
    a.visible = false;
    a.respawnCounter = a.respawnDelay - 1;
    std::srand(SeedForSide(c.side == kLeft ? 0 : 1));
  } else {
    a.visible = true;
    a.x = c.side == kLeft ? rules.turnMargin + 1.0f
                          : static_cast<float>(kScreenWidth - a.width) - rules.turnMargin - 1.0f;
    a.facingRight = c.side == kRight;
    a.moveX = c.side == kRight ? rules.speed : -rules.speed;
  }
  for (int frame = 0; frame < 3 && CallsOn(*rules.sound) == 0; ++frame) Frame();
  ASSERT_EQ(Restarts(*rules.sound, DSBPLAY_LOOPING), 1);

  const fake::SoundCall play = LastRestart(*rules.sound);
  EXPECT_EQ(play.flags, DSBPLAY_LOOPING) << "an engine loops while its aircraft flies";
  if (rules.crosses) {
    EXPECT_EQ(play.pan, c.side == kLeft ? DSBPAN_LEFT : DSBPAN_RIGHT);
  } else if (c.side == kLeft) {
    EXPECT_LT(play.pan, DSBPAN_LEFT / 2);
  } else {
    EXPECT_GT(play.pan, DSBPAN_RIGHT / 2);
  }
  EXPECT_NEAR(play.frequency, rules.soundPitch * kSoundClipRate, 1.0);
}

const Case kCases[] = {
    {"CessnaFromTheLeft", kCessna, kLeft},         {"CessnaFromTheRight", kCessna, kRight},
    {"CargoPlaneFromTheLeft", kCargoPlane, kLeft}, {"CargoPlaneFromTheRight", kCargoPlane, kRight},
    {"ChopperAtTheLeft", kChopper, kLeft},         {"ChopperAtTheRight", kChopper, kRight},
    {"SaucerAtTheLeft", kSaucer, kLeft},           {"SaucerAtTheRight", kSaucer, kRight},
};

INSTANTIATE_TEST_SUITE_P(Aircraft, EachAircraft, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The cargo plane plays the cessna's file lower, so the heavier plane sounds heavier.
TEST_F(AircraftSoundTest, CargoPlaneSoundsLowerThanTheCessna) {
  EXPECT_NEAR(kAircraftKinds[kCargoPlane].soundPitch, 0.8f, 0.05f);
  EXPECT_EQ(kAircraftKinds[kCessna].soundPitch, 1.0f);
}

}  // namespace
