// Files and limits a hostile or unlucky host can hand the game: crafted replays read
// under a memory limit, a write past the file size limit, links named by the player
// against links planted in its place, and text echoed from a file or the command line.
// Each case runs in a child process where it sets a limit, so the limit (or a crash)
// stays there.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "game/flow/replay_start.h"
#include "game/world/world.h"
#include "shell/echo_text.h"
#include "shell/quit_signals.h"
#include "shell/replay_session.h"
#include "shell/user_files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMegabyte = 1u << 20;

// What a child process made of a case: its exit status, or the signal that ended it,
// and what it wrote on stderr.
struct ChildOutcome {
  bool exited = false;
  int status = -1;
  int signal = 0;
  std::string said;
};

// Runs `body` in a child; its return value is the child's exit status.
ChildOutcome InChild(const std::function<int()>& body) {
  int pipeEnds[2];
  ChildOutcome outcome;
  if (pipe(pipeEnds) != 0) return outcome;
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    dup2(pipeEnds[1], STDERR_FILENO);
    _exit(body());
  }
  close(pipeEnds[1]);
  char chunk[4096];
  for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) {
    outcome.said.append(chunk, static_cast<size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return outcome;
  outcome.exited = WIFEXITED(status);
  outcome.status = outcome.exited ? WEXITSTATUS(status) : -1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return outcome;
}

// The process's address space now, from /proc: the limit is set this far above it.
size_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0;
  statm >> pages;
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeScratchFolder((fs::temp_directory_path() / "pinefall-hostile-").string());
    ASSERT_FALSE(folder_.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(folder_, fs::perms::owner_all, ignored);
    fs::remove_all(folder_, ignored);
  }

  fs::path Put(const std::string& name, const std::string& text) const {
    const fs::path file = folder_ / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return file;
  }

  static std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path folder_;
};

// ---- Replays under a memory limit.

// A replay's head as the game writes it, with `frames` as its frame count line.
std::string Head(const std::string& frames) {
  Replay replay;
  replay.rules = RulesFingerprint();
  replay.start.state = STATE_GAME_INTRO;
  replay.start.level = replay.start.retryLevel = kFirstLevel;
  FrameInput first{};
  replay.frames.Append(first);
  const std::string text = FormatReplay(replay);
  return text.substr(0, text.find("frames ")) + frames + "\n";
}

// `count` lines of `line` after a first frame that names its keys and pointer.
std::string Frames(size_t count, const std::string& line) {
  std::string text = "0 k m0,0,0\n";
  text.reserve(count * line.size() + text.size());
  for (size_t i = 1; i < count; ++i) text += line;
  return text;
}

// First of the suite, before any test of it frees large blocks.
TEST_F(HostileFilesTest, AReplayCutShortOfMemoryIsRefusedWithOneLine) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own reservations leave no address space to limit";
#endif
  // Written line by line: a block of the file's size freed in this process would stand
  // ready for the child's read, whatever its limit.
  const size_t lines = 4 * kMegabyte;
  const fs::path file = folder_ / "big.replay";
  {
    std::ofstream out(file, std::ios::binary);
    out << Head("frames " + std::to_string(lines) + " 0") << Frames(1, "");
    for (size_t i = 1; i < lines; ++i) out << "0\n";
    out << "end\n";
  }
  const ChildOutcome outcome = InChild([&] {
    const size_t limit = AddressSpaceInUse() + 4 * kMegabyte;  // less than the file
    const rlimit memory{limit, limit};
    if (setrlimit(RLIMIT_AS, &memory) != 0) return 90;
    Replay replay;
    return LoadReplay(file.string(), &replay) ? 91 : 0;
  });
  EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
  EXPECT_EQ(outcome.status, 0) << outcome.said;
  EXPECT_EQ(std::count(outcome.said.begin(), outcome.said.end(), '\n'), 1) << outcome.said;
  EXPECT_NE(outcome.said.find("memory"), std::string::npos) << outcome.said;
}

TEST_F(HostileFilesTest, CraftedReplaysAreRefusedOrPlayedWithinAHundredMegabytes) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's own reservations leave no address space to limit";
#endif
  const size_t largest = 16 * kMegabyte;  // the largest replay the game reads
  const std::string twoBytes = "0\n";
  const size_t mostLines = (largest - Head("frames 99999999 0").size() - 20) / twoBytes.size();
  // Lines that change the keys in turn, each some bytes.
  std::string keysInTurn;
  for (int i = 0; i < 1000; ++i) keysInTurn += i % 2 ? "0 k\n" : "0 k1:1,2:80\n";
  std::string keysBody = "0 k m0,0,0\n";
  while (keysBody.size() + keysInTurn.size() < largest - 200) keysBody += keysInTurn;
  const size_t keysCount = static_cast<size_t>(std::count(keysBody.begin(), keysBody.end(), '\n'));
  const std::string small = Head("frames 3 0") + Frames(3, "16\n") + "end\n";
  std::string crlf;
  for (char c : small) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);

  struct Case {
    const char* name;
    std::string text;
    const char* said;  // null: it plays
    size_t frames;
  };
  const Case cases[] = {
      {"no end after millions of two-byte frames",
       Head("frames " + std::to_string(mostLines) + " 0") + Frames(mostLines, twoBytes),
       "no proper end", 0},
      {"the largest that plays",
       Head("frames " + std::to_string(mostLines) + " 0") + Frames(mostLines, twoBytes) + "end\n",
       nullptr, mostLines},
      {"keys changing every frame",
       Head("frames " + std::to_string(keysCount) + " 0") + keysBody + "end\n", nullptr, keysCount},
      {"ten million frames claimed in a small file", Head("frames 10000000 0") + "0 k m0,0,0\n",
       "frame count", 0},
      {"eight million claimed, three given", Head("frames 8000000 0") + Frames(3, "16\n"),
       "cut short after 3 of 8000000", 0},
      {"one frame too many", Head("frames 2 0") + Frames(3, "16\n") + "end\n", "no proper end", 0},
      {"a huge first line with escapes",
       "pinefall replay \x1b]0;owned\x07\x1b[2J" + std::string(largest - 40, 'x') + "\n",
       "another version", 0},
      {"over the size", small + std::string(largest, '\n'), "too long", 0},
      {"CR LF line ends", crlf, nullptr, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = Put("crafted.replay", c.text);
    const ChildOutcome outcome = InChild([&] {
      const size_t limit = AddressSpaceInUse() + 100 * kMegabyte;
      const rlimit memory{limit, limit};
      if (setrlimit(RLIMIT_AS, &memory) != 0) return 90;
      Replay replay;
      const bool played = LoadReplay(file.string(), &replay);
      if (played != (c.said == nullptr)) return 91;
      if (played && replay.frames.size() != c.frames) return 92;
      return 0;
    });
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
    EXPECT_EQ(outcome.status, 0) << outcome.said;
    if (c.said) {
      EXPECT_EQ(std::count(outcome.said.begin(), outcome.said.end(), '\n'), 1) << outcome.said;
      EXPECT_NE(outcome.said.find(c.said), std::string::npos) << outcome.said;
      EXPECT_EQ(outcome.said.find('\x1b'), std::string::npos) << "an escape reached the terminal";
      EXPECT_LT(outcome.said.size(), 400u);
    } else {
      EXPECT_EQ(outcome.said, "");
    }
  }
}

// ---- A write past the file size limit.

TEST_F(HostileFilesTest, ASavePastTheFileSizeLimitReportsAndKeepsTheOldFile) {
  const fs::path file = folder_ / "saved";
  const std::string old = "the old file\n";
  const ChildOutcome outcome = InChild([&] {
    IgnoreFileSizeSignal();  // as the game does first of all
    std::string why;
    if (!WriteUserFile(file.string(), old, &why)) return 90;
    const rlimit size{100, 100};  // bytes
    if (setrlimit(RLIMIT_FSIZE, &size) != 0) return 91;
    if (WriteUserFile(file.string(), std::string(1000, 'n'), &why)) return 92;
    ReportToPlayer("not saved: " + why);
    return 0;
  });
  EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.signal;
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.said.find("not saved: File too large"), std::string::npos) << outcome.said;
  EXPECT_EQ(Contents(file), old);
  for (const auto& entry : fs::directory_iterator(folder_)) {
    EXPECT_EQ(entry.path().filename(), "saved") << "a half-written file was left behind";
  }
}

// ---- Links.

TEST_F(HostileFilesTest, LinksTheyMadeAreFollowedForThePlayerLinksPlantedAreNot) {
  const fs::path target = Put("dotfiles-scores", "kept elsewhere\n");
  struct Case {
    const char* name;
    FileLinks links;
    fs::perms folder;  // of the link
    bool followed;
  };
  const Case cases[] = {
      {"named on the command line", FileLinks::kFollowed, fs::perms::owner_all, true},
      {"the player's own, in a private folder", FileLinks::kPlayersOwn, fs::perms::owner_all, true},
      {"the player's own, in a folder others write", FileLinks::kPlayersOwn, fs::perms::all, false},
      {"the game's own file", FileLinks::kRefused, fs::perms::owner_all, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path holder = folder_ / "holder";
    fs::remove_all(holder);
    fs::create_directory(holder);
    fs::permissions(holder, c.folder);
    const fs::path link = holder / "file";
    fs::create_symlink(target, link);
    std::ofstream(target, std::ios::trunc) << "kept elsewhere\n";
    std::string text, why;
    EXPECT_EQ(ReadUserFile(link.string(), 100, &text, &why, c.links), c.followed) << why;
    EXPECT_EQ(c.followed ? text : why, c.followed ? "kept elsewhere\n" : "a link, not a file");

    // A write through a link followed goes to its target, the link staying a link; a
    // write to a file of the game's own never reaches the target.
    ASSERT_TRUE(WriteUserFile(link.string(), "written\n", &why, c.links)) << why;
    EXPECT_EQ(fs::is_symlink(link), c.followed);
    EXPECT_EQ(Contents(target), c.followed ? "written\n" : "kept elsewhere\n");
    EXPECT_EQ(Contents(link), "written\n");
  }
}

TEST_F(HostileFilesTest, AReplayNamedThroughALinkPlays) {
  const fs::path file = Put("kept.replay", Head("frames 1 0") + Frames(1, "") + "end\n");
  const fs::path link = folder_ / "link.replay";
  fs::create_symlink(file, link);
  Replay read;
  EXPECT_TRUE(LoadReplay(link.string(), &read));
  EXPECT_EQ(read.frames.size(), 1u);
}

// ---- Echoes.

TEST(Echoed, ControlCharactersAreShownEscapedAndLongTextIsCut) {
  const std::string eighty(80, 'a');
  struct Case {
    std::string raw;
    std::string echoed;
  };
  const Case cases[] = {
      {"plain words", "plain words"},
      {"--fuul", "--fuul"},
      {"\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
      {"two\nlines\r\tand a \\", "two\\nlines\\r\\tand a \\\\"},
      {"del\x7f and a C1 \xc2\x9b", "del\\x7f and a C1 \\xc2\\x9b"},
      {"J\xc3\xbcrgen's \xe2\x80\x9cgame\xe2\x80\x9d",
       "J\xc3\xbcrgen's \xe2\x80\x9cgame\xe2\x80\x9d"},
      {"broken \xc3 UTF-8 \xff", "broken \\xc3 UTF-8 \\xff"},
      {eighty, eighty},
      {eighty + "b", std::string(79, 'a') + "\xe2\x80\xa6"},
      {std::string(78, 'a') + "\x1b", std::string(78, 'a') + "\xe2\x80\xa6"},
      {std::string(100, '\x01'),
       [] {
         std::string s;
         for (int i = 0; i < 19; ++i) s += "\\x01";
         return s + "\xe2\x80\xa6";
       }()},
  };
  for (const Case& c : cases) EXPECT_EQ(Echoed(c.raw), c.echoed) << c.raw;
}

}  // namespace
