// tev set on the small tree of both record layouts and on copies of both
// trees the BBS wrote: the bytes of the fields set and no other, a line a
// field, the dry run, the user on line, and every refusal with its status
// and nothing written.
#include <gtest/gtest.h>

#include "cli/change_tree.h"
#include "support/real_bbs.h"

namespace tev::testing {
namespace {

using SetCommand = ChangeTreeTest;

// Runs tev set and checks three things together: the status, the text on both streams and the
// bytes on disk. Expected user files are made by applying the same setters to the bytes read
// before the run, so a byte changed beyond the named fields shows up. Refused and dry runs are
// compared with the whole folder as it was. The last suite repeats the check on trees the BBS
// wrote, patching raw offsets instead of using the setters.
INSTANTIATE_TEST_SUITE_P(Layouts, SetCommand, ::testing::ValuesIn(kCliLayouts), LayoutName);

// One user is named by number and one by name in another case. A class name given as level sets
// more than the number: Worthy stores level 40 and the old-style class level 3, and prints a class
// line too. The lines come out as city, class, level, although level was given first.
TEST_P(SetCommand, TheUsersNamedGetTheFieldsAndNoOtherByteChanges) {
  const CommandResult r = Run({"set", "#2", "BOB SMITH", "level=Worthy", "city=Kiruna"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  // The old city is read from the record, cut at its NUL and trimmed, so the expected text follows
  // the tree's data. Here n counts from 0, while the output counts from 1.
  const auto city = [&](int n) { return TrimRight(UpToNul(RecordIn(before, n).city())); };
  EXPECT_EQ(r.output, "#2 J\u00fcrgen M\u00fcller: city " + city(1) +
                          " \u2192 Kiruna\n"
                          "#2 J\u00fcrgen M\u00fcller: class Limited \u2192 Worthy\n"
                          "#2 J\u00fcrgen M\u00fcller: level 20 \u2192 40\n"
                          "#3 bob smith: city " +
                          city(2) +
                          " \u2192 Kiruna\n"
                          "#3 bob smith: class Normal \u2192 Worthy\n"
                          "#3 bob smith: level 30 \u2192 40\n"
                          "2 users changed\n");
  auto worthy = [](UserRecord& u) {
    u.setAccessLevel(40);
    u.setClassOldLevel(3);
    u.setCity("Kiruna");
  };
  // The inner call edits record 1 and the outer one edits record 2 in that result, so both changes
  // end up in one expected file.
  ExpectFiles(With(With(before, 1, worthy), 2, worthy));
}

// -q keeps the lines, which are the results, and drops the summary.
TEST_P(SetCommand, AFilterChoosesTheUsersAndQuietDropsTheSummary) {
  const CommandResult r = Run({"-q", "set", "--where", "level = 20", "nulls=7"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.output,
            "#2 J\u00fcrgen M\u00fcller: nulls 0 \u2192 7\n"
            "#4 Twin: nulls 0 \u2192 7\n");
  auto nulls = [](UserRecord& u) { u.setNulls(7); };
  ExpectFiles(With(With(before, 1, nulls), 3, nulls));
}

TEST_P(SetCommand, ADryRunPrintsTheLinesOfTheRunAndWritesNothing) {
  const Arguments run = {"set", "--where", "calls > 0", "level=30", "description_2=Second"};
  Arguments dry = run;
  // The option goes in at index 1, just after the command word; the rest of the arguments stay the
  // same for both runs.
  dry.insert(dry.begin() + 1, "--dry-run");
  const CommandResult d = Run(dry);
  EXPECT_EQ(d.status, 0) << d.errors;
  EXPECT_EQ(FolderBytes(root), files_before);
  // The leading newline proves that the summary is a line of its own, which the cut below depends
  // on.
  ASSERT_TRUE(d.output.ends_with("\n4 users would change (dry run)\n")) << d.output;

  const CommandResult r = Run(run);
  EXPECT_EQ(r.status, 0) << r.errors;
  // The summaries differ, so the last line is cut from both outputs. Searching back from size - 2
  // skips the final newline and finds the one before the summary: "a\nsum\n" has size 6, the
  // search starts at 4 and finds 1, leaving "a".
  EXPECT_EQ(d.output.substr(0, d.output.rfind('\n', d.output.size() - 2)),
            r.output.substr(0, r.output.rfind('\n', r.output.size() - 2)));
  // An empty old value is printed as two quotes, so the line still shows that there was one.
  EXPECT_NE(r.output.find("#3 bob smith: description_2 \"\" \u2192 Second\n"), std::string::npos)
      << r.output;
}

// The BBS rewrites a caller's record at logoff: refused (2), and the other
// users named are not changed either; --force changes them all.
TEST_P(SetCommand, AUserOnLineIsRefusedUnlessForced) {
  const UserRecord dave = RecordIn(before, 4);
  // An empty ACTIVE02.BBS marks node 2 as in use, and LASTUS02.BBS holds the record of its caller;
  // the refusal needs both to name Dave Jones and the node.
  WriteBytes(root + "/ACTIVE02.BBS", "");
  WriteBytes(root + "/LASTUS02.BBS",
             std::string(reinterpret_cast<const char*>(dave.image().data()), dave.image().size()));
  // The snapshot is taken again because the two node files were added after the first one; with
  // the old snapshot the comparison below would fail.
  files_before = FolderBytes(root);
  CommandResult r = Run({"set", "#2", "Dave Jones", "nulls=2"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output, "");
  EXPECT_EQ(r.errors,
            "tev: #5 Dave Jones is on-line on node 2: the BBS rewrites the record at logoff "
            "(--force changes it anyway); nothing changed\n");
  EXPECT_EQ(FolderBytes(root), files_before);

  r = Run({"set", "--force", "#2", "Dave Jones", "nulls=2"});
  EXPECT_EQ(r.status, 0) << r.errors;
  auto nulls = [](UserRecord& u) { u.setNulls(2); };
  ExpectFiles(With(With(before, 1, nulls), 4, nulls));
}

// Status 2 means the change clashes with another user's name, 3 that no user was found, and 4 that
// the arguments are wrong or ambiguous. The syntax error is at column 8 because "calls >" is 7
// characters long and the missing value would come next.
TEST_P(SetCommand, EveryRefusalHasItsStatusAndMessageAndWritesNothing) {
  const struct {
    Arguments arguments;
    int status;
    std::string error;  // the start of the error stream
  } cases[] = {
      {{"set", "#2", "level=abc"},
       4,
       "tev: bad value for level: 'abc' (a whole number 0 to 65535 or an access class name); "
       "nothing changed\n"},
      {{"set", "#2", "dob=1975-02-30"}, 4, "tev: bad value for dob: '1975-02-30'"},
      {{"set", "#2", "#3", "alias=countess"},
       2,
       "tev: the name 'countess' is taken: #1 Ada Sysop has it as alias; nothing changed\n"},
      {{"set", "#2", "name=Dave Jones"},
       2,
       "tev: the name 'Dave Jones' is taken: #5 Dave Jones has it as name"},
      {{"set", "#2", "colour=red"}, 4, "tev: unknown field 'colour'; try 'tev set --help'\n"},
      {{"set", "#2", "record=9"}, 4, "tev: the field 'record' cannot be set"},
      {{"set", "#2", "level=20", "calls"}, 4, "tev: 'calls' is no FIELD=VALUE"},
      {{"set", "#2"}, 4, "tev: no FIELD=VALUE given"},
      {{"set", "level=20"}, 4, "tev: no USER given"},
      {{"set", "#2", "--where", "calls > 0", "level=20"},
       4,
       "tev: give USER arguments or --where, not both"},
      {{"set", "--where", "calls >", "level=20"}, 4, "tev: syntax error at column 8"},
      {{"set", "--where", "calls > 1000", "level=20"}, 3, "tev: the filter takes no user\n"},
      {{"set", "Nobody", "level=20"}, 3, "tev: no user 'Nobody' in USER.BBS\n"},
      {{"set", "Twin", "level=20"},
       4,
       "tev: 'Twin' names 2 users; name one by its record number:\n"
       "  #3 bob smith (Twin)\n"
       "  #4 Twin\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const CommandResult r = Run(c.arguments);
    EXPECT_EQ(r.status, c.status);
    // Only the start is compared, since some of the expected texts stop before the message does.
    EXPECT_TRUE(r.errors.starts_with(c.error)) << r.errors;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(FolderBytes(root), files_before);
  }
}

// On copies of the trees the BBS wrote: Mary Ann Evans gets class Limited
// (20, compatibility level 1) and key B beside her 1, 8, A and X.
class SetOnTheBbsTrees : public ::testing::TestWithParam<Build> {
 protected:
  SetOnTheBbsTrees() { CopyRealFiles(kRealBbsWritten / GetParam().folder, folder); }
  ScratchFolder folder;
};

TEST_P(SetOnTheBbsTrees, TheFieldsOfTheUserAloneChange) {
  const RecordLayout& layout = *GetParam().layout;
  // Mary Ann Evans is record 1 counted from 0, so her fields lie one record size into the file
  // plus the field's offset.
  const std::size_t size = layout.recordSize;
  std::map<std::string, std::string> expected = FolderBytes(folder.Host());
  std::string& users = expected[folder.Host("etc/user.bbs")];
  PutWord(users, size + layout[UserField::accessLevel].offset, 20);
  PutWord(users, size + layout[UserField::classOldLevel].offset, 1);
  // Keys 1 to 8 are bits 0 to 7 and A to X are bits 8 to 31. Her 1, 8, A and X make 0x80000181,
  // and B adds bit 9, 0x200, giving 0x80000381.
  PutLong(users, size + layout[UserField::keys].offset, 0x80000381u);

  const CommandResult r = RunCommand(
      folder.Host(), {"-m", "etc/max.prm", "set", "george eliot", "class=limited", "keys=+B"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.output,
            "#2 Mary Ann Evans: class Normal \u2192 Limited\n"
            "#2 Mary Ann Evans: level 30 \u2192 20\n"
            "#2 Mary Ann Evans: keys 18AX \u2192 18ABX\n"
            "1 user changed\n");
  EXPECT_EQ(FolderBytes(folder.Host()), expected);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, SetOnTheBbsTrees, ::testing::ValuesIn(kBuilds), BuildName);

}  // namespace
}  // namespace tev::testing
