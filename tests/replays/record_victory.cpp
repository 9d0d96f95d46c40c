// Records the victory replay kept at tests/replays/victory.replay: a small scripted
// player wins the whole game on the test machine, recorded as the shell records every
// game, on Normal. It plays by looking at the world: it throws only when a pinecone thrown now
// would meet a piece of trash, walks under the piece that will reach the lake first,
// and steps away from a pinecone about to land near it.
// Usage: record_victory <output file> [tries]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/frame.h"
#include "game/game.h"
#include "game/world/aircraft.h"
#include "game/world/difficulty.h"
#include "game/world/geometry.h"
#include "game/world/pieces.h"
#include "game/world/score.h"
#include "media/fake/fake_media.h"
#include "shell/replay_session.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/world_reset.h"

namespace {

namespace fs = std::filesystem;

// The pinecone's flight as play moves it (a throw's speed, then gravity each frame),
// from its row.
constexpr float kThrowSpeed = kPinecone.throwMoveY;
constexpr float kGravity = kPinecone.gravity;
constexpr int kLookAheadFrames = 200;
constexpr int kDangerFrames = 30;    // a pinecone landing this soon is stepped away from
constexpr int kDangerReach = 150;    // px between its middle and Zib's
constexpr int kMaxFrames = 200000;   // a whole game is some 13000
constexpr int kAimAheadFrames = 25;  // where a piece will be when a throw meets it

struct Body {
  float x, y, moveX, moveY;
  int32_t width, height;
};

template <typename Record>
Body BodyOf(const Record& r) {
  return Body{r.x, r.y, r.moveX, r.moveY, r.width, r.height};
}

bool Overlap(const Body& a, const Body& b) {
  const RECT ra = PixelRect(a), rb = PixelRect(b);
  return ra.left < rb.right && rb.left < ra.right && ra.top < rb.bottom && rb.top < ra.bottom;
}

std::vector<TrashItem*> ActiveTrash() {
  std::vector<TrashItem*> items;
  for (const AircraftKind& kind : kAircraftKinds) {
    for (TrashItem& item : kind.record->drops) {
      if (item.active) items.push_back(&item);
    }
  }
  return items;
}

// The piece a pinecone thrown now, from where Zib stands, would take first; null when
// it would come back down.
TrashItem* ThrowWouldHit(const std::vector<TrashItem*>& items) {
  Body cone{player.x + player.width / 2 - pinecones[0].width / 2,
            player.y,
            0.0f,
            kThrowSpeed,
            pinecones[0].width,
            pinecones[0].height};
  std::vector<Body> bodies;
  for (TrashItem* item : items) bodies.push_back(BodyOf(*item));
  for (int f = 0; f < kLookAheadFrames; ++f) {
    cone.moveY += kGravity;
    cone.y += cone.moveY;
    for (Body& b : bodies) {
      b.x += b.moveX;
      b.y += b.moveY;
    }
    for (size_t i = 0; i < bodies.size(); ++i) {
      if (Overlap(cone, bodies[i])) return items[i];
    }
    for (Body& b : bodies) {
      if (b.x <= 0.0f) {
        b.x = 0.0f;
        b.moveX = 0.0f;
      } else if (b.x + b.width >= kScreenWidth) {
        b.x = static_cast<float>(kScreenWidth - b.width);
        b.moveX = 0.0f;
      }
    }
    if (HitsGround(PixelOf(cone.y))) return nullptr;
  }
  return nullptr;
}

float Middle(float x, int32_t width) { return x + static_cast<float>(width) / 2; }

class Bot {
 public:
  // The keys for the next frame of play.
  std::vector<int> Play() {
    std::vector<int> keys;
    const std::vector<TrashItem*> items = ActiveTrash();
    for (auto it = claimed_.begin(); it != claimed_.end();) {
      it = (*it)->active ? std::next(it) : claimed_.erase(it);
    }
    const float zib = Middle(player.x, player.width);

    // A pinecone about to land near Zib: away from it first.
    for (const Pinecone& cone : pinecones) {
      if (!cone.active || cone.moveY <= 0.0f) continue;
      float y = cone.y, v = cone.moveY;
      int frames = 0;
      while (!HitsGround(PixelOf(y)) && frames < kDangerFrames) {
        v += kGravity;
        y += v;
        frames++;
      }
      const float landing = Middle(cone.x, cone.width);
      if (frames < kDangerFrames && std::abs(landing - zib) < kDangerReach) {
        keys.push_back(landing > zib ? DIK_LEFT : DIK_RIGHT);
        throwHeld_ = false;
        return keys;
      }
    }

    if (!throwHeld_) {
      TrashItem* target = ThrowWouldHit(items);
      if (target && !claimed_.count(target)) {
        claimed_.insert(target);
        throwHeld_ = true;
        keys.push_back(DIK_F);
        return keys;
      }
    }
    throwHeld_ = false;

    // Under the unclaimed piece that will reach the lake first.
    const TrashItem* first = nullptr;
    float soonest = 1e9f;
    for (TrashItem* item : items) {
      if (claimed_.count(item) || item->moveY <= 0.0f) continue;
      const float frames = (kGroundLine - (item->y + item->height)) / item->moveY;
      if (frames < soonest) {
        soonest = frames;
        first = item;
      }
    }
    if (!first) return keys;
    const float aim = Middle(first->x + first->moveX * kAimAheadFrames, first->width);
    if (aim > zib + player.speed / 2) keys.push_back(DIK_RIGHT);
    if (aim < zib - player.speed / 2) keys.push_back(DIK_LEFT);
    return keys;
  }

 private:
  std::set<const TrashItem*> claimed_;
  bool throwHeld_ = false;
};

// Screens between levels: Enter every other frame, so each press is a new one.
std::vector<int> GoOn(int frame) {
  return frame % 2 ? std::vector<int>{DIK_RETURN} : std::vector<int>{};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: record_victory <output file> [tries]\n");
    return 2;
  }
  const fs::path output = argv[1];
  const int tries = argc > 2 ? std::atoi(argv[2]) : 20;
  const fs::path folder = MakeScratchFolder((fs::temp_directory_path() / "pinefall-bot-").string());
  setenv("XDG_STATE_HOME", folder.c_str(), 1);
  std::ostringstream quiet;
  std::cerr.rdbuf(quiet.rdbuf());  // the game's log lines are not wanted here

  ResetWorldToProgramStart();
  Window* window = CreateMainWindow("Pinefall", kScreenWidth, kScreenHeight);
  if (!window || !Init_Direct3D(window, kScreenWidth, kScreenHeight) || !Init_DirectSound(window) ||
      !Init_DirectInput(window) || !Init_Mouse(window) || !Init_Keyboard(window) ||
      !Game_Init(window)) {
    std::fprintf(stderr, "the test machine did not start\n");
    return 1;
  }
  fake::SetTick(1000);
  difficulty = kNormal;  // the default a new player gets
  for (int attempt = 1; attempt <= tries; ++attempt) {
    Bot bot;
    int frame = 0;
    int32_t lost = 0;
    for (; frame < kMaxFrames; ++frame) {
      std::vector<int> keys;
      if (gameState == STATE_PLAYING) {
        keys = bot.Play();
      } else if (gameState == STATE_VICTORY) {
        break;
      } else if (gameState == STATE_PLAYER_DEATH || gameState == STATE_LAKE_DEATH) {
        lost = level;
        break;
      } else {
        keys = GoOn(frame);
      }
      fake::ReleaseAllKeys();
      for (int key : keys) fake::SetKey(key, true);
      BeforeFrame();
      Game_Run(window);
      AfterFrame();
    }
    std::fprintf(stdout, "try %d: %s at level %d, score %d, %d frames\n", attempt,
                 lost ? "lost" : "won", level, gameScore, frame);
    // On to the title: the game's recording is saved as it leaves play.
    for (int i = 0; i < 4 && gameState != STATE_TITLE; ++i) {
      fake::ReleaseAllKeys();
      if (i % 2 == 0) fake::SetKey(DIK_ESCAPE, true);
      BeforeFrame();
      Game_Run(window);
      AfterFrame();
    }
    if (lost) continue;
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(folder / "pinefall" / "replays")) {
      replays.push_back(entry.path());
    }
    std::sort(replays.begin(), replays.end());
    fs::copy_file(replays.back(), output, fs::copy_options::overwrite_existing);
    std::fprintf(stdout, "kept %s\n", output.c_str());
    fs::remove_all(folder);
    return 0;
  }
  fs::remove_all(folder);
  return 1;
}
