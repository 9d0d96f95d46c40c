// The replay text:
//   pinefall replay 1
//   rules <hex>
//   seed <n>
//   start <difficulty> <state> <level> <retry level> <menu> <latches hex> <pending hex> <score>
//         <walk cell> <facing right> <walk tick>
//   frames <count> <first tick>
//   one line per frame: <ms since the last frame's tick>[ k<code>:<value>,...][ m<x>,<y>,<buttons
//   hex, 0x10 when the mouse moved>][ t<x>,<y>,<1 held + 2 began>;... one per finger slot]
//   end
// A field left out is as in the frame before (touches: none before the first frame).
#include "shell/replay_file.h"

#include <cstring>
#include <sstream>

#include "game/world/difficulty.h"
#include "game/world/world.h"

namespace {

constexpr const char* kMagic = "pinefall replay 1";
constexpr const char* kEnd = "end";
constexpr size_t kMaxFrames = 10000000;
constexpr int kMouseButtonCount = 4;

bool SameKeys(const FrameInput& a, const FrameInput& b) {
  return std::memcmp(a.keys, b.keys, sizeof a.keys) == 0;
}

bool SameMouse(const FrameInput& a, const FrameInput& b) {
  return a.mouseX == b.mouseX && a.mouseY == b.mouseY && a.mouseMoved == b.mouseMoved &&
         std::memcmp(a.mouseButtons, b.mouseButtons, sizeof a.mouseButtons) == 0;
}

// The buttons, left first, then whether the player moved the mouse.
constexpr unsigned kMovedBit = 1u << kMouseButtonCount;

unsigned ButtonBits(const FrameInput& f) {
  unsigned bits = 0;
  for (int i = 0; i < kMouseButtonCount; ++i) bits |= (f.mouseButtons[i] ? 1u : 0u) << i;
  return bits | (f.mouseMoved ? kMovedBit : 0u);
}

constexpr uint8_t kButtonDown = 0x80;

bool SameTouches(const FrameInput& a, const FrameInput& b) {
  for (int i = 0; i < kTouchPoints; ++i) {
    const TouchPoint& p = a.touches[i];
    const TouchPoint& q = b.touches[i];
    if (p.x != q.x || p.y != q.y || p.held != q.held || p.began != q.began) return false;
  }
  return true;
}

constexpr unsigned kTouchHeld = 1;
constexpr unsigned kTouchBegan = 2;

// "t10,20,3;0,0,0;..." into the finger slots, one entry per slot.
bool ParseTouches(const std::string& field, FrameInput* f) {
  std::istringstream in(field.substr(1));
  std::string entry;
  int slot = 0;
  while (std::getline(in, entry, ';')) {
    if (slot == kTouchPoints) return false;
    long x = 0, y = 0;
    unsigned bits = 0;
    char c1 = 0, c2 = 0;
    std::istringstream p(entry);
    p >> x >> c1 >> y >> c2 >> bits;
    std::string rest;
    if (!p || c1 != ',' || c2 != ',' || (p >> rest) || bits > (kTouchHeld | kTouchBegan)) {
      return false;
    }
    f->touches[slot++] = TouchPoint{static_cast<int32_t>(x), static_cast<int32_t>(y),
                                    (bits & kTouchHeld) != 0, (bits & kTouchBegan) != 0};
  }
  return slot == kTouchPoints;
}

// "k1c:80,21:80" (codes and values in hex) into the key snapshot.
bool ParseKeys(const std::string& field, FrameInput* f) {
  std::memset(f->keys, 0, sizeof f->keys);
  std::istringstream in(field.substr(1));
  std::string pair;
  while (std::getline(in, pair, ',')) {
    unsigned code = 0, value = 0;
    char colon = 0;
    std::istringstream p(pair);
    p >> std::hex >> code >> colon >> value;
    std::string rest;
    if (!p || colon != ':' || (p >> rest) || code >= kKeyCount || value == 0 || value > 0xFF) {
      return false;
    }
    f->keys[code] = static_cast<uint8_t>(value);
  }
  return true;
}

bool ParseMouse(const std::string& field, FrameInput* f) {
  std::istringstream in(field.substr(1));
  long x = 0, y = 0;
  unsigned bits = 0;
  char c1 = 0, c2 = 0;
  in >> x >> c1 >> y >> c2 >> std::hex >> bits;
  std::string rest;
  if (!in || c1 != ',' || c2 != ',' || (in >> rest) || bits >= kMovedBit << 1) {
    return false;
  }
  f->mouseX = static_cast<int32_t>(x);
  f->mouseY = static_cast<int32_t>(y);
  for (int i = 0; i < kMouseButtonCount; ++i) f->mouseButtons[i] = bits >> i & 1u ? kButtonDown : 0;
  f->mouseMoved = (bits & kMovedBit) != 0;
  return true;
}

}  // namespace

std::string FormatReplay(const Replay& replay) {
  std::ostringstream out;
  const GameStart& s = replay.start;
  out << kMagic << "\nrules " << std::hex << replay.rules << std::dec << "\nseed " << replay.seed
      << "\nstart " << BalanceOf(static_cast<Difficulty>(s.difficulty)).name << " " << s.state
      << " " << s.level << " " << s.retryLevel << " " << s.menuSelection << " " << std::hex
      << s.latches << " " << s.pending << std::dec << " " << s.score << " " << s.playerFrame << " "
      << (s.playerFacingRight ? 1 : 0) << " " << s.playerLastFrameTick << "\nframes "
      << replay.frames.size() << " " << (replay.frames.empty() ? 0 : replay.frames.front().tick)
      << "\n";
  FrameInput last{};
  for (size_t i = 0; i < replay.frames.size(); ++i) {
    const FrameInput& f = replay.frames[i];
    out << (i == 0 ? 0u : f.tick - last.tick);  // right across the tick's wrap
    if (i == 0 || !SameKeys(f, last)) {
      out << " k";
      bool first = true;
      for (int code = 0; code < kKeyCount; ++code) {
        if (!f.keys[code]) continue;
        out << (first ? "" : ",") << std::hex << code << ":" << unsigned{f.keys[code]} << std::dec;
        first = false;
      }
    }
    if (i == 0 || !SameMouse(f, last)) {
      out << " m" << f.mouseX << "," << f.mouseY << "," << std::hex << ButtonBits(f) << std::dec;
    }
    if (!SameTouches(f, last)) {
      out << " t";
      for (int t = 0; t < kTouchPoints; ++t) {
        const TouchPoint& p = f.touches[t];
        out << (t == 0 ? "" : ";") << p.x << "," << p.y << ","
            << ((p.held ? kTouchHeld : 0u) | (p.began ? kTouchBegan : 0u));
      }
    }
    out << "\n";
    last = f;
  }
  out << kEnd << "\n";
  return out.str();
}

bool ParseReplay(const std::string& text, uint32_t rules, Replay* out, std::string* why) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line.rfind("pinefall replay ", 0) != 0) {
    *why = "not a Pinefall replay";
    return false;
  }
  if (line != kMagic) {
    *why = "made by another version of Pinefall (" + line.substr(9) + "); this one reads " +
           std::string(kMagic).substr(9);
    return false;
  }
  Replay read;
  std::string word;
  size_t count = 0;
  uint32_t firstTick = 0;
  {
    std::getline(lines, line);
    std::istringstream in(line);
    in >> word >> std::hex >> read.rules;
    if (!in || word != "rules") {
      *why = "damaged (no rules line)";
      return false;
    }
  }
  if (read.rules != rules) {
    *why = "recorded under other rules of play; it needs recording again with this version";
    return false;
  }
  {
    std::getline(lines, line);
    std::istringstream in(line);
    in >> word >> read.seed;
    if (!in || word != "seed") {
      *why = "damaged (no seed line)";
      return false;
    }
  }
  {
    std::getline(lines, line);
    std::istringstream in(line);
    GameStart& s = read.start;
    int facing = 0;
    std::string named;
    in >> word >> named >> s.state >> s.level >> s.retryLevel >> s.menuSelection >> std::hex >>
        s.latches >> s.pending >> std::dec >> s.score >> s.playerFrame >> facing >>
        s.playerLastFrameTick;
    Difficulty which = kClassic;
    if (!in || word != "start" || !DifficultyNamed(named.c_str(), &which) ||
        !InGameState(s.state) || s.level < kFirstLevel || s.level > kLastLevel ||
        s.retryLevel < kFirstLevel || s.retryLevel > kLastLevel || (facing != 0 && facing != 1)) {
      *why = "damaged (its start)";
      return false;
    }
    s.playerFacingRight = facing == 1;
    s.difficulty = which;
  }
  {
    std::getline(lines, line);
    std::istringstream in(line);
    in >> word >> count >> firstTick;
    if (!in || word != "frames" || count == 0 || count > kMaxFrames) {
      *why = "damaged (its frame count)";
      return false;
    }
  }
  read.frames.reserve(count);
  FrameInput last{};
  last.tick = firstTick;
  for (size_t i = 0; i < count; ++i) {
    if (!std::getline(lines, line)) {
      *why = "cut short after " + std::to_string(i) + " of " + std::to_string(count) + " frames";
      return false;
    }
    std::istringstream in(line);
    FrameInput f = last;
    unsigned long step = 0;
    if (!(in >> step) || step > UINT32_MAX || (i == 0 && step != 0)) {
      *why = "damaged at frame " + std::to_string(i + 1);
      return false;
    }
    f.tick = last.tick + static_cast<uint32_t>(step);
    bool keysSeen = false, mouseSeen = false, touchesSeen = false;
    while (in >> word) {
      bool ok = false;
      if (word[0] == 'k' && !keysSeen) ok = keysSeen = ParseKeys(word, &f);
      if (word[0] == 'm' && !mouseSeen) ok = mouseSeen = ParseMouse(word, &f);
      if (word[0] == 't' && !touchesSeen) ok = touchesSeen = ParseTouches(word, &f);
      if (!ok) {
        *why = "damaged at frame " + std::to_string(i + 1);
        return false;
      }
    }
    if (i == 0 && (!keysSeen || !mouseSeen)) {
      *why = "damaged at frame 1";
      return false;
    }
    read.frames.push_back(f);
    last = f;
  }
  if (!std::getline(lines, line) || line != kEnd || std::getline(lines, line)) {
    *why = "damaged (no proper end)";
    return false;
  }
  *out = std::move(read);
  return true;
}
