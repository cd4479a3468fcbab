/*
 * Checks the batch sort from its key letters up to the saved user file. Most tests write a small
 * BBS tree, run the sort as the real binary or in process, then read USER.BBS back as raw
 * fixed-size records and compare names, whole records or the entire folder. A refused or failed
 * run must leave each file of the folder as it was, while a successful one leaves the old bytes in
 * the backup. The last test kills the running binary again and again and checks that no record is
 * lost.
 */
#include "cli/batch_sort.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <sstream>
#include <thread>

#include "bbs_builder/bbs_tree.h"
#include "startup/run.h"
#include "startup/start_up.h"
#include "support/bytes.h"
#include "support/full_disk.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::RunTevBinary;
using Names = std::vector<std::string>;

TEST(SortKeyOfLetter, TableAndUnknownLetters) {
  // The order of the letters is the numbering: a letter's index plus one is its sort key, so '1'
  // gives 1, 'L' gives 2 and 'U' gives 14.
  const std::string letters = "1LACPTFMBIS#DU";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    EXPECT_EQ(SortKeyOfLetter(letters[i]), static_cast<int>(i + 1)) << letters[i];
  }
  // Zero is free to mean an unknown letter because the keys start at 1.
  EXPECT_EQ(SortKeyOfLetter('Z'), 0);
}

// The options and tev sort take one or two key letters and nothing else.
TEST(SortKeyLetters, OneOrTwoKeyLettersInEitherCase) {
  const std::optional<std::string> refused;
  // Accepted letters come back in upper case. Refused are no letter at all, three letters, and a
  // known letter followed by an unknown one.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {"l1", "L1"}, {"#", "#"}, {"", refused}, {"LAC", refused}, {"LZ", refused}, {"N", refused},
  };
  for (const auto& [keys, letters] : cases) EXPECT_EQ(SortKeyLetters(keys), letters) << keys;
}

// The records of a user file, stride bytes each.
std::vector<std::string> Records(const std::string& bytes, std::size_t stride) {
  std::vector<std::string> records;
  // The bound drops an incomplete record at the end, so callers that care about it compare the
  // file size themselves.
  for (std::size_t at = 0; at + stride <= bytes.size(); at += stride) {
    records.push_back(bytes.substr(at, stride));
  }
  return records;
}

Names NamesOf(const std::string& bytes, std::size_t stride) {
  Names names;
  for (const std::string& record : Records(bytes, stride)) {
    names.push_back(testing::CString(record, 0));
  }
  return names;
}

// The constructor only fills the tree in memory. A test first makes its own changes, such as
// active nodes, and then sets root from tree.Write(); until then root is empty and UserFile() has
// no file to read.
class BatchSortTest : public ::testing::Test {
 protected:
  BatchSortTest() {
    tree.root = folder.Host();
    const struct {
      const char* name;
      std::uint16_t level;
    } users[] = {{"Ada Sysop", 100},
                 {"Mary Smith", 30},
                 {"John Smith", 20},
                 {"Ann Evans", 30},
                 {"Peter Smith", 25}};
    // Three users share the last name Smith but have different levels, so a second sort key has
    // ties to settle.
    for (std::size_t n = 0; n < std::size(users); ++n) {
      tree.users.push_back(builder::SampleUser(static_cast<int>(n)));
      tree.users.back().setUserName(users[n].name);
      tree.users.back().setAccessLevel(users[n].level);
    }
  }

  std::string UserFile() const { return FileBytes(root + "/USER.BBS"); }

  testing::ScratchFolder folder;
  builder::BbsTree tree;
  std::string root;
};

TEST_F(BatchSortTest, SortsAndSavesWithPlainLinesWhenTheOutputIsNoTerminal) {
  root = tree.Write();
  const std::string old = UserFile();
  // L ties the three Smiths and A then orders them by level: John 20, Peter 25, Mary 30. Ada Sysop
  // stays in front, although Sysop would sort behind Smith.
  const auto r = RunTevBinary(root, {"/sLA"});
  EXPECT_EQ(r.errorlevel, 0) << r.output;
  EXPECT_NE(r.output.find("TEV \xE2\x88\x99 *Tevaros User Editor"), std::string::npos) << r.output;
  EXPECT_TRUE(
      r.output.ends_with("\n  Sorting USER.BBS file.\n"
                         "  Saving sorted USER.BBS file.\n"
                         "  Finished!\n"))
      << r.output;
  // No escape character may reach output that is not a terminal.
  EXPECT_EQ(r.output.find('\x1B'), std::string::npos);
  // Last names, then access levels.
  EXPECT_EQ(NamesOf(UserFile(), 460),
            (Names{"Ada Sysop", "Ann Evans", "John Smith", "Peter Smith", "Mary Smith"}));
  EXPECT_EQ(FileBytes(root + "/USER.BAK"), old);
  EXPECT_FALSE(fs::exists(root + "/USER.IDX"));
}

TEST_F(BatchSortTest, AnOnLineBbsEndsTheRunWithErrorlevel2AndWritesNothing) {
  tree.active_nodes = {3};
  root = tree.Write();
  const auto before = testing::FolderBytes(root);
  const auto r = RunTevBinary(root, {"/sl"});
  EXPECT_EQ(r.errorlevel, 2);
  // The refusal comes after the sorting line and with no saving line between them, so the run
  // stops before it saves.
  EXPECT_TRUE(
      r.output.ends_with("  Sorting USER.BBS file.\nActive File Found!  Sort/Save Later...\n"))
      << r.output;
  EXPECT_EQ(testing::FolderBytes(root), before);
}

// On a terminal the refusal is light red on black, whatever the terminal's
// own background.
TEST_F(BatchSortTest, OnATerminalTheRefusalIsLightRedOnBlack) {
  tree.active_nodes = {3};
  root = tree.Write();
  // This runs in process because the colours appear only when LineOutput is told that it writes to
  // a terminal, which the true does here.
  testing::Harness h(root);
  std::ostringstream text;
  LineOutput terminal(text, true);
  Tev tev(h.console, h.files, terminal);
  EXPECT_EQ(RunToErrorlevel(tev, {"/sl"}, [] {}), 2);
  // The colour is set before the text and reset after the bell, so it does not spill into the next
  // line.
  EXPECT_NE(text.str().find("\x1b[1;31;40mActive File Found!  Sort/Save Later...\a\x1b[0m\n"),
            std::string::npos)
      << text.str();
}

TEST_F(BatchSortTest, AFailedWriteEndsThroughTheFailureExitWithTheUserFileAsItWas) {
  root = tree.Write();
  const auto before = testing::FolderBytes(root);
  testing::BinaryResult r;
  {
    // The inner block ends the full disk as soon as the run is over; the result is declared
    // outside so that it outlives the block.
    testing::FullDisk full(1000);
    r = RunTevBinary(root, {"/sl"});
  }
  EXPECT_EQ(r.errorlevel, 1);
  EXPECT_NE(r.output.find("  Exiting with errorlevel 1, error code = D071."), std::string::npos)
      << r.output;
  EXPECT_EQ(testing::FolderBytes(root), before);
}

TEST_F(BatchSortTest, TooMuchKeyTextEndsTheRunWithErrorlevel2) {
  root = tree.Write();
  const auto before = testing::FolderBytes(root);
  testing::Harness h(root);
  StartUp(h.tev, {"/sl"});
  try {
    // Calling RunBatchSort directly lets the test pass a limit of 10, which the key text of five
    // users exceeds. The refusal arrives as a thrown ProgramEnd, so a normal return is the
    // failure.
    RunBatchSort(h.tev, 10);
    ADD_FAILURE() << "the run went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.errorlevel, 2);
    EXPECT_EQ(end.lines, (Names{"TEV(p) cannot sort your user base!  Aborting sort."}));
  }
  EXPECT_EQ(testing::FolderBytes(root), before);
}

// The user files the BBS itself wrote, one per record layout.
class BatchSortBuildTest : public ::testing::TestWithParam<std::pair<const char*, std::size_t>> {};

TEST_P(BatchSortBuildTest, SortsTheFileOfEitherRecordLayout) {
  const auto [build, stride] = GetParam();
  testing::ScratchFolder folder;
  testing::CopyRealFiles(testing::kRealBbsWritten / build, folder);
  const std::string user_file = folder.Host("etc/user.bbs");
  const std::string old = FileBytes(user_file);
  testing::Harness h(folder.Host(), {{"MAXIMUS", "etc/max.prm"}});
  // With the single key L, a name of one word counts as the last name: Evans, Prince, Smith,
  // behind the first record.
  EXPECT_EQ(h.Run("/sL"), 0) << h.output.str();
  EXPECT_EQ(NamesOf(FileBytes(user_file), stride),
            (Names{"Ada Sysop", "Mary Ann Evans", "Prince", "John Smith"}));
  const std::vector<std::string> records = Records(FileBytes(user_file), stride);
  const std::vector<std::string> before = Records(old, stride);
  // Comparing whole records shows that they move without a changed byte; here only the last two
  // trade places.
  EXPECT_EQ(records, (std::vector<std::string>{before[0], before[1], before[3], before[2]}));
  // The parameter file names the user file "./etc/user": the backup gets the
  // extension as the program spells it, as a new description file does.
  EXPECT_EQ(FileBytes(folder.Host("etc/user.bak")), old);
  EXPECT_FALSE(fs::exists(folder.Host("etc/user.idx")));
}

// The string picks the folder of real files and also names the test; the number is that layout's
// record size.
INSTANTIATE_TEST_SUITE_P(BothBuilds, BatchSortBuildTest,
                         ::testing::Values(std::pair<const char*, std::size_t>{"unix", 468},
                                           std::pair<const char*, std::size_t>{"packed", 460}),
                         [](const auto& test) { return std::string(test.param.first); });

// Kills the batch sort at random moments of its run: whenever it dies, the
// user file is the complete old file or the complete new one, and TEV opens
// it.
TEST(BatchSortKill, TheUserFileIsWholeAfterAKillAtAnyMoment) {
  testing::ScratchFolder folder;
  builder::BbsTree tree;
  tree.root = folder.Host();
  for (int n = 0; n < 4000; ++n) tree.users.push_back(builder::SampleUser(n));
  const std::string root = tree.Write();
  const std::string old = FileBytes(root + "/USER.BBS");
  // The first record has to stay first in either order, so it is checked apart from the others.
  const std::string first_record = old.substr(0, 460);
  std::vector<std::string> all_records = Records(old, 460);
  // Sorting the raw records gives a form that ignores file order, so one comparison finds any
  // lost, doubled or damaged record.
  std::sort(all_records.begin(), all_records.end());

  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // This complete run is timed to set the range of the kill moments, and it leaves a sorted file
  // and a backup for the first round.
  ASSERT_EQ(RunTevBinary(root, {"/sC"}).errorlevel, 0);
  const auto whole_run =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);

  std::mt19937 random(20240612);
  // The range goes a fifth beyond the measured time: a run of 50,000 us gives moments from 0 to
  // 60,000, so late steps are hit too and some runs may finish first.
  std::uniform_int_distribution<long> moment(0, whole_run.count() * 6 / 5);
  int killed_while_running = 0;
  // Nothing is restored between rounds, so each run also has to cope with whatever the killed one
  // before it left behind.
  for (int round = 0; round < 24; ++round) {
    // Another order each time, so that every run rewrites the file.
    const pid_t pid = testing::StartQuietly(root, {TEV_BINARY, round % 2 == 0 ? "/sL1" : "/sCA"});
    // This must stop the test before the kill: a pid of 0 or -1 would signal a whole group of
    // processes instead of one child.
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A run that had already ended reports a normal exit and is not counted.
    if (WIFSIGNALED(status)) ++killed_while_running;

    const std::string now = FileBytes(root + "/USER.BBS");
    ASSERT_EQ(now.size(), old.size()) << "round " << round;
    std::vector<std::string> records = Records(now, 460);
    EXPECT_EQ(records[0], first_record) << "round " << round;
    std::sort(records.begin(), records.end());
    ASSERT_EQ(records, all_records) << "round " << round;
    // The backup may be absent, depending on the moment of the kill, but one that exists must have
    // its full size.
    if (fs::exists(root + "/USER.BAK")) {
      EXPECT_EQ(fs::file_size(root + "/USER.BAK"), old.size()) << "round " << round;
    }
    testing::Harness h(root);
    EXPECT_EQ(h.Run(""), testing::kScriptFinished) << "round " << round << h.output.str();
  }
  // If every run finished before its kill, the checks above would have proved nothing about
  // interruption.
  EXPECT_GT(killed_while_running, 0);
  std::printf("%d of 24 kills landed while the sort ran (a whole run: %lld us)\n",
              killed_while_running, static_cast<long long>(whole_run.count()));
}

}  // namespace
}  // namespace tev
