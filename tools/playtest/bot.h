// The playtest bot's player: each frame it looks at the screen as a player does (where
// the aircraft, the trash, the pinecones and Zib are, and the lake's health) and
// chooses the keys to hold for the next frame. It knows nothing of the game's rules
// beyond what it saw: how its own pinecones fly and how far Zib walks in a frame were
// measured by watching one throw (Flight), and a piece's fall from two sightings.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/world/aircraft.h"
#include "game/world/world.h"

enum class Model {
  Human,    // sees a new piece 250 ms late, aims within 12 px, throws within 60 ms
  Perfect,  // the same player with no delay and no error
  Idle,     // never throws (the bot's own check: such a player should lose)
};

const char* ModelName(Model model);
bool ModelNamed(const char* name, Model* out);

// What a player learns about his own pinecones by throwing one and watching it.
struct Flight {
  std::vector<float> coneTop;  // top edge at the end of the k-th frame after the throw (k >= 1)
  int32_t apexFrame = 0;       // the last frame it still rises
  int32_t landFrame = 0;       // the frame it is gone, back on the ground
  float coneOffsetX = 0;       // its left edge from Zib's left edge
  int32_t coneWidth = 0;
  int32_t coneHeight = 0;
  float walkStep = 0;  // px Zib walks in a frame
};

// The keys for the next frame.
struct Keys {
  bool left = false;
  bool right = false;
  bool fire = false;
};

// What the player counted while playing, all by watching.
struct Tally {
  int32_t dropped = 0;  // pieces seen to appear
  int32_t landed = 0;   // lake points seen lost
  int32_t hit = 0;      // pieces that went away without costing the lake
};

class Bot {
 public:
  Bot(Model model, uint32_t seed, const Flight& flight);

  // Called after each frame of play: looks, then chooses the next frame's keys.
  Keys Decide();
  // Only looks: for the frame that ended the level, whose landings count too.
  void Look();
  // A new level: everything seen before is gone (the counts stay).
  void Forget();
  const Tally& tally() const { return tally_; }

 private:
  static constexpr int kPieces = kAircraftCount * kDropCount;

  struct Piece {
    const TrashItem* record = nullptr;
    bool inPlay = false;
    bool moving = false;  // seen twice, so its fall and drift are known
    float x = 0, y = 0, vx = 0, vy = 0;
    int64_t seenAt = 0;  // frame it appeared
    int claimedBy = -1;  // pinecone slot thrown at it
  };
  struct Cone {
    bool inPlay = false;
    int64_t thrownAt = 0;  // frame of the throw
    int target = -1;       // piece it was thrown at
  };
  struct Plan {
    int target = -1;
    float aimError = 0;     // px, drawn once per target
    int32_t throwSlip = 0;  // frames early (negative) or late, drawn once per target
    int64_t dueAt = -1;     // the frame the throw was meant for, once Zib is there
  };
  struct Shot {
    bool found = false;
    float aimX = 0;       // Zib's left edge to throw from
    int32_t landsIn = 0;  // frames until the piece lands
    int32_t throwIn = 0;  // frames until the throw
  };

  Shot BestShot(const Piece& piece, float zibX) const;
  bool InDanger(float zibX, float* fromX) const;
  int32_t FramesToWalk(float from, float to) const;

  Model model_;
  Flight flight_;
  std::mt19937 random_;
  int64_t frame_ = 0;
  int64_t lastThrow_ = -1000;
  bool fireHeld_ = false;
  int32_t noticeFrames_;
  int32_t throwGapFrames_;
  int32_t lastLake_ = -1;
  int pendingTarget_ = -1;
  int32_t hitOrLanded_ = 0;
  Piece pieces_[kPieces];
  Cone cones_[kPineconeCount];
  Plan plan_;
  Tally tally_;
};
