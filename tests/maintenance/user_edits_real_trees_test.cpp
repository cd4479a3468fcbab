// Changes of chosen users on copies of the two trees the BBS itself wrote,
// one per record layout: the bytes of the fields changed and the renamed
// user's index entry change, every other byte of the BBS's files stays.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cli/field_context.h"
#include "maintenance/user_edits.h"
#include "startup/start_up.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "userfile/user_index.h"

namespace tev::testing {
namespace {

class RealTreeEditsTest : public ::testing::TestWithParam<Build> {
 protected:
  RealTreeEditsTest() { CopyRealFiles(kRealBbsWritten / GetParam().folder, folder); }

  EditReport Edit(std::int32_t record, std::vector<FieldAssignment> assignments) {
    Harness h(folder.Host(), {{"MAXIMUS", "etc/max.prm"}});
    StartUp(h.tev, {""});
    RunFieldContext run(h.tev);
    EditRequest request;
    request.users.records = {record};
    request.edit = AssignFields(std::move(assignments));
    return EditUsers(h.tev, request, run.context());
  }

  std::string File(const std::string& name) const { return FileBytes(folder / name); }

  ScratchFolder folder;
};

TEST_P(RealTreeEditsTest, TheFieldsChangedAndTheRenamedUsersIndexEntryAloneChange) {
  const RecordLayout& layout = *GetParam().layout;
  const std::size_t size = layout.recordSize;
  std::map<std::string, std::string> expected = FolderBytes(folder.Host());
  std::string& users = expected[folder.Host("etc/user.bbs")];
  std::string& index = expected[folder.Host("etc/user.idx")];
  ASSERT_EQ(users.size(), 4 * size);
  // Mary Ann Evans: Limited (20, compatibility level 1), keys 1 8 A X and B.
  PutWord(users, size + layout[UserField::accessLevel].offset, 20);
  PutWord(users, size + layout[UserField::classOldLevel].offset, 1);
  PutLong(users, size + layout[UserField::keys].offset, 0x80000381u);
  // Prince, who had no alias.
  PutText(users, 3 * size + layout[UserField::userName].offset, "Prince Nelson");
  PutText(users, 3 * size + layout[UserField::alias].offset, "Skipper");
  PutLong(index, 3 * 8, NameHash("Prince Nelson", layout.indexHash));
  PutLong(index, 3 * 8 + 4, NameHash("Skipper", layout.indexHash));

  EditReport report = Edit(1, {{FindField("class"), "limited"}, {FindField("keys"), "+B"}});
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  report = Edit(3, {{FindField("name"), "Prince Nelson"}, {FindField("alias"), "Skipper"}});
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(FolderBytes(folder.Host()), expected);
}

// The names the BBS wrote are taken, whatever their case.
TEST_P(RealTreeEditsTest, ANameTheBbsWroteIsTaken) {
  const std::string before = File("etc/user.bbs");
  const EditReport report = Edit(3, {{FindField("alias"), "george eliot"}});
  EXPECT_EQ(report.outcome, EditOutcome::kRefused);
  EXPECT_EQ(report.message, "the name 'george eliot' is taken: #2 Mary Ann Evans has it as alias");
  EXPECT_EQ(File("etc/user.bbs"), before);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, RealTreeEditsTest, ::testing::ValuesIn(kBuilds), BuildName);

}  // namespace
}  // namespace tev::testing
