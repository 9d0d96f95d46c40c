// The player model. Each frame: look (what appeared, what moved, what went away, the
// lake's count), keep out from under its own falling pinecones, pick the piece that
// will land soonest among those it can still reach, walk under it and throw.
#include "tools/playtest/bot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "game/flow/frame.h"
#include "game/world/geometry.h"
#include "game/world/saucer_fight.h"

namespace {

// The ladder. Each row starts from published figures on people, so the table says
// what players of that skill can do and no more:
// - Reaction time. A simple visual reaction is about 250 ms (Welford, "Reaction Times",
//   1980; Kosinski, "A Literature Review on Reaction Time", 2013). With a choice among
//   several targets it grows with the information in the choice (Hick 1952; Hyman
//   1953): 350-500 ms when several pieces are falling at once. Reaction times are not
//   one number but skewed, a normal part plus an exponential tail, the ex-Gaussian
//   (Ratcliff 1979; Luce, "Response Times", 1986); novices are slower and above all
//   more variable, with a longer tail, and practice shortens both (Newell & Rosenbloom
//   1981, the power law of practice).
// - Aim and timing. Stopping a walking Zib on a spot is a timed key release: the
//   variable error of coincidence-anticipation timing is some 20-50 ms for practised
//   people and 80-150 ms for novices (Schmidt 1969; Tresilian 1999). At Zib's 10 px a
//   frame (about 650 px/s) 40 ms is some 25 px, so the aim and the throw spreads below
//   are the same error seen twice.
// - Throws a second. The fastest finger tapping is 6-7 taps a second (Shimoyama et al.
//   1990, the finger-tapping test); aimed presses in play come at about half of that.
// - Attention. People follow three to five moving objects at once (Pylyshyn & Storm
//   1988, multiple-object tracking); players of action games about one more than others
//   (Green & Bavelier 2006), a beginner one or two.
// - Which lands first. Judging which of two approaching objects arrives first needs
//   their times to differ by some 10-20 % (Todd 1981; Tresilian 1995): with several
//   pieces near the ground a player picks the wrong one a fair share of the time.
// - One thing at a time. A second choice made right after a first waits for part of
//   the first's reaction (the psychological refractory period: Welford 1952; Pashler
//   1994): after each throw the next piece is taken up half a reaction time later.
//   A player's own falling pinecone is seen to come down a reaction time after it
//   turns, and he steps out from under it early or late by his timing error.
// `casual` is at least as limited as the casual player who tried the game by hand
// (400 ms, 25 px, 100 ms, 3.3 throws a second, the two pieces nearest to landing).
// clang-format off
constexpr Limits kLimits[] = {
  // name      reaction: mean  sd   tail  aim  throw  throws/s  attention  misjudge
  {"novice",             380, 70,  170,  35,  130,   2.5f,     1,         0.25f},
  {"casual",             320, 50,  110,  25,  100,   3.3f,     2,         0.15f},
  {"skilled",            260, 40,  70,   18,  70,    4.0f,     3,         0.08f},
  {"expert",             210, 30,  45,   12,  45,    5.0f,     4,         0.03f},
  {"perfect",            0,   0,   0,    0,   0,     6.0f,     1000,      0.0f},
  {"idle",               0,   0,   0,    0,   0,     6.0f,     0,         0.0f},
};
// clang-format on

constexpr float kMsPerSecond = 1000.0f;

int32_t FramesOf(float ms) { return static_cast<int32_t>(std::lround(ms / kFrameFloorMs)); }

}  // namespace

const Limits& LimitsOf(Model model) { return kLimits[static_cast<int>(model)]; }

const char* ModelName(Model model) { return LimitsOf(model).name; }

bool ModelNamed(const char* name, Model* out) {
  for (int i = 0; i < static_cast<int>(std::size(kLimits)); ++i) {
    if (std::strcmp(name, kLimits[i].name) == 0) {
      *out = static_cast<Model>(i);
      return true;
    }
  }
  return false;
}

Bot::Bot(Model model, uint32_t seed, const Flight& flight)
    : model_(model),
      limits_(LimitsOf(model)),
      flight_(flight),
      random_(seed),
      throwGapFrames_(static_cast<int32_t>(
          std::ceil(kMsPerSecond / limits_.throwsPerSecond / static_cast<float>(kFrameFloorMs)))) {
  int slot = 0;
  for (AircraftId id : kSkyOrder) {
    for (const TrashItem& item : KindOf(id).record->drops) pieces_[slot++].record = &item;
  }
}

float Bot::Normal(float sd) {
  if (sd <= 0.0f) return 0.0f;
  return std::normal_distribution<float>(0.0f, sd)(random_);
}

bool Bot::Chance(float rate) {
  if (rate <= 0.0f) return false;
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_) < rate;
}

int32_t Bot::ReactionFrames() {
  if (limits_.reactionMs <= 0.0f) return 0;
  float ms = limits_.reactionMs + Normal(limits_.reactionSdMs);
  if (limits_.reactionTailMs > 0.0f) {
    ms += std::exponential_distribution<float>(1.0f / limits_.reactionTailMs)(random_);
  }
  return std::max(FramesOf(ms), 1);
}

void Bot::Look() {
  frame_++;
  if (lastLake_ >= 0 && lakeHealth < lastLake_) tally_.landed += lastLake_ - lakeHealth;
  lastLake_ = lakeHealth;
  saucerMoving_ = saucerSeen_ && saucer.visible;
  saucerVx_ = saucerMoving_ ? saucer.x - saucerLastX_ : 0.0f;
  saucerSeen_ = saucer.visible;
  saucerLastX_ = saucer.x;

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
      p.noticeAt = frame_ + ReactionFrames();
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
      c.seenFalling = frame_ + flight_.apexFrame + ReactionFrames();
      c.dodgeSlip = FramesOf(Normal(limits_.throwSdMs));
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
  saucerSeen_ = saucerMoving_ = false;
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

Bot::Shot Bot::SaucerShot(float zibX) const {
  Shot shot;
  if (!saucerMoving_ || SaucerFullHealth() <= 0) return shot;
  const float seenX = saucerLastX_;
  const float vx = saucerVx_;
  const float bottom = saucer.y + static_cast<float>(saucer.height);
  int32_t rise = 1;  // frames for a pinecone to reach its underside
  while (rise < flight_.apexFrame && flight_.coneTop[rise] >= bottom) rise++;
  if (flight_.coneTop[rise] >= bottom) return shot;
  const float coneW = static_cast<float>(flight_.coneWidth);
  const float zibRight = static_cast<float>(kScreenWidth - player.width);
  const float width = static_cast<float>(saucer.width);
  // Where it will be, bouncing off the sides as it was seen to.
  auto saucerAt = [&](int32_t frames) {
    float x = seenX + vx * static_cast<float>(frames);
    const float span = static_cast<float>(kScreenWidth) - width;
    for (int bounce = 0; bounce < 4 && (x < 0.0f || x > span); ++bounce) {
      x = x < 0.0f ? -x : 2.0f * span - x;
    }
    return x;
  };
  float aim = zibX;
  for (int pass = 0; pass < 3; ++pass) {
    const int32_t t = std::max(FramesToWalk(zibX, aim), 1);
    aim = std::clamp(saucerAt(t + rise) + width / 2.0f - flight_.coneOffsetX - coneW / 2.0f, 0.0f,
                     zibRight);
    shot.throwIn = t;
  }
  shot.found = true;
  shot.aimX = aim;
  shot.landsIn = 1 << 30;  // it never lands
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
    if (k <= flight_.apexFrame || frame_ < c.seenFalling)
      continue;  // rising, or not yet seen to fall
    const float coneCentre = pinecones[i].x + static_cast<float>(flight_.coneWidth) / 2.0f;
    const float clear = reach - std::fabs(coneCentre - zibCentre);
    if (clear <= 0.0f) continue;
    const int32_t framesLeft = flight_.landFrame - k;
    const int32_t framesOut = static_cast<int32_t>(std::ceil(clear / flight_.walkStep));
    if (framesLeft <= framesOut + 2 - c.dodgeSlip) {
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

  // Of the pieces the player has reacted to, he follows the few nearest to landing;
  // of those he can still reach he goes for the one he takes to land first.
  struct Choice {
    int piece;
    Shot shot;
  };
  Choice followed[kPieces];
  int count = 0;
  if (limits_.attention > 0 && frame_ >= busyUntil_) {
    for (int i = 0; i < kPieces; ++i) {
      const Piece& p = pieces_[i];
      if (!p.inPlay || !p.moving || p.claimedBy >= 0 || frame_ < p.noticeAt) continue;
      followed[count++] = {i, Shot{}};
    }
    auto groundIn = [&](const Choice& c) {
      const Piece& p = pieces_[c.piece];
      return (static_cast<float>(kGroundLine) - p.y - static_cast<float>(p.record->height)) /
             std::max(p.vy, 0.01f);
    };
    std::sort(followed, followed + count,
              [&](const Choice& a, const Choice& b) { return groundIn(a) < groundIn(b); });
    count = std::min(count, limits_.attention);
  }
  Choice reachable[kPieces];
  int reach = 0;
  for (int i = 0; i < count; ++i) {
    const Shot shot = BestShot(pieces_[followed[i].piece], zibX);
    if (shot.found) reachable[reach++] = {followed[i].piece, shot};
  }
  std::stable_sort(reachable, reachable + reach, [](const Choice& a, const Choice& b) {
    return a.shot.landsIn < b.shot.landsIn;
  });

  int best = -1;
  Shot bestShot;
  bool misjudged = false;
  for (int i = 0; i < reach; ++i) {
    if (plan_.misjudged && reachable[i].piece == plan_.target) {
      best = reachable[i].piece;  // held to until it is thrown at or out of reach
      bestShot = reachable[i].shot;
      misjudged = true;
    }
  }
  if (best < 0 && reach > 0) {
    int pick = 0;
    if (reachable[0].piece != plan_.target && reach > 1 && Chance(limits_.misjudgeRate)) {
      pick = 1;
      misjudged = true;
    }
    best = reachable[pick].piece;
    bestShot = reachable[pick].shot;
  }
  // Nothing to save the lake from: a shot at the saucer, where its health bar shows.
  if (best < 0 && frame_ >= busyUntil_ && limits_.attention > 0) {
    bestShot = SaucerShot(zibX);
    if (bestShot.found) best = kSaucerTarget;
  }
  if (best != plan_.target) {
    plan_ = Plan{best};
    plan_.misjudged = misjudged;
    plan_.aimError = Normal(limits_.aimSdPx);
    plan_.throwSlip = FramesOf(Normal(limits_.throwSdMs));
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
    pendingTarget_ = best == kSaucerTarget ? -1 : best;
    busyUntil_ = frame_ + 1 + ReactionFrames() / 2;  // the refractory period
  }
  fireHeld_ = keys.fire;
  return keys;
}
