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

// The ladder of players, weakest first; each is one row of the limits table (bot.cpp).
enum class Model {
  Novice,
  Casual,
  Skilled,
  Expert,
  Perfect,  // no delay, no error, follows every piece (the bot's own check: the ceiling)
  Idle,     // never throws (the bot's own check: such a player should lose)
};

// The ladder in order, weakest first (idle is not on it).
inline constexpr Model kLadder[] = {Model::Novice, Model::Casual, Model::Skilled, Model::Expert,
                                    Model::Perfect};

// What a player of one skill can do: the limits of one row of the ladder.
struct Limits {
  const char* name;
  float reactionMs;      // ex-Gaussian reaction time: the normal part's mean,
  float reactionSdMs;    //   its spread,
  float reactionTailMs;  //   and the exponential tail's mean (slow, distracted reactions)
  float aimSdPx;         // where Zib stops, off the right spot (normal, px)
  float throwSdMs;       // when the throw comes, off the right moment (normal, ms)
  float throwsPerSecond;
  int32_t attention;   // falling pieces followed at once, those nearest to landing
  float misjudgeRate;  // how often the piece taken to land first is not the first
};

const Limits& LimitsOf(Model model);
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
  static constexpr int kSaucerTarget = kPieces;  // a plan's target: the saucer itself

  struct Piece {
    const TrashItem* record = nullptr;
    bool inPlay = false;
    bool moving = false;  // seen twice, so its fall and drift are known
    float x = 0, y = 0, vx = 0, vy = 0;
    int64_t seenAt = 0;    // frame it appeared
    int64_t noticeAt = 0;  // frame the player reacts to it, a reaction time later
    int claimedBy = -1;    // pinecone slot thrown at it
  };
  struct Cone {
    bool inPlay = false;
    int64_t thrownAt = 0;     // frame of the throw
    int target = -1;          // piece it was thrown at
    int64_t seenFalling = 0;  // frame the player takes in that it is coming down
    int32_t dodgeSlip = 0;    // frames late (positive) or early stepping out from under it
  };
  struct Plan {
    int target = -1;
    float aimError = 0;      // px, drawn once per target
    int32_t throwSlip = 0;   // frames early (negative) or late, drawn once per target
    int64_t dueAt = -1;      // the frame the throw was meant for, once Zib is there
    bool misjudged = false;  // taken for the first to land when another lands sooner
  };
  struct Shot {
    bool found = false;
    float aimX = 0;       // Zib's left edge to throw from
    int32_t landsIn = 0;  // frames until the piece lands
    int32_t throwIn = 0;  // frames until the throw
  };

  Shot BestShot(const Piece& piece, float zibX) const;
  // Where to stand to throw at the saucer, led by its flight as seen over two frames.
  Shot SaucerShot(float zibX) const;
  bool InDanger(float zibX, float* fromX) const;
  int32_t FramesToWalk(float from, float to) const;
  int32_t ReactionFrames();
  float Normal(float sd);
  bool Chance(float rate);

  Model model_;
  const Limits& limits_;
  Flight flight_;
  std::mt19937 random_;
  int64_t frame_ = 0;
  int64_t lastThrow_ = -1000;
  bool fireHeld_ = false;
  int32_t throwGapFrames_;
  int32_t lastLake_ = -1;
  int pendingTarget_ = -1;
  int64_t busyUntil_ = 0;
  bool saucerSeen_ = false;    // seen in the last look
  bool saucerMoving_ = false;  // seen in the last two, so its flight is known
  float saucerLastX_ = 0;
  float saucerVx_ = 0;  // after a throw, the next choice takes a reaction time
  int32_t hitOrLanded_ = 0;
  Piece pieces_[kPieces];
  Cone cones_[kPineconeCount];
  Plan plan_;
  Tally tally_;
};
