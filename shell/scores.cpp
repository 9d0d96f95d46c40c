// The best-scores file: a first line naming the format, then one line per score:
// "<difficulty> <score> <initials> <yyyymmdd> <level>", best first within each
// difficulty.
#include "shell/scores.h"

#include <cerrno>
#include <cstring>
#include <sstream>

#include "game/world/world.h"
#include "shell/user_files.h"

namespace {

// Turns the best-score tables into text and back, and moves that text between the player's file
// and the shared bestScores tables. Loading reads the file under a size cap, parses it and fills
// the tables, or leaves them empty. Saving does nothing until bestScoresChanged is set, then
// formats every table and replaces the file's text as a whole.
constexpr const char* kHeader = "pinefall scores 1";
constexpr const char* kFileName = "scores";
constexpr size_t kMaxFileBytes = 16384;  // a full file is well under 2 KB
constexpr int32_t kMaxScore = 999999999;
constexpr int32_t kMaxDate = 99991231;

// -1 stands for an unknown name; the parser must refuse it before using the result as a table
// index.
int32_t DifficultyOfName(const std::string& name) {
  Difficulty which;
  return DifficultyNamed(name.c_str(), &which) ? which : -1;
}

// The exact length matters: the parser later copies kInitialsLength + 1 bytes, the letters and
// their closing null.
bool ValidInitials(const std::string& initials) {
  if (initials.size() != static_cast<size_t>(kInitialsLength)) return false;
  for (char c : initials) {
    if (c < 'A' || c > 'Z') return false;
  }
  return true;
}

}  // namespace

std::string ScoresPath() {
  const std::string folder = UserFolder("XDG_DATA_HOME", ".local/share", "APPDATA");
  return folder.empty() ? folder : PathInFolder(folder, kFileName);
}

// Entries go out in table order, so the tables must already be sorted best first or the parser
// will refuse the text.
std::string FormatBestScores(const BestScoreTable (&tables)[kScoreDifficultyCount]) {
  std::ostringstream out;
  out << kHeader << "\n";
  for (int32_t d = 0; d < kScoreDifficultyCount; ++d) {
    for (int32_t i = 0; i < tables[d].count; ++i) {
      const BestScore& e = tables[d].entries[i];
      out << BalanceOf(static_cast<Difficulty>(d)).name << " " << e.score << " " << e.initials
          << " " << e.date << " " << e.level << "\n";
    }
  }
  return out.str();
}

bool ParseBestScores(const std::string& text, BestScoreTable (&tables)[kScoreDifficultyCount],
                     std::string* why) {
  // Each line is written with a newline, so a missing last one shows a cut that might still parse,
  // such as a level short of a digit.
  if (text.empty() || text.back() != '\n') {
    *why = "cut short";
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) {
    *why = "not a scores file";
    return false;
  }
  // Filled apart and copied out only at the end, so a failure leaves the caller's tables
  // untouched.
  BestScoreTable read[kScoreDifficultyCount] = {};
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, initials, rest;
    // Wider than the stored fields, so 3000000000 is refused by the range check instead of being
    // narrowed first.
    long long score = 0, date = 0, reached = 0;
    fields >> name >> score >> initials >> date >> reached;
    const int32_t d = DifficultyOfName(name);
    // A blank line or a sixth field is damage too.
    if (!fields || (fields >> rest) || d < 0 || score < 1 || score > kMaxScore ||
        !ValidInitials(initials) || date < 0 || date > kMaxDate || reached < kFirstLevel ||
        reached > kLastLevel) {
      *why = "damaged";
      return false;
    }
    BestScoreTable& table = read[d];
    // Equal scores may follow each other: 500, 500, 300 passes, 300 then 500 does not. The count
    // test keeps the append below inside the array.
    if (table.count == kBestScoreCount ||
        (table.count > 0 && table.entries[table.count - 1].score < score)) {
      *why = "damaged";
      return false;
    }
    BestScore& entry = table.entries[table.count++];
    entry.score = static_cast<int32_t>(score);
    std::memcpy(entry.initials, initials.c_str(), kInitialsLength + 1);
    entry.date = static_cast<int32_t>(date);
    entry.level = static_cast<int32_t>(reached);
  }
  for (int32_t d = 0; d < kScoreDifficultyCount; ++d) tables[d] = read[d];
  return true;
}

void LoadBestScores() {
  ClearBestScores();
  const std::string path = ScoresPath();
  if (path.empty()) return;
  std::string text, why;
  if (!ReadUserFile(path, kMaxFileBytes, &text, &why, FileLinks::kPlayersOwn)) {
    // No file yet is no fault, so it goes unreported.
    if (why != "missing" && why != std::strerror(ENOENT)) {
      ReportToPlayer("scores " + path + ": " + why + "; no best scores");
    }
    return;
  }
  if (!ParseBestScores(text, bestScores, &why)) {
    ClearBestScores();
    ReportToPlayer("scores " + path + ": " + why + "; no best scores (kept until a new one)");
  }
}

void SaveBestScoresIfChanged() {
  if (!bestScoresChanged) return;
  // Cleared before the write, so a failed save is reported once, not again each frame.
  bestScoresChanged = false;
  const std::string path = ScoresPath();
  std::string why;
  if (path.empty()) {
    ReportToPlayer("no data folder to keep best scores in");
  } else if (!WriteUserFile(path, FormatBestScores(bestScores), &why, FileLinks::kPlayersOwn)) {
    ReportToPlayer("scores " + path + " not saved: " + why);
  }
}
