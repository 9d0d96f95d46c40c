// The player model. Each frame: look (what appeared, what moved, what went away, the
// lake's count), keep out from under its own falling pinecones, pick the piece that
// will land soonest among those it can still reach, walk under it and throw.
#include "tools/playtest/bot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/flow/frame.h"
#include "game/world/geometry.h"

namespace {

// The human model's limits.
constexpr uint32_t kHumanNoticeMs = 250;
constexpr float kHumanAimSpread = 12.0f;    // px either way
constexpr float kHumanThrowSpread = 60.0f;  // ms either way
constexpr uint32_t kThrowsPerSecond = 6;    // for both models
constexpr uint32_t kMsPerSecond = 1000;

constexpr int32_t kFarAway = 1 << 30;  // frames: never

int32_t FramesOf(float ms) { return static_cast<int32_t>(std::lround(ms / kFrameFloorMs)); }

}  // namespace

const char* ModelName(Model model) {
  switch (model) {
    case Model::Human:
      return "human";
    case Model::Perfect:
      return "perfect";
    case Model::Idle:
      return "idle";
  }
  return "?";
}

bool ModelNamed(const char* name, Model* out) {
  for (Model model : {Model::Human, Model::Perfect, Model::Idle}) {
    if (std::strcmp(name, ModelName(model)) == 0) {
      *out = model;
      return true;
    }
  }
  return false;
}

Bot::Bot(Model model, uint32_t seed, const Flight& flight)
    : model_(model),
      flight_(flight),
      random_(seed),
      noticeFrames_(model == Model::Human
                        ? static_cast<int32_t>((kHumanNoticeMs + kFrameFloorMs - 1) / kFrameFloorMs)
                        : 0),
      throwGapFrames_(static_cast<int32_t>((kMsPerSecond / kThrowsPerSecond + kFrameFloorMs - 1) /
                                           kFrameFloorMs)) {
  int slot = 0;
  for (AircraftId id : kSkyOrder) {
    for (const TrashItem& item : KindOf(id).record->drops) pieces_[slot++].record = &item;
  }
}

void Bot::Look() {
  frame_++;
  if (lastLake_ >= 0 && lakeHealth < lastLake_) tally_.landed += lastLake_ - lakeHealth;
  lastLake_ = lakeHealth;

  int32_t gone = 0;
  for (Piece& p : pieces_) {
    const TrashItem& item = *p.record;
    if (!item.active) {
      if (p.inPlay) gone++;
      p.inPlay = false;
      p.claimedBy = -1;
      continue;
    }
    // A slot seen higher up than before is a new piece in a reused slot.
    if (!p.inPlay || item.y < p.y) {
      const TrashItem* record = p.record;
      p = Piece{};
      p.record = record;
      p.inPlay = true;
      p.seenAt = frame_;
      tally_.dropped++;
    } else {
      p.vx = item.x - p.x;
      p.vy = item.y - p.y;
      p.moving = true;
    }
    p.x = item.x;
    p.y = item.y;
  }
  // Gone without a splash in the lake: hit. (Landings were counted off the lake.)
  hitOrLanded_ += gone;
  tally_.hit = hitOrLanded_ - tally_.landed;

  for (int i = 0; i < kPineconeCount; ++i) {
    Cone& c = cones_[i];
    const bool active = pinecones[i].active;
    if (active && !c.inPlay) {
      c = Cone{true, frame_, pendingTarget_};
      if (pendingTarget_ >= 0 && pieces_[pendingTarget_].inPlay) {
        pieces_[pendingTarget_].claimedBy = i;
      }
      pendingTarget_ = -1;
    }
    if (!active) c.inPlay = false;
    // Gone, past the top of its flight, or gone up past its piece: a miss.
    bool missed = active && frame_ - c.thrownAt + 1 > flight_.apexFrame;
    if (active && c.target >= 0 && pieces_[c.target].inPlay) {
      missed =
          missed || pinecones[i].y + static_cast<float>(flight_.coneHeight) < pieces_[c.target].y;
    }
    if ((!active || missed) && c.target >= 0) {
      if (pieces_[c.target].claimedBy == i) pieces_[c.target].claimedBy = -1;
      c.target = -1;
    }
  }
}

void Bot::Forget() {
  for (Piece& p : pieces_) {
    const TrashItem* record = p.record;
    p = Piece{};
    p.record = record;
  }
  for (Cone& c : cones_) c = Cone{};
  plan_ = Plan{};
  pendingTarget_ = -1;
  lastLake_ = -1;
  fireHeld_ = false;
}

int32_t Bot::FramesToWalk(float from, float to) const {
  const float distance = std::fabs(to - from);
  const float half = flight_.walkStep / 2.0f;
  if (distance <= half) return 0;
  return static_cast<int32_t>(std::ceil((distance - half) / flight_.walkStep));
}

Bot::Shot Bot::BestShot(const Piece& p, float zibX) const {
  Shot shot;
  const float w = static_cast<float>(p.record->width);
  const float h = static_cast<float>(p.record->height);
  if (p.vy <= 0.0f) return shot;
  // The piece is in the lake once its bottom is past the ground line.
  const float toGround = static_cast<float>(kGroundLine + 1) - (p.y + h);
  const int32_t landsIn = static_cast<int32_t>(std::ceil(toGround / p.vy));
  const float coneW = static_cast<float>(flight_.coneWidth);
  const float coneH = static_cast<float>(flight_.coneHeight);
  const float zibRight = static_cast<float>(kScreenWidth - player.width);
  const int64_t sinceThrow = frame_ - lastThrow_;
  const int32_t waitToThrow =
      static_cast<int32_t>(std::max<int64_t>(1, throwGapFrames_ - sinceThrow + 1));

  auto pieceX = [&](int32_t m) {
    return std::clamp(p.x + p.vx * static_cast<float>(m), 0.0f,
                      static_cast<float>(kScreenWidth) - w);
  };
  auto aimFor = [&](float itemX) {
    return std::clamp(itemX + w / 2.0f - flight_.coneOffsetX - coneW / 2.0f, 0.0f, zibRight);
  };

  float aim = aimFor(p.x);
  for (int pass = 0; pass < 3; ++pass) {
    const int32_t t = std::max(FramesToWalk(zibX, aim), waitToThrow);
    // The first frame of the rise in which the pinecone's top is above the piece's
    // bottom: the top only climbs and the piece only falls, so halve the range.
    auto above = [&](int32_t k) {
      return flight_.coneTop[k] < p.y + h + p.vy * static_cast<float>(t + k - 1);
    };
    int32_t lo = 1;
    int32_t hi = flight_.apexFrame;
    if (!above(hi)) return shot;
    while (lo < hi) {
      const int32_t mid = (lo + hi) / 2;
      if (above(mid)) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    const int32_t m = t + lo - 1;
    const float itemTop = p.y + p.vy * static_cast<float>(m);
    if (m >= landsIn || flight_.coneTop[lo] + coneH <= itemTop) return shot;
    aim = aimFor(pieceX(m));
    shot.found = true;
    shot.aimX = aim;
    shot.landsIn = landsIn;
    shot.throwIn = t;
    // Pushed against a side, the pinecone may not reach across to the piece.
    const float coneCentre = aim + flight_.coneOffsetX + coneW / 2.0f;
    if (std::fabs(coneCentre - (pieceX(m) + w / 2.0f)) >= (coneW + w) / 2.0f) shot.found = false;
  }
  return shot;
}

// Whether Zib standing at `zibX` would be under one of his own pinecones when it lands,
// with too little time left to walk out from under it.
bool Bot::InDanger(float zibX, float* fromX) const {
  const float reach = static_cast<float>(bigExplosions[0].width) / 2.0f + flight_.walkStep;
  const float zibCentre = zibX + static_cast<float>(player.width) / 2.0f;
  for (int i = 0; i < kPineconeCount; ++i) {
    const Cone& c = cones_[i];
    if (!c.inPlay) continue;
    const int32_t k = static_cast<int32_t>(frame_ - c.thrownAt + 1);
    if (k <= flight_.apexFrame) continue;  // still rising
    const float coneCentre = pinecones[i].x + static_cast<float>(flight_.coneWidth) / 2.0f;
    const float clear = reach - std::fabs(coneCentre - zibCentre);
    if (clear <= 0.0f) continue;
    const int32_t framesLeft = flight_.landFrame - k;
    const int32_t framesOut = static_cast<int32_t>(std::ceil(clear / flight_.walkStep));
    if (framesLeft <= framesOut + 2) {
      *fromX = coneCentre;
      return true;
    }
  }
  return false;
}

Keys Bot::Decide() {
  Look();
  Keys keys;
  const float zibX = player.x;
  const float zibRight = static_cast<float>(kScreenWidth - player.width);

  // The piece landing soonest that can still be reached.
  int best = -1;
  Shot bestShot;
  if (model_ != Model::Idle) {
    for (int i = 0; i < kPieces; ++i) {
      const Piece& p = pieces_[i];
      if (!p.inPlay || !p.moving || p.claimedBy >= 0) continue;
      if (frame_ - p.seenAt < noticeFrames_) continue;
      const Shot shot = BestShot(p, zibX);
      if (shot.found && (best < 0 || shot.landsIn < bestShot.landsIn)) {
        best = i;
        bestShot = shot;
      }
    }
  }
  if (best != plan_.target) {
    plan_ = Plan{best};
    if (model_ == Model::Human) {
      std::uniform_real_distribution<float> aim(-kHumanAimSpread, kHumanAimSpread);
      std::uniform_real_distribution<float> slip(-kHumanThrowSpread, kHumanThrowSpread);
      plan_.aimError = aim(random_);
      plan_.throwSlip = FramesOf(slip(random_));
    }
  }

  bool fire = false;
  if (best >= 0) {
    const float aim = std::clamp(bestShot.aimX + plan_.aimError, 0.0f, zibRight);
    const float half = flight_.walkStep / 2.0f;
    if (zibX < aim - half) keys.right = true;
    if (zibX > aim + half) keys.left = true;
    // The throw comes as Zib arrives (walking comes before throwing in a frame),
    // early or late by the slip.
    const int32_t arrives = std::max(FramesToWalk(zibX, aim), 1);
    if (arrives == 1 && plan_.dueAt < 0) plan_.dueAt = frame_ + 1;
    const bool due = plan_.throwSlip < 0
                         ? arrives + plan_.throwSlip <= 1
                         : plan_.dueAt >= 0 && frame_ + 1 >= plan_.dueAt + plan_.throwSlip;
    const bool ready = frame_ - lastThrow_ >= throwGapFrames_;
    fire = ready && due;
  }

  // Out from under a pinecone about to land, and never into one's blast.
  float danger = 0.0f;
  if (InDanger(zibX, &danger)) {
    const float zibCentre = zibX + static_cast<float>(player.width) / 2.0f;
    bool left = zibCentre < danger;
    if (left && zibX <= 0.0f) left = false;
    if (!left && zibX >= zibRight) left = true;
    keys.left = left;
    keys.right = !left;
    fire = false;
  } else if (keys.left || keys.right) {
    const float next = zibX + (keys.right ? flight_.walkStep : -flight_.walkStep);
    if (InDanger(next, &danger)) keys.left = keys.right = false;
  }

  if (fire && !fireHeld_) {
    keys.fire = true;
    lastThrow_ = frame_ + 1;
    pendingTarget_ = best;
  }
  fireHeld_ = keys.fire;
  return keys;
}
