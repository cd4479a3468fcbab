// New users appended as the record screen's Ins appends one, on small trees
// of both record layouts: the new-user defaults, a fresh slot, the fields
// given, and nothing else of the files changed; a name taken or a bad value
// appends nothing.
#include "maintenance/user_add.h"

#include <gtest/gtest.h>

#include "maintenance/user_edits_fixture.h"
#include "userfile/description_texts.h"
#include "userfile/record_text.h"

namespace tev::testing {
namespace {

// Runs each test once per record geometry. A test may alter the tree first, then calls Write() to
// put it on disk, then Add(), which starts a run on those files.
class UserAddTest : public ::testing::TestWithParam<EditGeometryCase>, public UserEditsFixture {
 protected:
  UserAddTest() : UserEditsFixture(GetParam()) {}

  // Each call starts a new run, so it reads the files as they are at that moment. The harness
  // outlives the call, and a test can go on reading through h->files.
  AddReport Add(const std::string& name, std::vector<std::pair<std::string, std::string>> fields) {
    Start();
    AddRequest request{name, {}};
    for (auto& [field, value] : fields) request.assignments.push_back({FindField(field), value});
    return AddUser(h->tev, request, context);
  }

  // The record Ins appends for the slot, with the name and city given.
  std::string Appended(std::uint16_t slot, const std::string& name) const {
    // Builds the expected bytes without AddUser, so the two can be compared. The city is fixed, so
    // a caller has to give AddUser "Kiruna" too.
    UserRecord record(*GetParam().layout);
    NewUserDefaults defaults;
    defaults.lastReadIndex = slot;
    defaults.stride = GetParam().Stride();
    defaults.msgArea = tree.new_user_msg_area;
    defaults.fileArea = tree.new_user_file_area;
    defaults.accessLevel = tree.new_user_level;
    defaults.classOldLevel = 1;  // Limited's
    // The same moment Start() sets on the run's clock; with another one the date stamps would
    // differ.
    defaults.now = CurrentStamp(kEditNow);
    InitialiseNewRecord(record, defaults);
    record.setUserName(name);
    record.setCity("Kiruna");
    std::string image(reinterpret_cast<const char*>(record.image().data()), record.image().size());
    // Fills the record up to the stride: in Dos480 a 460-byte image gets 20 NULs behind it, in the
    // other two geometries nothing is added.
    image.resize(GetParam().Stride(), '\0');
    return image;
  }
};

INSTANTIATE_TEST_SUITE_P(Layouts, UserAddTest, ::testing::ValuesIn(kEditGeometries),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// The six users hold slots 0 to 5, the deleted Dora Ek's among them, so the new user gets record 6
// and slot 6.
TEST_P(UserAddTest, TheNewUserIsInsRecordWithTheFieldsGivenBehindTheLast) {
  Write();
  const std::map<std::string, std::string> files_before = FolderBytes(root);
  const AddReport report = Add("Gus Grimm", {{"city", "Kiruna"}});
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(report.record, 6);
  EXPECT_EQ(UserFile(), before + Appended(6, "Gus Grimm"));
  std::map<std::string, std::string> now = FolderBytes(root);
  // The user file has been compared above; what is left must match by path and bytes, so a stray
  // new file fails as well.
  now.erase(root + "/USER.BBS");
  std::map<std::string, std::string> others = files_before;
  others.erase(root + "/USER.BBS");
  EXPECT_EQ(now, others) << "the index, which ends before the new user, stays";
}

// The lowest slot no user holds, as Ins finds it.
TEST_P(UserAddTest, TheSlotIsTheFirstOneNoUserHolds) {
  // Has to come before Write(). With slots 0, 1, 9, 3, 4 and 5 held, 2 is the lowest free one,
  // though the record itself still goes to the end.
  tree.users[2].setLastReadIndex(9);
  Write();
  const AddReport report = Add("Gus Grimm", {{"city", "Kiruna"}});
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  EXPECT_EQ(UserFile(), before + Appended(2, "Gus Grimm"));
}

// Names and aliases are checked against both names and aliases, whatever their case. The messages
// count users from 1: #6 is record 5.
TEST_P(UserAddTest, ANameTakenOrABadValueAppendsNothing) {
  Write();
  const std::map<std::string, std::string> files_before = FolderBytes(root);
  const struct {
    std::string name;
    std::vector<std::pair<std::string, std::string>> fields;
    EditOutcome outcome;
    std::string message;
  } cases[] = {
      {"ann smith",
       {},
       EditOutcome::kRefused,
       "the name 'ann smith' is taken: #2 Ann Smith has it as name"},
      {"Gus Grimm",
       {{"alias", "EVIE"}},
       EditOutcome::kRefused,
       "the name 'EVIE' is taken: #6 Eve Stone has it as alias"},
      {"Countess",
       {},
       EditOutcome::kRefused,
       "the name 'Countess' is taken: #1 Ada Sysop has it as alias"},
      {"", {}, EditOutcome::kBadValue, "bad value for name: '' (a user needs a name)"},
      {"Gus Grimm",
       {{"level", "Nobody"}},
       EditOutcome::kBadValue,
       "bad value for level: 'Nobody' (a whole number 0 to 65535 or an access class name)"},
  };
  // One written tree serves all cases, because each must leave the files as they were.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const AddReport report = Add(c.name, c.fields);
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.message, c.message);
    EXPECT_EQ(FolderBytes(root), files_before);
  }
}

// A description goes to the description file as the new user's, its slot
// the owner, and the record points at it.
TEST_P(UserAddTest, ADescriptionGivenIsTheNewUsersOwn) {
  Write();
  const AddReport report =
      Add("Gus Grimm", {{"city", "Kiruna"}, {"description_1", "Came in from the cold."}});
  EXPECT_EQ(report.outcome, EditOutcome::kDone) << report.message;
  const UserRecord added = RecordIn(UserFile(), 6);
  EXPECT_EQ(DescriptionTexts(h->files, "USER").At(added.descriptionOffset()),
            "Came in from the cold.");
  // The entry starts at the offset the record holds, and its first word is the owner.
  const std::string entry =
      File("USER.EXT").substr(static_cast<std::size_t>(added.descriptionOffset()));
  EXPECT_EQ(WordAt(entry, 0), 6u) << "the owner is the new user's slot";
  // Appended() knows no description, so the offset is cleared before comparing. The view of the
  // record stops at the layout's size, hence the cut that drops any stride padding.
  UserRecord without = added;
  without.setDescriptionOffset(0);
  const std::string image(reinterpret_cast<const char*>(without.image().data()),
                          without.image().size());
  EXPECT_EQ(Appended(6, "Gus Grimm").substr(0, image.size()), image);
}

}  // namespace
}  // namespace tev::testing
