// tev add: a new user behind the last, as Ins appends one, on both record
// layouts; a name taken or a bad value adds nobody.
#include <gtest/gtest.h>

#include "cli/change_tree.h"
#include "userfile/record_text.h"

namespace tev::testing {
namespace {

using AddCommand = ChangeTreeTest;

// AddCommand is an alias of the shared fixture, so these tests form a suite of their own and each
// TEST_P runs once per entry of kCliLayouts.
INSTANTIATE_TEST_SUITE_P(Layouts, AddCommand, ::testing::ValuesIn(kCliLayouts), LayoutName);

TEST_P(AddCommand, TheNewUserStandsBehindTheLastWithASlotOfHisOwn) {
  const CommandResult r = Run({"add", "Gus Grimm", "city=Oslo", "level=Normal"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.output, "#6 Gus Grimm: added\n");
  const std::string after = UserFile();
  // One stride more is exactly one new record; without this the read at index 5 could run past the
  // end.
  ASSERT_EQ(after.size(), before.size() + Stride());
  EXPECT_EQ(after.substr(0, before.size()), before);
  // Index 5 counts from zero and is the user the output calls #6.
  const UserRecord added = RecordIn(after, 5);
  EXPECT_EQ(UpToNul(added.userName()), "Gus Grimm");
  EXPECT_EQ(UpToNul(added.city()), "Oslo");
  EXPECT_EQ(added.accessLevel(), 30);
  EXPECT_EQ(added.classOldLevel(), 2);
  EXPECT_EQ(added.lastReadIndex(), 5) << "the slots 0-4 are the others'";
  EXPECT_EQ(added.lastCallStamp(), CurrentStamp({2026, 12, 21, 10, 30, 0, 0}));
  // The length is kept in units of 20 bytes, rounded down: a stride of 460 gives 23.
  EXPECT_EQ(added.recordLength20(), Stride() / 20);
}

TEST_P(AddCommand, ANameTakenOrABadValueAddsNobody) {
  const struct {
    Arguments arguments;
    int status;
    std::string error;
  } cases[] = {
      {{"add", "countess"},
       2,
       "tev: the name 'countess' is taken: #1 Ada Sysop has it as alias; nobody added\n"},
      {{"add", "Gus Grimm", "alias=Dave Jones"},
       2,
       "tev: the name 'Dave Jones' is taken: #5 Dave Jones has it as name; nobody added\n"},
      {{"add", "Gus Grimm", "nulls=300"},
       4,
       "tev: bad value for nulls: '300' (a whole number 0 to 255); nobody added\n"},
      {{"add", "Gus Grimm", "city"}, 4, "tev: 'city' is no FIELD=VALUE"},
      {{"add"}, 4, "tev: no NAME given"},
  };
  // Status 2 goes with a taken name or alias, 4 with arguments that can't be used. Only the start
  // of the error text is compared, and the whole folder must keep its bytes, not just the user
  // file.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandResult r = Run(c.arguments);
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.errors.starts_with(c.error)) << r.errors;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(FolderBytes(root), files_before);
  }
}

}  // namespace
}  // namespace tev::testing
