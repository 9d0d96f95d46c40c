// "Log.txt" as a player's folder may hold it: a link or a second name planted in its
// place is replaced, never written through; a log that cannot be opened or written
// says so on the terminal once and keeps every line there.
#include "shell/log_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "media/fake/fake_media.h"
#include "shell/shell.h"
#include "tests/support/world_reset.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFirstLine = "Log file created successfully!";
constexpr const char* kPrecious = "a file the player never meant the game to touch\n";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The game played from a scratch folder, the terminal (file descriptor 2) caught in a
// file of its own.
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWorldToProgramStart();
    previous_ = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "pinefall-log-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::current_path(folder_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    fs::remove_all(folder_);
    ResetWorldToProgramStart();
  }

  // Runs the game to its quit from the title; what the terminal showed meanwhile.
  std::string PlayAndCatchTerminal() {
    const fs::path caught = folder_ / "terminal.txt";
    const int into = open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int terminal = dup(2);
    dup2(into, 2);
    close(into);
    fake::SetKey(DIK_ESCAPE, true);
    Pinefall_Main();
    dup2(terminal, 2);
    close(terminal);
    return ReadAll(caught);
  }

  fs::path previous_;
  fs::path folder_;
};

struct Planted {
  const char* name;
  void (*plant)(const fs::path& victim);
  bool victimExistsAfter;
};

const Planted kPlanted[] = {
    {"link_to_a_file",
     [](const fs::path& victim) {
       std::ofstream(victim) << kPrecious;
       fs::create_symlink(victim, "Log.txt");
     },
     true},
    {"second_name_of_a_file",
     [](const fs::path& victim) {
       std::ofstream(victim) << kPrecious;
       fs::create_hard_link(victim, "Log.txt");
     },
     true},
    // Opening through this link would create the file it names.
    {"link_to_nothing", [](const fs::path& victim) { fs::create_symlink(victim, "Log.txt"); },
     false},
};

class PlantedLogTest : public LogFileTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedLogTest, IsReplacedNotWrittenThrough) {
  const fs::path victim = folder_ / "elsewhere" / "victim.txt";
  fs::create_directories(victim.parent_path());
  GetParam().plant(victim);
  PlayAndCatchTerminal();

  EXPECT_EQ(fs::exists(victim), GetParam().victimExistsAfter);
  if (GetParam().victimExistsAfter) {
    EXPECT_EQ(ReadAll(victim), kPrecious);
  }
  struct stat log {};
  ASSERT_EQ(lstat("Log.txt", &log), 0);
  EXPECT_TRUE(S_ISREG(log.st_mode));
  EXPECT_EQ(log.st_nlink, 1u);
  EXPECT_EQ(ReadAll("Log.txt").rfind(kFirstLine, 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(InPlaceOfTheLog, PlantedLogTest, ::testing::ValuesIn(kPlanted),
                         [](const ::testing::TestParamInfo<Planted>& info) {
                           return std::string(info.param.name);
                         });

// Even root cannot open a folder for writing, nor remove it with unlink.
TEST_F(LogFileTest, ALogThatCannotBeOpenedSaysWhyAndKeepsItsLinesOnTheTerminal) {
  fs::create_directory("Log.txt");
  const std::string terminal = PlayAndCatchTerminal();
  EXPECT_NE(terminal.find("cannot open Log.txt (Is a directory)"), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find(kFirstLine), std::string::npos) << "never claims a log it has not";
  EXPECT_NE(terminal.find("Direct3D objects initialized\n"), std::string::npos);
  EXPECT_NE(terminal.find("Game shut down!\n"), std::string::npos);
}

// /dev/full fails every write as a full disk does.
TEST(LogWriterTest, AWriteErrorIsToldOnceAndTheLinesGoOnToTheTerminal) {
  const fs::path caught = fs::temp_directory_path() / ("pinefall-log-" + std::to_string(getpid()));
  const int terminal = open(caught.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(terminal, 0);
  {
    LogFile::Writer writer(open("/dev/full", O_WRONLY), terminal);
    std::ostream log(&writer);
    log << std::unitbuf << "first line\n"
        << "second line\n";
    log << "third line" << std::endl;
  }
  close(terminal);
  const std::string said = ReadAll(caught);
  fs::remove(caught);
  const std::string failure = "Pinefall: writing Log.txt failed (No space left on device)";
  EXPECT_EQ(said.rfind(failure, 0), 0u) << said;
  EXPECT_EQ(said.find(failure, 1), std::string::npos) << "said once";
  EXPECT_NE(said.find("\nfirst line\nsecond line\nthird line\n"), std::string::npos) << said;
}

}  // namespace
