/*
 * Runs the file side of a job on real files in a scratch folder: planning and doing a growth,
 * surveying, finishing, undoing, and storing the job's record. ReadyJob() writes the files and
 * describes them in a record, but leaves the growth undone, so a test calls Grow() before it
 * finishes the job. SurveyJob() then tells from the files alone whether the job is complete and
 * has begun, and what does not fit. Functions that change files return an empty optional on
 * success. Finishing and undoing are repeated, since either may be run again after an
 * interruption.
 */
#include "userfile/job_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/bytes.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using testing::FileBytes;
using testing::WriteBytes;

// Borrows the bytes of the string, which must outlive the span; the appended member does.
std::span<const std::uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

class JobFilesTest : public ::testing::Test {
 protected:
  std::string Host(const std::string& name) const { return folder.Host(name); }
  // The file must exist, because the optional is dereferenced unchecked.
  FileIdentity Identity(const std::string& name) const { return *IdentityOf(Host(name)); }

  // A job that replaces A by A.NEW (kept as A.OLD), appends to G and
  // deletes R, ready to be finished.
  JobRecord ReadyJob() {
    WriteBytes(Host("A"), "old A");
    WriteBytes(Host("A.NEW"), "new A, longer");
    WriteBytes(Host("G"), "0123456789ab");  // three records of 4 bytes, and a part
    WriteBytes(Host("R"), "index");
    // The record size passed is 5, so the 12 bytes hold two whole records. The growth starts at
    // 10, covers the remaining "ab", and ends at 10 + 9 = 19.
    const std::optional<JobGrowth> growth = PlanGrowth(Host("G"), 5, Span(appended));
    // An ASSERT would not compile here, because it returns without a value from a function that
    // has to return a record.
    EXPECT_TRUE(growth.has_value());
    JobRecord record;
    record.phase = JobPhase::kReady;
    // Identities are taken now, while the old file is still A and the new one A.NEW. After the
    // renames they tell which file is under which name.
    record.steps = {
        *growth, JobRemoval{Host("R"), std::nullopt},
        JobReplacement{Host("A"), Host("A.NEW"), Host("A.OLD"), Identity("A"), Identity("A.NEW")}};
    return record;
  }

  const std::string appended = "APPENDED!";
  testing::ScratchFolder folder;
};

TEST_F(JobFilesTest, AGrowthGoesBehindTheLastWholeRecordAndIsUndoneWithTheBytesItCovered) {
  JobRecord record = ReadyJob();
  const JobGrowth& growth = std::get<JobGrowth>(record.steps[0]);
  EXPECT_EQ(growth.start, 10u);
  EXPECT_EQ(growth.overwritten, "ab");
  EXPECT_EQ(growth.end, 19u);
  // The growth is the missing part: A.NEW is already written.
  EXPECT_FALSE(SurveyJob(record).complete) << "not appended yet";

  ASSERT_FALSE(Grow(growth, Span(appended)).has_value());
  EXPECT_EQ(FileBytes(Host("G")), "0123456789APPENDED!");
  EXPECT_TRUE(SurveyJob(record).complete);

  // The growth was done, but the undo cuts it off, puts "ab" back and removes A.NEW. A and R were
  // not touched yet and stay as they are.
  EXPECT_FALSE(UndoJobFiles(record).has_value());
  EXPECT_EQ(FileBytes(Host("G")), "0123456789ab");
  EXPECT_FALSE(fs::exists(Host("A.NEW")));
  EXPECT_EQ(FileBytes(Host("A")), "old A");
  EXPECT_EQ(FileBytes(Host("R")), "index") << "an undo deletes nothing";
  // A second undo, after a kill during the first, ends the same.
  EXPECT_FALSE(UndoJobFiles(record).has_value());
  EXPECT_EQ(FileBytes(Host("G")), "0123456789ab");
}

TEST_F(JobFilesTest, AGrowthOfAFileTheJobCreatesIsUndoneByRemovingIt) {
  const std::optional<JobGrowth> growth = PlanGrowth(Host("NEW"), 4, Span(appended));
  ASSERT_TRUE(growth.has_value());
  // No old identity is recorded for a file that does not exist yet, and this is what tells the
  // undo to remove the file instead of cutting it back.
  EXPECT_FALSE(growth->old.has_value());
  // The umask limits the permissions of a new file, so it is fixed for the call; otherwise the
  // result would depend on the environment of the test run.
  const mode_t mask = ::umask(022);
  ASSERT_FALSE(Grow(*growth, Span(appended)).has_value());
  ::umask(mask);
  // The new file is readable by all and written by its owner, as the
  // BBS's other files are; no stray bit (set-user-ID, executable) comes
  // with it.
  EXPECT_EQ(fs::status(Host("NEW")).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                       fs::perms::group_read |
                                                       fs::perms::others_read);
  JobRecord record;
  record.steps = {*growth};
  EXPECT_TRUE(SurveyJob(record).complete);
  EXPECT_FALSE(UndoJobFiles(record).has_value());
  EXPECT_FALSE(fs::exists(Host("NEW")));
}

TEST_F(JobFilesTest, AFileThatChangedSincePlanningIsNotGrown) {
  JobRecord record = ReadyJob();
  // The file is now 14 bytes long, while the plan was made for 12. Writing at 10 would destroy
  // what the other writer added, so Grow() has to refuse and leave the file alone.
  WriteBytes(Host("G"), "0123456789abcd");  // a node appended meanwhile
  const std::optional<GrowFailure> failed =
      Grow(std::get<JobGrowth>(record.steps[0]), Span(appended));
  ASSERT_TRUE(failed.has_value());
  EXPECT_TRUE(failed->file_changed);
  EXPECT_EQ(FileBytes(Host("G")), "0123456789abcd");
}

TEST_F(JobFilesTest, FinishingPutsTheNewFileInPlaceKeepsTheOldOneAndCanRunAgain) {
  JobRecord record = ReadyJob();
  // The growth comes first: finishing gets just the record, which holds a digest of the appended
  // bytes and not the bytes themselves.
  ASSERT_FALSE(Grow(std::get<JobGrowth>(record.steps[0]), Span(appended)).has_value());
  // The second run finds A.NEW and R already gone and must take that as done, without moving the
  // new A over the backup.
  for (int run = 0; run < 2; ++run) {
    EXPECT_FALSE(FinishJobFiles(record).has_value()) << run;
    EXPECT_EQ(FileBytes(Host("A")), "new A, longer") << run;
    EXPECT_EQ(FileBytes(Host("A.OLD")), "old A") << run;
    EXPECT_FALSE(fs::exists(Host("A.NEW"))) << run;
    EXPECT_FALSE(fs::exists(Host("R"))) << run;
    const JobSurvey survey = SurveyJob(record);
    EXPECT_TRUE(survey.complete && survey.begun && survey.mismatches.empty()) << run;
  }
}

TEST_F(JobFilesTest, TheSurveyTellsWhatTheFilesSay) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool complete, begun;
    std::string mismatch;  // the start of the first
  } cases[] = {
      {"ready, nothing done", [] {}, true, false, ""},
      {"the new file put in place",
       [&] {
         // The old file has to leave first: renaming A.NEW to A would replace it, and no backup
         // would be left.
         fs::rename(Host("A"), Host("A.OLD"));
         fs::rename(Host("A.NEW"), Host("A"));
       },
       true, true, ""},
      {"the new file cut short", [&] { fs::resize_file(Host("A.NEW"), 3); }, false, false, ""},
      {"the new file gone", [&] { fs::remove(Host("A.NEW")); }, false, false, ""},
      {"the file replaced by hand",
       [&] { WriteBytes(Host("A.X"), "x"), fs::rename(Host("A.X"), Host("A")); }, false, false,
       Host("A") + " is neither"},
      {"the grown file cut below its start", [&] { fs::resize_file(Host("G"), 4); }, false, false,
       Host("G") + " is shorter"},
      {"the grown file gone", [&] { fs::remove(Host("G")); }, false, false, Host("G") + " is gone"},
      {"other bytes where the growth went",
       [&] { WriteBytes(Host("G"), "0123456789XXXXXXXXXXXX"); }, false, false,
       Host("G") + " holds other bytes"},
  };
  for (const Case& c : cases) {
    // Each case damages the files in its own way, so the folder is emptied and the job built anew
    // with the identities of the new files.
    fs::remove_all(folder.path());
    fs::create_directories(folder.path());
    JobRecord record = ReadyJob();
    ASSERT_FALSE(Grow(std::get<JobGrowth>(record.steps[0]), Span(appended)).has_value());
    c.change();
    const JobSurvey survey = SurveyJob(record);
    if (c.mismatch.empty()) {
      // The message is evaluated just when the check fails, so front() is not called on an empty
      // list.
      EXPECT_TRUE(survey.mismatches.empty()) << c.name << ": " << survey.mismatches.front();
      EXPECT_EQ(survey.complete, c.complete) << c.name;
      EXPECT_EQ(survey.begun, c.begun) << c.name;
    } else {
      // Stops the test if there is no mismatch, because the next line reads the first one. The
      // complete and begun values of such a case are not compared.
      ASSERT_FALSE(survey.mismatches.empty()) << c.name;
      EXPECT_TRUE(survey.mismatches.front().starts_with(c.mismatch)) << survey.mismatches.front();
    }
  }
}

TEST_F(JobFilesTest, ARetiredFileIsDoneOnceItHasItsBackupName) {
  WriteBytes(Host("E"), "old E");
  JobRecord record;
  record.phase = JobPhase::kReady;
  record.steps = {JobRetirement{Host("E"), Host("E.OLD"), Identity("E")}};
  // E still has its own name, so nothing is begun; the rename by FinishJobFiles() changes that.
  EXPECT_FALSE(SurveyJob(record).begun);
  EXPECT_FALSE(FinishJobFiles(record).has_value());
  EXPECT_FALSE(fs::exists(Host("E")));
  EXPECT_EQ(FileBytes(Host("E.OLD")), "old E");
  const JobSurvey survey = SurveyJob(record);
  EXPECT_TRUE(survey.begun && survey.mismatches.empty());
  // E is gone by now, but its backup has the recorded identity, so a second run succeeds.
  EXPECT_FALSE(FinishJobFiles(record).has_value());
}

TEST_F(JobFilesTest, TheRecordFileIsReplacedWholeAndReadBack) {
  JobRecord record = ReadyJob();
  // An empty result means that there is no file. A file that cannot be understood gives a result
  // without a record but with a failure text, as below.
  EXPECT_FALSE(ReadJobRecord(Host("TEV.JOB")).has_value()) << "no record";
  const mode_t mask = ::umask(022);
  ASSERT_FALSE(WriteJobRecord(Host("TEV.JOB"), record).has_value());
  ::umask(mask);
  // No file under the name with the added $ may be left beside the record once the write has
  // succeeded.
  EXPECT_FALSE(fs::exists(Host("TEV.JOB$")));
  EXPECT_EQ(fs::status(Host("TEV.JOB")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                fs::perms::others_read);
  std::optional<StoredJobRecord> stored = ReadJobRecord(Host("TEV.JOB"));
  ASSERT_TRUE(stored && stored->record);
  EXPECT_EQ(*stored->record, record);

  // A good start that stops before the process, the phase and the end line, as a record cut short
  // would.
  WriteBytes(Host("TEV.JOB"), "TEV job record\njob purge\n");
  stored = ReadJobRecord(Host("TEV.JOB"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_FALSE(stored->record.has_value());
  EXPECT_EQ(stored->failure, Host("TEV.JOB") + " is no job record TEV can read");

  EXPECT_FALSE(RemoveJobRecord(Host("TEV.JOB")).has_value());
  EXPECT_FALSE(fs::exists(Host("TEV.JOB")));
  EXPECT_FALSE(RemoveJobRecord(Host("TEV.JOB")).has_value()) << "a record already gone";
}

}  // namespace
}  // namespace tev
