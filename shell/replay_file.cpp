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
// Lines may end in CR LF, as a file passed through Windows does.
#include "shell/replay_file.h"

#include <charconv>
#include <cstring>
#include <sstream>

#include "game/world/difficulty.h"
#include "game/world/world.h"
#include "shell/echo_text.h"

namespace {

constexpr const char* kMagic = "pinefall replay 1";
constexpr const char* kEnd = "end";
// Every frame's line holds at least a digit and its newline.
constexpr size_t kShortestFrameLine = 2;
// A text of kMaxReplayBytes cannot hold more frames than this, so a larger claimed count is
// refused before any frame is read.
constexpr size_t kMaxFrames = kMaxReplayBytes / kShortestFrameLine;
constexpr int kMouseButtonCount = 4;
constexpr int kHex = 16;
constexpr uint8_t kButtonDown = 0x80;

// The buttons, left first, then whether the player moved the mouse.
constexpr unsigned kMovedBit = 1u << kMouseButtonCount;

// Buttons 0 and 2 down with the mouse moved give 1 + 4 + 0x10 = 0x15.
unsigned ButtonBits(const FrameInput& f) {
  unsigned bits = 0;
  for (int i = 0; i < kMouseButtonCount; ++i) bits |= (f.mouseButtons[i] ? 1u : 0u) << i;
  return bits | (f.mouseMoved ? kMovedBit : 0u);
}

// Undoes ButtonBits, except that any nonzero button value comes back as 0x80. SameMouse compares
// through the same bits, so that difference never counts as a change.
void SetButtonBits(unsigned bits, FrameInput* f) {
  for (int i = 0; i < kMouseButtonCount; ++i) f->mouseButtons[i] = bits >> i & 1u ? kButtonDown : 0;
  f->mouseMoved = (bits & kMovedBit) != 0;
}

bool SameMouse(const FrameInput& a, const FrameInput& b) {
  return a.mouseX == b.mouseX && a.mouseY == b.mouseY && ButtonBits(a) == ButtonBits(b);
}

// A finger slot's state after its place: whether it is held, and whether it went down.
constexpr unsigned kTouchHeld = 1;
constexpr unsigned kTouchBegan = 2;

unsigned TouchBits(const TouchPoint& p) {
  return (p.held ? kTouchHeld : 0u) | (p.began ? kTouchBegan : 0u);
}

// ---- The packed bytes: unsigned numbers 7 bits a byte, low first, the top bit saying
// more follows; signed ones folded so small magnitudes stay short.
constexpr unsigned kVarBits = 7;
constexpr uint8_t kMoreBit = 0x80;
constexpr uint8_t kLowBits = 0x7F;
// Each frame starts with its step shifted past three flags.
constexpr uint64_t kKeysFlag = 1;
constexpr uint64_t kMouseFlag = 2;
constexpr uint64_t kTouchesFlag = 4;
// A step of 15 with only the mouse changed becomes 15 << 3 | 2 = 122, which still fits one byte.
constexpr unsigned kFlagBits = 3;

// 300 goes out as AC 02: its low seven bits, 44, with the top bit set, then 300 >> 7 = 2. Zero
// still takes one byte.
void PutVarint(uint64_t n, std::vector<uint8_t>* out) {
  while (n > kLowBits) {
    out->push_back(static_cast<uint8_t>((n & kLowBits) | kMoreBit));
    n >>= kVarBits;
  }
  out->push_back(static_cast<uint8_t>(n));
}

// Leaves *at just past the number. The end of the bytes is not checked here, so *at must stand at
// the start of a number PutVarint wrote.
uint64_t TakeVarint(const std::vector<uint8_t>& in, size_t* at) {
  uint64_t n = 0;
  for (unsigned shift = 0;; shift += kVarBits) {
    const uint8_t byte = in[(*at)++];
    n |= static_cast<uint64_t>(byte & kLowBits) << shift;
    if (!(byte & kMoreBit)) return n;
  }
}

// 0, -1, 1, -2 become 0, 1, 2, 3. The sum is done in 64 bits and adds 1 before negating, so the
// lowest int32_t folds to 4294967295 without overflow.
uint64_t Folded(int32_t n) {
  const int64_t wide = n;
  return wide < 0 ? static_cast<uint64_t>(-(wide + 1)) * 2 + 1 : static_cast<uint64_t>(wide) * 2;
}

// An odd number was negative: 3 halves to 1 and gives -1 - 1 = -2.
int32_t Unfolded(uint64_t n) {
  const int64_t half = static_cast<int64_t>(n >> 1);
  return static_cast<int32_t>(n & 1 ? -half - 1 : half);
}

}  // namespace

// A slot's position counts even when no finger is held there, so a change in it alone makes the
// touches differ.
bool SameTouches(const FrameInput& a, const FrameInput& b) {
  for (int i = 0; i < kTouchPoints; ++i) {
    const TouchPoint& p = a.touches[i];
    const TouchPoint& q = b.touches[i];
    if (p.x != q.x || p.y != q.y || TouchBits(p) != TouchBits(q)) return false;
  }
  return true;
}

// Stores a frame as its difference from last_: a head number with the step and flags, then the
// blocks whose flags are set, in the order keys, mouse, touches. Next reads them in that same
// order, so the two must change together. The first frame carries its keys and mouse whatever they
// are, which ParseFrameLine also demands of the first line.
void ReplayFrames::Append(const FrameInput& frame) {
  const bool first = count_ == 0;
  const bool keys = first || std::memcmp(frame.keys, last_.keys, sizeof frame.keys) != 0;
  const bool mouse = first || !SameMouse(frame, last_);
  const bool touches = !SameTouches(frame, last_);  // none before the first frame
  // From 0xFFFFFFF8 to 7 the unsigned difference is 15.
  const uint32_t step = frame.tick - last_.tick;    // right across the tick's wrap; first: from 0
  // Widened before the shift, because a full 32-bit step and three flags need 35 bits.
  PutVarint(uint64_t{step} << kFlagBits | (keys ? kKeysFlag : 0) | (mouse ? kMouseFlag : 0) |
                (touches ? kTouchesFlag : 0),
            &bytes_);
  if (keys) {
    int down = 0;
    for (int code = 0; code < kKeyCount; ++code) down += frame.keys[code] ? 1 : 0;
    // The number of keys down goes first, so that Next knows how many pairs of code and value
    // follow.
    PutVarint(static_cast<uint64_t>(down), &bytes_);
    for (int code = 0; code < kKeyCount; ++code) {
      if (!frame.keys[code]) continue;
      // The code takes a single byte, so kKeyCount must stay at 256 or below for it to read back
      // unchanged.
      bytes_.push_back(static_cast<uint8_t>(code));
      bytes_.push_back(frame.keys[code]);
    }
  }
  if (mouse) {
    PutVarint(Folded(frame.mouseX), &bytes_);
    PutVarint(Folded(frame.mouseY), &bytes_);
    bytes_.push_back(static_cast<uint8_t>(ButtonBits(frame)));
  }
  if (touches) {
    for (const TouchPoint& p : frame.touches) {
      PutVarint(Folded(p.x), &bytes_);
      PutVarint(Folded(p.y), &bytes_);
      bytes_.push_back(static_cast<uint8_t>(TouchBits(p)));
    }
  }
  last_ = frame;
  ++count_;
}

// Lays one packed frame over the one already in the cursor, so frames can only be reached in order
// from a fresh cursor. At the end it returns false and leaves the cursor as it was.
bool ReplayFrames::Next(Cursor* cursor) const {
  if (cursor->next >= count_) return false;
  FrameInput& f = cursor->frame;
  const uint64_t head = TakeVarint(bytes_, &cursor->at);
  cursor->step = static_cast<uint32_t>(head >> kFlagBits);
  cursor->keysChanged = (head & kKeysFlag) != 0;
  cursor->mouseChanged = (head & kMouseFlag) != 0;
  cursor->touchesChanged = (head & kTouchesFlag) != 0;
  // Append measured the first step from 0, so there it is the tick itself.
  f.tick = cursor->next == 0 ? cursor->step : f.tick + cursor->step;
  if (cursor->keysChanged) {
    // The block lists every key down, not the keys that changed; without the clearing a released
    // key would stay down.
    std::memset(f.keys, 0, sizeof f.keys);
    for (uint64_t down = TakeVarint(bytes_, &cursor->at); down > 0; --down) {
      const uint8_t code = bytes_[cursor->at++];
      f.keys[code] = bytes_[cursor->at++];
    }
  }
  if (cursor->mouseChanged) {
    f.mouseX = Unfolded(TakeVarint(bytes_, &cursor->at));
    f.mouseY = Unfolded(TakeVarint(bytes_, &cursor->at));
    SetButtonBits(bytes_[cursor->at++], &f);
  }
  if (cursor->touchesChanged) {
    for (TouchPoint& p : f.touches) {
      p.x = Unfolded(TakeVarint(bytes_, &cursor->at));
      p.y = Unfolded(TakeVarint(bytes_, &cursor->at));
      const unsigned bits = bytes_[cursor->at++];
      p.held = (bits & kTouchHeld) != 0;
      p.began = (bits & kTouchBegan) != 0;
    }
  }
  ++cursor->next;
  return true;
}

namespace {

void AppendNumber(std::string* out, uint64_t n, int base = 10) {
  // The longest 64-bit number takes 20 decimal digits, so the conversion cannot run out of room
  // and its error code is not looked at.
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, n, base);
  out->append(digits, done.ptr);
}

void AppendSigned(std::string* out, int32_t n) {
  char digits[16];
  const auto done = std::to_chars(digits, digits + sizeof digits, n);
  out->append(digits, done.ptr);
}

// One frame's line: the first's step is written as 0, its tick being on the frames line.
void AppendFrameLine(const ReplayFrames::Cursor& c, std::string* out) {
  // Next has already counted the frame it handed over, so next is 1 for the first. A later line
  // may read "15 k1c:80 m100,50,1": 15 ms on, one key down, the mouse at 100,50 with its first
  // button down.
  AppendNumber(out, c.next == 1 ? 0 : c.step);
  const FrameInput& f = c.frame;
  if (c.keysChanged) {
    // When the last key was released this stays a bare "k", which ParseKeys reads as no key down.
    out->append(" k");
    bool first = true;
    for (int code = 0; code < kKeyCount; ++code) {
      if (!f.keys[code]) continue;
      if (!first) out->push_back(',');
      AppendNumber(out, static_cast<unsigned>(code), kHex);
      out->push_back(':');
      AppendNumber(out, f.keys[code], kHex);
      first = false;
    }
  }
  if (c.mouseChanged) {
    out->append(" m");
    AppendSigned(out, f.mouseX);
    out->push_back(',');
    AppendSigned(out, f.mouseY);
    out->push_back(',');
    AppendNumber(out, ButtonBits(f), kHex);
  }
  if (c.touchesChanged) {
    out->append(" t");
    for (int i = 0; i < kTouchPoints; ++i) {
      const TouchPoint& p = f.touches[i];
      if (i > 0) out->push_back(';');
      AppendSigned(out, p.x);
      out->push_back(',');
      AppendSigned(out, p.y);
      out->push_back(',');
      AppendNumber(out, TouchBits(p));
    }
  }
  out->push_back('\n');
}

}  // namespace

// Formats the line and measures it, so the size always agrees with what FormatReplay writes. The
// cursor must be one that Next has just filled.
size_t FrameLineBytes(const ReplayFrames::Cursor& frame) {
  std::string line;
  AppendFrameLine(frame, &line);
  return line.size();
}

std::string FormatReplay(const Replay& replay) {
  std::ostringstream head;
  const GameStart& s = replay.start;
  ReplayFrames::Cursor first;
  // A cursor of its own takes the first frame early, because the frames line needs its tick before
  // any frame line is written.
  replay.frames.Next(&first);
  // std::hex stays in force until std::dec, so each hex field is followed by a switch back.
  // ParseReplay switches at the same fields; a change to one side needs the same change in the
  // other.
  head << kMagic << "\nrules " << std::hex << replay.rules << std::dec << "\nseed " << replay.seed
       << "\nstart " << BalanceOf(static_cast<Difficulty>(s.difficulty)).name << " " << s.state
       << " " << s.level << " " << s.retryLevel << " " << s.menuSelection << " " << std::hex
       << s.latches << " " << s.pending << std::dec << " " << s.score << " " << s.playerFrame << " "
       << (s.playerFacingRight ? 1 : 0) << " " << s.playerLastFrameTick << "\nframes "
       << replay.frames.size() << " " << (replay.frames.empty() ? 0 : first.frame.tick) << "\n";
  std::string out = head.str();
  for (ReplayFrames::Cursor c; replay.frames.Next(&c);) AppendFrameLine(c, &out);
  out.append(kEnd).push_back('\n');
  return out;
}

namespace {

// The text's lines in turn, each without its newline or a CR before it.
class Lines {
 public:
  // Keeps pointers into the text rather than a copy, so the string must outlive this object and
  // stay unchanged.
  explicit Lines(const std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}

  // A newline at the very end starts no further line: "a\nb\n" and "a\nb" both give two lines, and
  // an empty text gives none.
  bool Next(const char** begin, const char** end) {
    if (at_ == end_) return false;
    const void* newline = std::memchr(at_, '\n', static_cast<size_t>(end_ - at_));
    const char* lineEnd = newline ? static_cast<const char*>(newline) : end_;
    *begin = at_;
    at_ = newline ? lineEnd + 1 : end_;
    *end = lineEnd > *begin && lineEnd[-1] == '\r' ? lineEnd - 1 : lineEnd;
    return true;
  }

  bool Next(std::string* line) {
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!Next(&begin, &end)) return false;
    line->assign(begin, end);
    return true;
  }

 private:
  const char* at_;
  const char* end_;
};

// Moves *p past the number only on success. std::from_chars skips no spaces, takes no plus sign,
// takes a minus only for signed types and refuses a value that does not fit T.
template <typename T>
bool TakeNumber(const char** p, const char* end, T* value, int base = 10) {
  const std::from_chars_result got = std::from_chars(*p, end, *value, base);
  if (got.ec != std::errc() || got.ptr == *p) return false;
  *p = got.ptr;
  return true;
}

bool Take(const char** p, const char* end, char c) {
  if (*p == end || **p != c) return false;
  ++*p;
  return true;
}

// "1c:80,21:80" (codes and values in hex) into the key snapshot; empty: no key down.
bool ParseKeys(const char* p, const char* end, FrameInput* f) {
  // The field names all the keys down, so the keys of the frame before must go first.
  std::memset(f->keys, 0, sizeof f->keys);
  while (p != end) {
    unsigned code = 0, value = 0;
    if (!TakeNumber(&p, end, &code, kHex) || !Take(&p, end, ':') ||
        !TakeNumber(&p, end, &value, kHex) || code >= kKeyCount || value == 0 || value > 0xFF) {
      return false;
    }
    f->keys[code] = static_cast<uint8_t>(value);
    // A comma promises another key, so "1c:80," is refused.
    if (p != end && !(Take(&p, end, ',') && p != end)) return false;
  }
  return true;
}

// Everything is read into locals first, so a refused field leaves the frame's mouse alone. The
// bits may be at most 0x1F: four buttons and the moved flag.
bool ParseMouse(const char* p, const char* end, FrameInput* f) {
  int32_t x = 0, y = 0;
  unsigned bits = 0;
  if (!TakeNumber(&p, end, &x) || !Take(&p, end, ',') || !TakeNumber(&p, end, &y) ||
      !Take(&p, end, ',') || !TakeNumber(&p, end, &bits, kHex) || p != end ||
      bits >= kMovedBit << 1) {
    return false;
  }
  f->mouseX = x;
  f->mouseY = y;
  SetButtonBits(bits, f);
  return true;
}

// "10,20,3;0,0,0;..." into the finger slots, one entry for every slot.
bool ParseTouches(const char* p, const char* end, FrameInput* f) {
  // Slots are written as they are read, so after a refusal the earlier ones have already changed
  // and the frame must be dropped.
  for (int i = 0; i < kTouchPoints; ++i) {
    int32_t x = 0, y = 0;
    unsigned bits = 0;
    if ((i > 0 && !Take(&p, end, ';')) || !TakeNumber(&p, end, &x) || !Take(&p, end, ',') ||
        !TakeNumber(&p, end, &y) || !Take(&p, end, ',') || !TakeNumber(&p, end, &bits) ||
        bits > (kTouchHeld | kTouchBegan)) {
      return false;
    }
    f->touches[i] = TouchPoint{x, y, (bits & kTouchHeld) != 0, (bits & kTouchBegan) != 0};
  }
  // Catches anything after the last slot, such as one entry too many.
  return p == end;
}

// A frame's line onto the frame before it; the first must name its keys and pointer.
bool ParseFrameLine(const char* p, const char* end, bool first, FrameInput* f) {
  uint32_t step = 0;
  // The first tick comes from the frames line and is already in f, so a step other than 0 here
  // would contradict it.
  if (!TakeNumber(&p, end, &step) || (first && step != 0)) return false;
  f->tick += step;  // right across the tick's wrap
  bool keysSeen = false, mouseSeen = false, touchesSeen = false;
  // The fields may come in any order but each only once: a repeated field, an unknown letter or an
  // empty field from a doubled or trailing space leaves ok false.
  while (p != end) {
    if (!Take(&p, end, ' ')) return false;
    const void* space = std::memchr(p, ' ', static_cast<size_t>(end - p));
    const char* fieldEnd = space ? static_cast<const char*>(space) : end;
    bool ok = false;
    if (p != fieldEnd && *p == 'k' && !keysSeen) ok = keysSeen = ParseKeys(p + 1, fieldEnd, f);
    if (p != fieldEnd && *p == 'm' && !mouseSeen) ok = mouseSeen = ParseMouse(p + 1, fieldEnd, f);
    if (p != fieldEnd && *p == 't' && !touchesSeen) {
      ok = touchesSeen = ParseTouches(p + 1, fieldEnd, f);
    }
    if (!ok) return false;
    p = fieldEnd;
  }
  return !first || (keysSeen && mouseSeen);
}

}  // namespace

// Builds the replay in a local and moves it to *out only after the end line has passed, so a
// refusal leaves *out untouched and puts its reason in *why. The rules are compared before the
// seed, start and frames are read, so a replay from other rules is reported as that and not as
// damaged.
bool ParseReplay(const std::string& text, uint32_t rules, Replay* out, std::string* why) {
  Lines lines(text);
  std::string line;
  if (!lines.Next(&line) || line.rfind("pinefall replay ", 0) != 0) {
    *why = "not a Pinefall replay";
    return false;
  }
  // The first test accepted any version number; this one wants the exact line. Dropping 9
  // characters removes "pinefall " and leaves "replay 1" for the message.
  if (line != kMagic) {
    *why = "made by another version of Pinefall (" + Echoed(line.substr(9)) + "); this one reads " +
           std::string(kMagic).substr(9);
    return false;
  }
  Replay read;
  std::string word;
  size_t count = 0;
  uint32_t firstTick = 0;
  {
    // The result of Next can be ignored here and for the next three headers: when the text has run
    // out, line still holds the header before it, whose first word fails the check that follows.
    lines.Next(&line);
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
    lines.Next(&line);
    std::istringstream in(line);
    in >> word >> read.seed;
    if (!in || word != "seed") {
      *why = "damaged (no seed line)";
      return false;
    }
  }
  {
    lines.Next(&line);
    std::istringstream in(line);
    GameStart& s = read.start;
    // Read as a number, so that anything but 0 or 1 can be refused before it becomes a bool.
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
    lines.Next(&line);
    std::istringstream in(line);
    in >> word >> count >> firstTick;
    if (!in || word != "frames" || count == 0 || count > kMaxFrames) {
      *why = "damaged (its frame count)";
      return false;
    }
  }
  // Nothing is set aside for the count the file claims: the frames grow as they are read.
  FrameInput f{};
  // The first line's step is 0, so this tick stands for the first frame and later steps add to it.
  f.tick = firstTick;
  // f lives across the loop because a line names only what changed. Append compares again with its
  // own last frame, so after the first frame a field repeated without change adds no block to the
  // packed bytes.
  for (size_t i = 0; i < count; ++i) {
    const char* begin = nullptr;
    const char* end = nullptr;
    if (!lines.Next(&begin, &end)) {
      *why = "cut short after " + std::to_string(i) + " of " + std::to_string(count) + " frames";
      return false;
    }
    if (!ParseFrameLine(begin, end, i == 0, &f)) {
      *why = "damaged at frame " + std::to_string(i + 1);
      return false;
    }
    read.frames.Append(f);
  }
  // Refuses a missing last line, one that is not "end", and anything after it, even an empty line;
  // the newline that closes "end" itself is allowed.
  if (!lines.Next(&line) || line != kEnd || lines.Next(&line)) {
    *why = "damaged (no proper end)";
    return false;
  }
  *out = std::move(read);
  return true;
}
