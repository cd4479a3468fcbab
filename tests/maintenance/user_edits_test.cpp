// Changes to chosen users, on small trees of both record layouts (and a
// 460-byte layout on a wider stride), written both ways: the bytes of the
// fields changed and nothing else; a node's write between the check and
// the write kept; nothing written while any user is refused.
#include "maintenance/user_edits.h"

#include <gtest/gtest.h>

#include <tuple>
#include <variant>

#include "maintenance/user_edits_fixture.h"
#include "maintenance/whole_file_job.h"
#include "platform/file_lock.h"
#include "platform/text.h"
#include "userfile/user_file.h"
#include "userfile/user_index.h"
#include "userfile/user_record.h"

namespace tev::testing {
namespace {

using Param = std::tuple<EditGeometryCase, EditWay>;

class UserEditsTest : public ::testing::TestWithParam<Param>, public UserEditsFixture {
 protected:
  UserEditsTest() : UserEditsFixture(std::get<0>(GetParam())) { Write(); }

  EditRequest Request(std::vector<std::int32_t> records, UserEdit edit) const {
    EditRequest request;
    request.users.records = std::move(records);
    request.edit = std::move(edit);
    request.way = std::get<1>(GetParam());
    return request;
  }
  EditRequest Where(std::function<bool(RecordView)> matches, UserEdit edit) const {
    EditRequest request = Request({}, std::move(edit));
    request.users.matches = [matches](RecordView user, const FieldContext&) {
      return matches(user);
    };
    return request;
  }
  static bool Limited(RecordView user) { return user.Word(UserField::accessLevel) == 20; }

  // Every file of the tree but the user file, as it was.
  void ExpectOtherFilesAsTheyWere(std::map<std::string, std::string> files_before) const {
    std::map<std::string, std::string> now = FolderBytes(root);
    now.erase(root + "/USER.BBS");
    files_before.erase(root + "/USER.BBS");
    EXPECT_EQ(now, files_before);
  }
};

std::string ParamName(const ::testing::TestParamInfo<Param>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == EditWay::kMapped ? "Mapped" : "Written");
}

INSTANTIATE_TEST_SUITE_P(LayoutsAndWays, UserEditsTest,
                         ::testing::Combine(::testing::ValuesIn(kEditGeometries),
                                            ::testing::Values(EditWay::kMapped, EditWay::kWritten)),
                         ParamName);

TEST_P(UserEditsTest, TheChosenUsersGetTheirFieldsAndNoOtherByteChanges) {
  const std::map<std::string, std::string> files_before = FolderBytes(root);
  // Record 1 named twice is changed once.
  const EditReport report =
      Edit(Request({3, 1, 1}, Assign({{"level", "Normal"}, {"city", "Kiruna"}})));

  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(report.chosen, 2);
  EXPECT_EQ(report.changed, 2);
  auto changed = [](UserRecord& r) {
    r.setAccessLevel(30);
    r.setClassOldLevel(2);
    r.setCity("Kiruna");
  };
  EXPECT_EQ(UserFile(), With(With(before, 1, changed), 3, changed));
  ExpectOtherFilesAsTheyWere(files_before);
  const std::string ann_city = TrimRight(UpToNul(RecordIn(before, 1).city()));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], (FieldChangeLine{2, "Ann Smith", "city", ann_city, "Kiruna"}));
  EXPECT_EQ(lines[1], (FieldChangeLine{2, "Ann Smith", "class", "Limited", "Normal"}));
  EXPECT_EQ(lines[2], (FieldChangeLine{2, "Ann Smith", "level", "20", "30"}));
  EXPECT_EQ(lines[3].record, 4);
  EXPECT_EQ(lines[3].name, "Carl Berg");
}

// A filter takes the users by their bytes; a relative change ("+B") is
// made on each user's own keys.
TEST_P(UserEditsTest, AFilterChoosesTheUsersAndARelativeChangeKeepsEachUsersOwnValue) {
  const EditReport report = Edit(Where(Limited, Assign({{"keys", "+B -1"}})));
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(report.chosen, 3);
  std::string expected = before;
  for (const int n : {1, 3, 5}) {
    expected = With(expected, n, [](UserRecord& r) { r.setKeys((r.keys() | 1u << 9) & ~1u); });
  }
  EXPECT_EQ(UserFile(), expected);
  EXPECT_EQ(report.changed, 3 - std::ranges::count_if(std::vector{1, 3, 5}, [&](int n) {
                              const std::uint32_t keys = RecordIn(before, n).keys();
                              return keys == ((keys | 1u << 9) & ~1u);
                            }));
}

// A node writes the user's call count, and sets a key, between the check
// and the write: both stay, beside the change.
TEST_P(UserEditsTest, ANodesWriteToTheSameUserBetweenCheckAndWriteStays) {
  EditRequest request = Request({1}, Assign({{"level", "10"}, {"keys", "+C"}}));
  request.beforeWriting = [this] {
    NodeWrites(1, [](UserRecord& r) {
      r.setCallCount(999);
      r.setKeys(r.keys() | 1u << 20);
    });
  };
  const EditReport report = Edit(request);
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(UserFile(), With(before, 1, [](UserRecord& r) {
              r.setCallCount(999);
              r.setKeys(r.keys() | 1u << 20 | 1u << 10);
              r.setAccessLevel(10);
              r.setClassOldLevel(0);
            }));
}

// The file changed under the run: another user in a chosen user's place
// (another slot), a chosen user no longer matching. Both are left alone
// and said; the others are written.
TEST_P(UserEditsTest, AUserReplacedOrNoLongerMatchingIsLeftAloneAndSaid) {
  EditRequest request = Where(Limited, Assign({{"city", "Kiruna"}}));
  std::string meanwhile;
  request.beforeWriting = [&] {
    NodeWrites(1, [](UserRecord& r) { r.setLastReadIndex(77); });
    NodeWrites(3, [](UserRecord& r) { r.setAccessLevel(40); });
    meanwhile = UserFile();
  };
  const EditReport report = Edit(request);
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(report.changed, 1);
  EXPECT_EQ(UserFile(), With(meanwhile, 5, [](UserRecord& r) { r.setCity("Kiruna"); }));
  EXPECT_EQ(report.skipped,
            (std::vector<std::string>{"#2: the file holds another user there now; left alone",
                                      "#4 Carl Berg: no longer matches; left alone"}));
}

// A dry run finds what the run makes, and writes nothing.
TEST_P(UserEditsTest, ADryRunListsTheChangesTheRunMakesAndWritesNothing) {
  const std::map<std::string, std::string> files_before = FolderBytes(root);
  EditRequest request =
      Where(Limited, Assign({{"level", "30"}, {"description_1", "Limited no more"}}));
  request.dryRun = true;
  const EditReport dry = Edit(request);
  EXPECT_EQ(FolderBytes(root), files_before);
  EXPECT_EQ(dry.outcome, EditOutcome::kDone);
  EXPECT_EQ(dry.changed, 3);
  const std::vector<FieldChangeLine> dry_lines = lines;

  request.dryRun = false;
  const EditReport real = Edit(request);
  EXPECT_EQ(real.outcome, EditOutcome::kDone) << real.message;
  EXPECT_EQ(dry_lines, lines);
  EXPECT_EQ(lines.size(), 9u) << "class, level and description_1 of three users";
  EXPECT_NE(UserFile(), before);
}

// A caller's record is rewritten by the BBS at logoff: changing it is
// refused, and nothing of the others is written, unless forced. A caller
// whom the change leaves as he is does not count.
TEST_P(UserEditsTest, AUserOnLineIsRefusedUnlessForced) {
  WriteBytes(root + "/ACTIVE01.BBS", "");
  const UserRecord carl = RecordIn(before, 3);
  WriteBytes(root + "/LASTUS01.BBS",
             std::string(reinterpret_cast<const char*>(carl.image().data()), carl.image().size()));
  const std::map<std::string, std::string> files_before = FolderBytes(root);

  EditReport report = Edit(Where(Limited, Assign({{"nulls", "3"}})));
  EXPECT_EQ(report.outcome, EditOutcome::kRefused);
  EXPECT_EQ(report.message,
            "#4 Carl Berg is on-line on node 1: the BBS rewrites the record at logoff "
            "(--force changes it anyway)");
  EXPECT_EQ(FolderBytes(root), files_before);

  report =
      Edit(Request({1, 3}, Assign({{"city", TrimRight(UpToNul(RecordIn(before, 3).city()))}})));
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << "Carl's city stays as it is";

  EditRequest forced = Where(Limited, Assign({{"nulls", "3"}}));
  forced.force = true;
  report = Edit(forced);
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(RecordIn(UserFile(), 3).nulls(), 3);
}

// A bad value, or a user the edit refuses, stops the run before the first
// write, also of the users checked before it.
TEST_P(UserEditsTest, ABadValueOrARefusedUserStopsTheRunBeforeAnyWrite) {
  const std::map<std::string, std::string> files_before = FolderBytes(root);
  EditReport report = Edit(Request({1, 3}, Assign({{"city", "Kiruna"}, {"level", "abc"}})));
  EXPECT_EQ(report.outcome, EditOutcome::kBadValue);
  EXPECT_EQ(report.message,
            "bad value for level: 'abc' (a whole number 0 to 65535 or an access class name)");

  const UserEdit city_unless_carl =
      [](UserChange& change, const FieldContext& user_context) -> std::optional<EditError> {
    if (user_context.record == 4) return EditError{EditOutcome::kRefused, "not this one"};
    change.record.setCity("Kiruna");
    return std::nullopt;
  };
  report = Edit(Request({1, 3}, city_unless_carl));
  EXPECT_EQ(report.outcome, EditOutcome::kRefused);
  EXPECT_EQ(report.message, "#4 Carl Berg: not this one");
  EXPECT_EQ(FolderBytes(root), files_before);
}

TEST_P(UserEditsTest, ANameOrAliasAnotherUserHasIsRefused) {
  const std::map<std::string, std::string> files_before = FolderBytes(root);
  const struct {
    std::vector<std::int32_t> records;
    std::vector<std::pair<std::string, std::string>> assignments;
    std::string message;  // empty: the change is made
  } cases[] = {
      {{1}, {{"name", "carl berg"}}, "the name 'carl berg' is taken: #4 Carl Berg has it as name"},
      {{1}, {{"alias", "COUNTESS"}}, "the name 'COUNTESS' is taken: #1 Ada Sysop has it as alias"},
      {{1}, {{"name", "Bergie"}}, "the name 'Bergie' is taken: #4 Carl Berg has it as alias"},
      {{1, 3}, {{"alias", "Twins"}}, "the name 'Twins' is taken: #4 Carl Berg has it as alias"},
      // Carl keeps his alias, which Ann would take.
      {{1, 3}, {{"alias", "Bergie"}}, "the name 'Bergie' is taken: #4 Carl Berg has it as alias"},
      {{1}, {{"name", "Annie"}}, ""},  // her own alias
      {{1}, {{"name", "ANN SMITH"}}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    WriteBytes(root + "/USER.BBS", before);
    const EditReport report = Edit(Request(c.records, Assign(c.assignments)));
    if (!c.message.empty()) {
      EXPECT_EQ(report.outcome, EditOutcome::kRefused);
      EXPECT_EQ(report.message, c.message);
      EXPECT_EQ(FolderBytes(root), files_before);
    } else {
      EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
    }
  }
}

// A rename leaves the name index and the user file as the record screen's
// write-back of the same change leaves them.
TEST_P(UserEditsTest, ARenameWritesTheIndexEntryAsTheRecordScreensWriteBack) {
  UserEditsFixture screen(std::get<0>(GetParam()));
  screen.Write();
  Tev& tev = screen.Start();
  tev.rec.CurrentRecord = 1;
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  tev.rec.record.setUserName("Ann Lindqvist");
  tev.rec.record.setAlias("Annika");
  ASSERT_EQ(WriteBack(tev.files, tev.CurrentFile(), tev.rec).result, WriteBackResult::kWritten);

  const EditReport report =
      Edit(Request({1}, Assign({{"name", "Ann Lindqvist"}, {"alias", "Annika"}})));
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(File("USER.IDX"), screen.File("USER.IDX"));
  EXPECT_EQ(UserFile(), screen.UserFile());
  const std::string index = File("USER.IDX");
  EXPECT_EQ(LongAt(index, 8), NameHash("Ann Lindqvist", std::get<0>(GetParam()).layout->indexHash));
}

// A description goes to the description file before its record, as the
// full-record editor's write-back sends it.
TEST_P(UserEditsTest, ADescriptionLineIsAppendedAsTheRecordScreensWriteBackAppendsIt) {
  UserEditsFixture screen(std::get<0>(GetParam()));
  screen.Write();
  Tev& tev = screen.Start();
  tev.rec.CurrentRecord = 2;
  LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  DescriptionLines described = SplitDescription(tev.rec.DescriptionText);
  described[1] = "And the messages.";
  tev.rec.PendingDescription = JoinDescription(described);
  ASSERT_EQ(WriteBack(tev.files, tev.CurrentFile(), tev.rec).result, WriteBackResult::kWritten);

  const EditReport report = Edit(Request({2}, Assign({{"description_2", "And the messages."}})));
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(File("USER.EXT"), screen.File("USER.EXT"));
  EXPECT_EQ(UserFile(), screen.UserFile());
  EXPECT_EQ(
      lines,
      (std::vector<FieldChangeLine>{{3, "Bob Jones", "description_2", "", "And the messages."}}));
}

TEST_P(UserEditsTest, NoUserChosenOrARecordTheFileDoesNotHold) {
  EditReport report = Edit(Where([](RecordView) { return false; }, Assign({{"nulls", "1"}})));
  EXPECT_EQ(report.outcome, EditOutcome::kNothingMatched);
  report = Edit(Request({6}, Assign({{"nulls", "1"}})));
  EXPECT_EQ(report.outcome, EditOutcome::kFailed);
  EXPECT_EQ(report.message, "record 7 is not in USER.BBS, which holds 6 users");
  EXPECT_EQ(UserFile(), before);
}

// Another TEV's purge would replace the file under the write.
TEST_P(UserEditsTest, AnotherTevsJobRefusesTheWrite) {
  Tev& tev = Start();
  auto lock = FileLock::Take(JobPlaceOf(tev).lock);
  ASSERT_TRUE(std::holds_alternative<FileLock>(lock));
  const EditReport report = EditUsers(tev, Request({1}, Assign({{"nulls", "1"}})), context);
  EXPECT_EQ(report.outcome, EditOutcome::kRefused);
  EXPECT_EQ(report.message, "Another TEV is running a job: try again later");
  EXPECT_EQ(UserFile(), before);
}

}  // namespace
}  // namespace tev::testing
