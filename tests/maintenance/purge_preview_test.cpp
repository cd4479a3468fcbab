// The preview of the purge names exactly the users the purge then takes,
// in the same order and with the same reasons, and writes nothing: on small
// trees of both record layouts and on copies of the trees the BBS wrote.
#include "maintenance/purge_preview.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "job_tree.h"
#include "maintenance/purge_rules.h"
#include "platform/text.h"
#include "startup/start_up.h"
#include "state/bbs_tables.h"
#include "state/purge_rule.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;
using builder::MakeStamp;
using testing::CString;
using testing::FileBytes;
using Candidates = std::vector<PurgeCandidate>;

// The preview of the tree in the folder, started as the program starts.
PurgePreview PreviewOf(const std::string& root,
                       const std::map<std::string, std::string>& environment = {}) {
  testing::Harness h(root, environment);
  StartUp(h.tev, {""});
  return PreviewPurge(h.tev);
}

// The "!" lines of the log without their stamps: name and reason.
std::vector<std::string> PurgedInLog(const std::string& log) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2) {
    if (log[at] == '!') lines.push_back(log.substr(at + 23, end - at - 23));
  }
  return lines;
}

std::vector<std::string> LogLinesOf(const Candidates& candidates) {
  std::vector<std::string> lines;
  for (const PurgeCandidate& c : candidates) lines.push_back(FitText(c.name, 36) + c.reason);
  return lines;
}

std::vector<std::string> NamesIn(const std::string& bytes, std::size_t size) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at + size <= bytes.size(); at += size)
    names.push_back(CString(bytes, at));
  return names;
}

std::vector<std::string> NamesOf(const Candidates& candidates) {
  std::vector<std::string> names;
  for (const PurgeCandidate& c : candidates) names.push_back(c.name);
  return names;
}

// What every comparison of preview and purge checks: the preview wrote no
// byte and left no lock or job record; the numbers are those of the users
// in the file; the purge then logs and moves the same users, in order.
void ExpectThePurgeTakesThem(const std::string& root, const std::string& user_file,
                             const std::string& purged_file, const std::string& log,
                             std::size_t stride, std::size_t image,
                             const std::map<std::string, std::string>& environment = {}) {
  const auto before = testing::FolderBytes(root);
  const PurgePreview preview = PreviewOf(root, environment);
  EXPECT_EQ(testing::FolderBytes(root), before) << "no byte written, no lock, no job record";
  const std::string users = FileBytes(root + "/" + user_file);
  for (const PurgeCandidate& c : preview.candidates) {
    EXPECT_EQ(CString(users, static_cast<std::size_t>(c.record - 1) * stride), c.name) << c.record;
  }
  EXPECT_EQ(static_cast<std::size_t>(preview.kept) + preview.candidates.size(),
            users.size() / stride);

  testing::Harness run(root, environment);
  ASSERT_EQ(run.Run("/p"), 0) << run.output.str();
  EXPECT_EQ(PurgedInLog(FileBytes(root + "/" + log)), LogLinesOf(preview.candidates));
  EXPECT_EQ(NamesIn(FileBytes(root + "/" + purged_file), image), NamesOf(preview.candidates));
  EXPECT_EQ(NamesIn(FileBytes(root + "/" + user_file), stride).size(),
            static_cast<std::size_t>(preview.kept));
}

struct Sample {
  const char* name;
  std::uint16_t level, state, calls;
  DateStamp last_call;
};

// Limited (20) users go after at most 5 calls or 60 days away; the rule of
// Normal (30) is switched off.
const Sample kUsers[] = {
    {"Ada Sysop", 100, kStateNormal, 900, MakeStamp(2026, 12, 20)},
    {"Mary Evans", 30, kStateDeleted, 900, MakeStamp(2026, 12, 20)},
    {"John Smith", 20, kStateNormal, 2, MakeStamp(2026, 12, 20)},
    {"Ann Evans", 20, kStateNormal, 9, MakeStamp(2026, 1, 5)},
    {"Prince", 20, kStatePermanent, 0, {}},
    {"Jos\x82 Ruiz", 20, kStateNormal, 1, {}},
    {"Ned Normal", 30, kStateNormal, 0, {}},
    {"Kay Recent", 20, kStateNormal, 6, MakeStamp(2026, 10, 23)},
};

class PurgePreviewTest : public ::testing::TestWithParam<testing::JobLayout> {
 protected:
  std::string WriteTree() {
    builder::BbsTree tree;
    tree.root = folder.Host();
    tree.layout = GetParam().layout;
    tree.record_length20 = GetParam().length20;
    for (std::size_t n = 0; n < std::size(kUsers); ++n) {
      UserRecord user = builder::SampleUser(static_cast<int>(n));
      user.setUserName(kUsers[n].name);
      user.setAccessLevel(kUsers[n].level);
      user.setRecordState(kUsers[n].state);
      user.setCallCount(kUsers[n].calls);
      user.setLastCallStamp(kUsers[n].last_call);
      tree.users.push_back(user);
    }
    tree.descriptions = {{0, "The sysop"}, {2, "Gone soon"}};
    tree.message_areas = {{"MSG", "MSG\\GENERAL\\", false}};
    Config config;
    SetPurgeRule(config, 2, {true, 60, 5});      // Limited
    SetPurgeRule(config, 3, {false, 1, 30000});  // Normal
    config.SetLogFileName("PURGE.LOG");
    tree.config = config.record;
    return tree.Write();
  }
  testing::ScratchFolder folder;
};

TEST_P(PurgePreviewTest, ItNamesTheUsersThePurgeTakesInFileOrderWithTheirReasons) {
  const std::string root = WriteTree();
  // A record cut short at the end of the file, a deleted user's start: no
  // whole record, so neither the purge nor its preview takes it.
  const std::string users = FileBytes(root + "/USER.BBS");
  const std::size_t stride = GetParam().Stride();
  testing::WriteBytes(root + "/USER.BBS", users + users.substr(1 * stride, stride - 1));

  const PurgePreview preview = PreviewOf(root);
  EXPECT_EQ(preview.candidates,
            (Candidates{{2, "Mary Evans", " Deleted flag set."},
                        {3, "John Smith", " Calls less than 5."},
                        {4, "Ann Evans", " Days less than 60."},
                        {6, "Jos\x82 Ruiz", " Calls less than 5 and days less than 60."}}));
  EXPECT_EQ(preview.kept, 4);
  EXPECT_FALSE(preview.LeavesNoUser());
  ExpectThePurgeTakesThem(root, "USER.BBS", "USER.PRG", "PURGE.LOG", stride,
                          GetParam().layout->recordSize);
}

TEST_P(PurgePreviewTest, APurgeOfEveryUserIsToldApart) {
  const std::string root = WriteTree();
  const std::string users = FileBytes(root + "/USER.BBS");
  std::string deleted = users;
  const std::size_t stride = GetParam().Stride();
  const std::size_t state = (*GetParam().layout)[UserField::recordState].offset;
  for (std::size_t at = 0; at < deleted.size(); at += stride) deleted[at + state] = kStateDeleted;
  testing::WriteBytes(root + "/USER.BBS", deleted);

  const PurgePreview preview = PreviewOf(root);
  EXPECT_EQ(preview.candidates.size(), std::size(kUsers));
  EXPECT_EQ(preview.kept, 0);
  EXPECT_TRUE(preview.LeavesNoUser()) << "the purge then takes nobody";
  testing::Harness run(root);
  EXPECT_EQ(run.Run("/p"), 1);
  EXPECT_EQ(FileBytes(root + "/USER.BBS"), deleted);
  EXPECT_FALSE(fs::exists(root + "/USER.PRG"));
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, PurgePreviewTest, ::testing::ValuesIn(testing::kJobLayouts),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(PurgePreviewText, ALinePerUserAndTheCountOrWhyNobodyWouldGo) {
  EXPECT_EQ(CandidateLine({12, "Jos\x82 Ruiz", " Calls less than 5 and days less than 60."}),
            "#12 Jos\x82 Ruiz: Calls less than 5 and days less than 60.");
  const PurgeCandidate one{1, "Ann", kDeletedReason};
  struct Case {
    PurgePreview preview;
    const char* summary;
  } cases[] = {
      {{{}, 4}, "0 users would be purged"},
      {{{one}, 4}, "1 user would be purged"},
      {{{one, one, one}, 4}, "3 users would be purged"},
      {{{one, one}, 0}, "Nothing would be purged: USER.BBS would be left empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(PreviewSummary(c.preview, "USER.BBS"), c.summary);
}

// The trees the BBS wrote, with settings that condemn users with at most one
// call or 30 days away in every class: the sysop, who called today with
// three calls, stays.
class PurgePreviewRealTreeTest : public ::testing::TestWithParam<testing::Build> {
 protected:
  PurgePreviewRealTreeTest() {
    testing::CopyRealFiles(testing::kRealBbsWritten / GetParam().folder, folder);
    Config config;
    for (int i = 0; i < kMaxAccessClasses; ++i) SetPurgeRule(config, i, {true, 30, 1});
    config.SetLogFileName("purge.log");
    testing::WriteBytes(folder.Host("TEV.CFG"),
                        std::string(config.record.begin(), config.record.end()));
  }
  testing::ScratchFolder folder;
};

TEST_P(PurgePreviewRealTreeTest, ItNamesTheUsersThePurgeTakes) {
  const std::map<std::string, std::string> environment = {{"MAXIMUS", "etc/max.prm"}};
  const PurgePreview preview = PreviewOf(folder.Host(), environment);
  EXPECT_EQ(preview.candidates,
            (Candidates{{2, "Mary Ann Evans", " Calls less than 1."},
                        {3, "John Smith", " Deleted flag set."},
                        {4, "Prince", " Calls less than 1 and days less than 30."}}));
  const std::size_t image = GetParam().layout->recordSize;
  ExpectThePurgeTakesThem(folder.Host(), "etc/user.bbs", "etc/user.prg", "purge.log", image, image,
                          environment);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, PurgePreviewRealTreeTest,
                         ::testing::ValuesIn(testing::kBuilds), testing::BuildName);

}  // namespace
}  // namespace tev
