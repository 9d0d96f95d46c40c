// The best-scores file on a real file system: kept and read back, and every way a
// file in its place can be wrong costing one line and an empty table, the file left
// as it was.
#include "shell/scores.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/world/best_scores.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class ScoresFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = MakeScratchFolder((fs::temp_directory_path() / "pinefall-scores-").string());
    ASSERT_FALSE(folder_.empty());
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    ClearBestScores();
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    ClearBestScores();
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path File() const { return folder_ / "pinefall" / "scores"; }

  void Put(const std::string& text) {
    fs::create_directories(File().parent_path());
    std::ofstream(File(), std::ios::binary) << text;
  }

  std::string Contents() const {
    std::ifstream in(File(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The lines LoadBestScores writes on stderr.
  static std::string LoadCapturingStderr() {
    testing::internal::CaptureStderr();
    LoadBestScores();
    return testing::internal::GetCapturedStderr();
  }

  static void EnterScore(int32_t score, const char* initials) {
    BestScore entry{score, "", 20261215, 4};
    std::snprintf(entry.initials, sizeof entry.initials, "%s", initials);
    InsertBestScore(bestScores[kNormal], entry);
    bestScoresChanged = true;
  }

  fs::path folder_;
};

TEST_F(ScoresFileTest, ASavedTableIsReadBackAfterARestart) {
  EXPECT_EQ(ScoresPath(), File().string());
  EXPECT_EQ(LoadCapturingStderr(), "");  // no file yet: a first run, nothing to say
  EnterScore(1200, "ZIB");
  EnterScore(3400, "ANN");
  EnterScore(1200, "BOB");
  InsertBestScore(bestScores[kClassic], BestScore{99, "OLD", 19990101, 5});  // kept apart
  SaveBestScoresIfChanged();
  EXPECT_FALSE(bestScoresChanged);
  ClearBestScores();
  EXPECT_EQ(LoadCapturingStderr(), "");
  ASSERT_EQ(bestScores[kNormal].count, 3);
  EXPECT_STREQ(bestScores[kNormal].entries[0].initials, "ANN");
  EXPECT_STREQ(bestScores[kNormal].entries[1].initials, "ZIB");  // the earlier of two equal
  EXPECT_STREQ(bestScores[kNormal].entries[2].initials, "BOB");
  EXPECT_EQ(bestScores[kNormal].entries[2].date, 20261215);
  EXPECT_EQ(bestScores[kNormal].entries[2].level, 4);
  ASSERT_EQ(bestScores[kClassic].count, 1);
  EXPECT_STREQ(bestScores[kClassic].entries[0].initials, "OLD");
  EXPECT_EQ(bestScores[kRelaxed].count, 0);
}

TEST_F(ScoresFileTest, ADamagedFileGivesOneLineAnEmptyTableAndIsKept) {
  const std::string good = "pinefall scores 1\nnormal 500 ABC 20261215 2\n";
  const std::string cases[] = {
      "",                                              // empty
      "pinefall scores 1\nnormal 500 ABC 20261215 2",  // cut short
      "pinefall scores 2\n",                           // another format
      "pinefall scores 1\nnormal 500 abc 20261215 2\n",
      "pinefall scores 1\nnormal -5 ABC 20261215 2\n",
      "pinefall scores 1\nnormal 500 ABC 20261215 9\n",
      "pinefall scores 1\nhard 500 ABC 20261215 2\n",
      "pinefall scores 1\nnormal 500 ABC 20261215 2 extra\n",
      "pinefall scores 1\nnormal 100 ABC 20261215 2\nnormal 500 ABD 20261215 2\n",  // not in order
      "pinefall scores 1\nnormal 99999999999 ABC 20261215 2\n",
      good + std::string(20000, '#') + "\n",  // far too long
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.substr(0, 60));
    Put(text);
    EnterScore(10, "OLD");  // whatever was in memory goes
    bestScoresChanged = false;
    const std::string said = LoadCapturingStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("scores"), std::string::npos);
    EXPECT_EQ(bestScores[kNormal].count, 0);
    SaveBestScoresIfChanged();  // nothing entered: nothing written
    EXPECT_EQ(Contents(), text);
  }
  Put(good);
  EXPECT_EQ(LoadCapturingStderr(), "");
  EXPECT_EQ(bestScores[kNormal].count, 1);
}

TEST_F(ScoresFileTest, AFifoOrALinkPlantedInItsPlaceIsNotReadNorFollowed) {
  fs::create_directories(File().parent_path());
  ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
  const std::string fifoSaid = LoadCapturingStderr();  // returns: the open does not wait
  EXPECT_NE(fifoSaid.find("not a regular file"), std::string::npos) << fifoSaid;
  EXPECT_EQ(bestScores[kNormal].count, 0);
  fs::remove(File());

  // A link in a folder others can write may be anyone's: it is not followed. The
  // player's own link, in a folder only the player writes, is (dotfiles kept elsewhere).
  const fs::path elsewhere = folder_ / "elsewhere";
  std::ofstream(elsewhere) << "pinefall scores 1\nnormal 500 ABC 20261215 2\n";
  fs::create_symlink(elsewhere, File());
  fs::permissions(File().parent_path(), fs::perms::all);
  const std::string linkSaid = LoadCapturingStderr();
  EXPECT_NE(linkSaid.find("link"), std::string::npos) << linkSaid;
  EXPECT_EQ(bestScores[kNormal].count, 0);

  fs::permissions(File().parent_path(), fs::perms::owner_all);
  EXPECT_EQ(LoadCapturingStderr(), "");
  EXPECT_EQ(bestScores[kNormal].count, 1);
  EnterScore(900, "NEW");
  SaveBestScoresIfChanged();
  EXPECT_TRUE(fs::is_symlink(File())) << "the player's link was replaced by a file";
  std::ifstream in(elsewhere);
  std::ostringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("900 NEW"), std::string::npos) << text.str();
}

// A disk that fills up as the file is written: the write fails past a size, as it
// would on a full disk, and the file of the scores before stays whole.
TEST_F(ScoresFileTest, AFullDiskOnSaveKeepsTheOldFile) {
  EnterScore(700, "OLD");
  SaveBestScoresIfChanged();
  const std::string before = Contents();
  ASSERT_FALSE(before.empty());

  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &old);
  rlimit limit{}, saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  limit = saved;
  limit.rlim_cur = 40;  // bytes: the header and a line, not two lines
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  EnterScore(900, "NEW");
  SaveBestScoresIfChanged();  // its line on stderr is not caught: that is a file too
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &old, nullptr);

  EXPECT_EQ(Contents(), before);
  for (const auto& entry : fs::directory_iterator(File().parent_path())) {
    EXPECT_EQ(entry.path().filename(), "scores") << "a half-written file was left behind";
  }
}

}  // namespace
