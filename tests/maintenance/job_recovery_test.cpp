// What a start of TEV does with the record of a whole-file job that an
// earlier run left behind, on both record layouts: it finishes the job, it
// undoes it, it stops on a record that does not match the files, and it
// leaves a job that another TEV is running alone.
#include "maintenance/job_recovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "job_tree.h"
#include "platform/file_lock.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"
#include "userfile/job_files.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using Lines = std::vector<std::string>;

constexpr int kDeleted[] = {3, 10, 17, 24, 31, 38};

class JobRecoveryTest : public ::testing::TestWithParam<testing::JobLayout> {
 protected:
  JobRecoveryTest() {
    testing::WriteJobTree(root, GetParam());
    before = testing::FolderBytes(root);
  }

  std::string File(const std::string& name) const { return FileBytes(root + "/" + name); }
  std::string Host(const std::string& name) const { return root + "/" + name; }

  // The purge fails after USER.BBS is in place: the backup of USER.EXT
  // cannot be made, where a folder has its name.
  void FailAfterTheUserFileIsReplaced() {
    fs::create_directories(Host("USER.EXB/in the way"));
    const testing::BinaryResult r = testing::RunTevBinary(root, {"/p"});
    EXPECT_EQ(r.errorlevel, 1);
    EXPECT_NE(r.output.find(" Cannot keep the backup " + Host("USER.EXB") +
                            ": Is a directory; TEV finishes the purge when it next starts.\n"),
              std::string::npos)
        << r.output;
    ASSERT_TRUE(fs::exists(Host("TEV.JOB")));
    ASSERT_EQ(File("USER.BAK"), before.at(Host("USER.BBS")));
    ASSERT_EQ(File("USER.EXT"), before.at(Host("USER.EXT"))) << "the old descriptions";
    fs::remove_all(Host("USER.EXB"));
  }

  // The log without its stamps.
  Lines LogLines() const {
    Lines lines;
    const std::string log = File("PURGE.LOG");
    for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
      const std::string line = log.substr(at, end - at);
      lines.push_back(line.size() > 17 ? line.substr(0, 1) + line.substr(17) : line);
    }
    return lines;
  }

  // What one whole purge leaves: the deleted users gone, in the purged-users
  // file after the ten there, every kept description reached, their slots
  // cleared and tag files gone, the run logged once.
  void ExpectOneWholePurge(const Lines& notes) {
    const std::map<std::string, std::string> reached =
        testing::ReachedDescriptions(root, GetParam());
    ASSERT_EQ(reached.size(), std::size_t{testing::kJobTreeUsers - std::size(kDeleted)});
    for (int n = 0; n < testing::kJobTreeUsers; ++n) {
      const auto it = reached.find(testing::JobTreeName(n));
      if (n % 7 == 3) {
        EXPECT_EQ(it, reached.end()) << n;
        continue;
      }
      ASSERT_NE(it, reached.end()) << n;
      EXPECT_EQ(it->second, n % 3 == 0 ? "User " + std::to_string(n) + " runs a board." : "") << n;
    }
    EXPECT_EQ(File("USER.PRG").size(),
              (testing::kJobTreePurged + std::size(kDeleted)) * GetParam().layout->recordSize);
    EXPECT_EQ(File("USER.EXB"), before.at(Host("USER.EXT")));
    for (int slot : kDeleted) {
      EXPECT_EQ(testing::WordAt(File("MSG/GENERAL/LASTREAD.BBS"), 2 * slot), 0u) << slot;
    }
    EXPECT_FALSE(fs::exists(Host("OLR/Dats/00000003.DAT")));
    EXPECT_FALSE(fs::exists(Host("OLR/Dats/00000011.DAT"))) << "slot 17";
    Lines expected = {"", "+ TEV  Begin, purging user base."};
    for (int n : kDeleted) {
      std::string line = "! TEV  " + testing::JobTreeName(n);
      line.resize(7 + 36, ' ');
      expected.push_back(line + " Deleted flag set.");
    }
    expected.insert(expected.end(), {"+ TEV  End, purged 6 user(s).", ""});
    expected.insert(expected.end(), notes.begin(), notes.end());
    EXPECT_EQ(LogLines(), expected);
    for (const char* name : {"TEV.JOB", "TEV.JOB$", "TEV.LCK", "USER.U$$", "USER.E$$"}) {
      EXPECT_FALSE(fs::exists(Host(name))) << name;
    }
  }

  testing::ScratchFolder folder;
  const std::string root = folder.Host();
  std::map<std::string, std::string> before;
};

TEST_P(JobRecoveryTest, APurgeThatFailedAfterTheUserFileWasReplacedIsFinishedByTheNextStart) {
  FailAfterTheUserFileIsReplaced();
  const testing::BinaryResult r = testing::RunTevBinary(root, {"--export", "csv"});
  EXPECT_EQ(r.errorlevel, 0) << r.output;
  EXPECT_TRUE(r.errors.starts_with("Finished the purge that TEV process ")) << r.errors;
  EXPECT_TRUE(r.errors.ends_with(" left unfinished.\n")) << r.errors;
  EXPECT_EQ(std::count(r.standard_output.begin(), r.standard_output.end(), '\n'),
            1 + testing::kJobTreeUsers - std::ssize(kDeleted))
      << "the export reads the finished file";
  ExpectOneWholePurge({"+ TEV  Recovery: " + r.errors.substr(0, r.errors.size() - 1)});
}

TEST_P(JobRecoveryTest, TheFullScreenSaysWhatTheRecoveryDidOnceItIsDrawn) {
  FailAfterTheUserFileIsReplaced();
  const auto h = testing::RunWithKeys(root, [](ScriptedKeyboard&) {});
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += h->Row(row) + "\n";
  EXPECT_NE(screen.find("Finished the purge that TEV process "), std::string::npos) << screen;
  EXPECT_EQ(h->tev.rec.LastRecord, testing::kJobTreeUsers - std::ssize(kDeleted) - 1);
  EXPECT_FALSE(fs::exists(Host("TEV.JOB")));
}

TEST_P(JobRecoveryTest, AJobKilledBeforeItsFilesWereWholeIsUndoneToTheByte) {
  // The state of a purge killed while it appended the purged users: its
  // record ready, the new user file whole, half the purged users appended
  // over the part of a record the file ended in, its lines in the log.
  const std::size_t image = GetParam().layout->recordSize;
  const std::string prg = File("USER.PRG") + "part of a record";
  testing::WriteBytes(Host("USER.PRG"), prg);
  testing::WriteBytes(Host("USER.U$$"), File("USER.BBS").substr(0, 4 * GetParam().Stride()));
  const std::string appended(3 * image, 'P');
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(appended.data()),
                                            appended.size());
  const std::string log = "an older line\r\n";
  testing::WriteBytes(Host("PURGE.LOG"), log);
  JobRecord record;
  record.kind = JobKind::kPurge;
  record.process = 99999;
  record.phase = JobPhase::kReady;
  const std::optional<JobGrowth> growth = PlanGrowth(Host("USER.PRG"), image, bytes);
  ASSERT_TRUE(growth.has_value());
  record.steps = {*growth, JobRemoval{Host("USER.IDX"), std::nullopt},
                  JobReplacement{Host("USER.BBS"), Host("USER.U$$"), Host("USER.BAK"),
                                 IdentityOf(Host("USER.BBS")), IdentityOf(Host("USER.U$$"))}};
  JobPurge purge;
  purge.purged = 3;
  purge.image_size = static_cast<std::uint32_t>(image);
  purge.log = JobLog{Host("PURGE.LOG"), IdentityOf(Host("PURGE.LOG")), std::nullopt};
  record.purge = purge;
  record.note_log = Host("PURGE.LOG");
  ASSERT_FALSE(WriteJobRecord(Host("TEV.JOB"), record).has_value());
  testing::WriteBytes(Host("USER.PRG"), prg.substr(0, growth->start) + appended.substr(0, image));
  // The purged users' lines were cut short by the kill.
  testing::WriteBytes(Host("PURGE.LOG"), log +
                                             "\r\n+ 02 Jan 10:00:00 TEV  Begin, purging user "
                                             "base.\r\n! 02 Jan 10:00:00 TEV  Linda3 Zim");

  const testing::BinaryResult r = testing::RunTevBinary(root, {"/p"});
  EXPECT_NE(
      r.output.find("Undid the purge that TEV process 99999 left unfinished: its files are as"),
      std::string::npos)
      << r.output;
  EXPECT_EQ(r.errorlevel, 0) << r.output;
  // The purge that ran after the undo appended its users behind the ten, on
  // the record grid, over the part of a record.
  const std::string now = File("USER.PRG");
  EXPECT_EQ(now.substr(0, growth->start), prg.substr(0, growth->start));
  EXPECT_EQ(now.size(), growth->start + std::size(kDeleted) * image);
  const Lines lines = LogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "an older line");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "+ TEV  Begin, purging user base."), 1);
  EXPECT_EQ(File("PURGE.LOG").find("Linda3 Zim\r"), std::string::npos) << "the piece is gone";
  EXPECT_EQ(lines.back(), "");
}

TEST_P(JobRecoveryTest, ARecordThatDoesNotMatchTheFilesStopsTevAndTouchesNothing) {
  FailAfterTheUserFileIsReplaced();
  // Someone put a copy of the old user file back by hand (a copy that
  // exists beside the file first, so that it cannot take its inode number).
  fs::copy_file(Host("USER.BAK"), Host("USER.COPY"));
  fs::rename(Host("USER.COPY"), Host("USER.BBS"));
  const auto stopped = testing::FolderBytes(root);
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--export", "csv"}, {"/p"}, {"/sL1"}, {}}) {
    const testing::BinaryResult r = testing::RunTevBinary(root, arguments);
    EXPECT_EQ(r.errorlevel, 1);
    EXPECT_NE(r.output.find("  The job record " + Host("TEV.JOB") + " does not match the files:\n" +
                            "  " + Host("USER.BBS") +
                            " is neither the file the purge read nor its new one.\n" +
                            "  Put the files back as they were, or delete " + Host("TEV.JOB") +
                            " to go on without finishing the purge."),
              std::string::npos)
        << r.output;
    EXPECT_EQ(testing::FolderBytes(root), stopped);
  }
  fs::remove(Host("TEV.JOB"));
  EXPECT_EQ(testing::RunTevBinary(root, {"--export", "csv"}).errorlevel, 0);

  testing::WriteBytes(Host("TEV.JOB"), "TEV job record\njob purge\n");
  const testing::BinaryResult r = testing::RunTevBinary(root, {"/p"});
  EXPECT_EQ(r.errorlevel, 1);
  EXPECT_NE(r.output.find(Host("TEV.JOB") + " is no job record TEV can read."), std::string::npos)
      << r.output;
}

TEST_P(JobRecoveryTest, AJobThatAnotherTevHoldsIsLeftToIt) {
  FailAfterTheUserFileIsReplaced();
  const auto held_state = testing::FolderBytes(root);
  {
    std::variant<FileLock, FileLock::Refusal> lock = FileLock::Take(Host("TEV.LCK"));
    ASSERT_TRUE(std::holds_alternative<FileLock>(lock));
    const testing::BinaryResult start = testing::RunTevBinary(root, {"--export", "csv"});
    EXPECT_EQ(start.errorlevel, 0);
    EXPECT_TRUE(start.errors.starts_with("A purge of TEV process ")) << start.errors;
    EXPECT_TRUE(start.errors.ends_with(" is running: TEV leaves its files to it.\n"))
        << start.errors;
    const testing::BinaryResult purge = testing::RunTevBinary(root, {"/p"});
    EXPECT_EQ(purge.errorlevel, 0);
    EXPECT_NE(purge.output.find(" is running a purge: try again later."), std::string::npos)
        << purge.output;
    const testing::BinaryResult sort = testing::RunTevBinary(root, {"/sL1"});
    EXPECT_EQ(sort.errorlevel, 2);
    auto now = testing::FolderBytes(root);
    EXPECT_EQ(now.erase(Host("TEV.LCK")), 1u) << "the lock this test holds";
    EXPECT_TRUE(now == held_state) << "the files of the job are left to it";
  }
  const testing::BinaryResult r = testing::RunTevBinary(root, {"--export", "csv"});
  EXPECT_TRUE(r.errors.starts_with("Finished the purge")) << r.errors;
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, JobRecoveryTest, ::testing::ValuesIn(testing::kJobLayouts),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace tev
