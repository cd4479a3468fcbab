// The description run: the layout of the text into three lines, and the run
// itself on copies of both trees the BBS wrote, whose lastus01.bbs is the
// BBS's own last-user record (468 bytes in unix/, 460 in packed/).
#include "cli/description_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/text.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "support/run_binary.h"
#include "support/scratch_folder.h"
#include "support/shell_command.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

namespace fs = std::filesystem;

std::string Repeated(char c, std::size_t count) {
  return std::string(count, c);
}

// One line of the layout as expected: filled up with blanks to 55 characters, which is why the
// joined entry further down has blanks after its first line.
std::string Line(const std::string& text) {
  return FitText(text, 55);
}

// A line over 55 characters is cut at the last blank within the first 55, or at 55 when there is
// none, and the rest goes in front of the next line. Text carried from a blank gets a blank behind
// it, while text from a hard cut gets none: 60 a's and 60 b's give 55 a's, then 5 a's directly
// followed by 50 b's.
TEST(LayOutDescription, WrapsIntoThreeLinesOf55) {
  // 60 characters with the only blank at position 50: the first line keeps the 49 a's, and the 10
  // b's move on, so a following "next" makes "bbbbbbbbbb next".
  const std::string sixty_with_blank_at_50 = Repeated('a', 49) + " " + Repeated('b', 10);
  struct Case {
    const char* what;
    std::vector<std::string> text;
    std::array<std::string, 3> lines;
  } cases[] = {
      {"nothing read", {}, {Line(""), Line(""), Line("")}},
      {"short lines stay", {"one", "two", "three"}, {Line("one"), Line("two"), Line("three")}},
      {"120 characters without a blank",
       {Repeated('x', 120)},
       {Repeated('x', 55), Repeated('x', 55), Line(Repeated('x', 10))}},
      {"a blank at 50 moves the last 10 and a blank",
       {sixty_with_blank_at_50},
       {Line(Repeated('a', 49)), Line(Repeated('b', 10) + " "), Line("")}},
      {"the carried text goes in front of the next line",
       {sixty_with_blank_at_50, "next"},
       {Line(Repeated('a', 49)), Line(Repeated('b', 10) + " next"), Line("")}},
      {"blanks at the cut are dropped on both sides",
       {Repeated('a', 40) + "    " + Repeated('b', 20)},
       {Line(Repeated('a', 40)), Line(Repeated('b', 20) + " "), Line("")}},
      {"a line of exactly 55 characters stays whole, blanks and all",
       {Repeated('a', 50) + " " + Repeated('b', 4), "next"},
       {Repeated('a', 50) + " " + Repeated('b', 4), Line("next"), Line("")}},
      {"a blank at 55 is the last one within the line",
       {Repeated('a', 54) + " " + Repeated('b', 5)},
       {Line(Repeated('a', 54)), Line(Repeated('b', 5) + " "), Line("")}},
      {"a blank at 56 is beyond it",
       {Repeated('a', 55) + " " + Repeated('b', 5)},
       {Repeated('a', 55), Line(" " + Repeated('b', 5)), Line("")}},
      {"what runs beyond the third line is lost",
       {Repeated('a', 60), Repeated('b', 60), Repeated('c', 60)},
       {Repeated('a', 55), Repeated('a', 5) + Repeated('b', 50),
        Repeated('b', 10) + Repeated('c', 45)}},
      {"a fourth line is not read", {"1", "2", "3", "4"}, {Line("1"), Line("2"), Line("3")}},
      {"two lines: the second may carry into the third",
       {"short", Repeated('y', 70)},
       {Line("short"), Repeated('y', 55), Line(Repeated('y', 15))}},
      {"one line: its carry is cut at the third line",
       {Repeated('z', 200)},
       {Repeated('z', 55), Repeated('z', 55), Repeated('z', 55)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LayOutDescription(c.text), c.lines) << c.what;
  }
}

using testing::Build;

// Each test gets a fresh copy of the tree of one build, and the parameter supplies both the folder
// to copy and the record layout to read it with.
class DescriptionRunTest : public ::testing::TestWithParam<Build> {
 protected:
  DescriptionRunTest() {
    testing::CopyRealFiles(testing::kRealBbsWritten / GetParam().folder, folder);
    // Taken before any run, as the reference for what a run may change.
    last_user = testing::FileBytes(folder / "lastus01.bbs");
  }

  // The runs here pass no -m option; this variable names the configuration instead.
  static std::map<std::string, std::string> Environment() { return {{"MAXIMUS", "etc/max.prm"}}; }

  // The program with the arguments, run to its end.
  int Run(const Arguments& arguments) {
    // A new harness for each run, so its output holds that run alone. It is kept in the fixture
    // because the tests read the output after Run has returned.
    h = std::make_unique<testing::Harness>(folder.Host(), Environment());
    return h->RunArguments(arguments);
  }

  // The record of a last-user file in the build's layout.
  UserRecord RecordOf(const std::string& name) const {
    const std::string bytes = testing::FileBytes(folder / name);
    // The file is one record and nothing else, so its size shows that the run kept the build's
    // layout.
    EXPECT_EQ(bytes.size(), GetParam().layout->recordSize) << name;
    const auto* at = reinterpret_cast<const std::uint8_t*>(bytes.data());
    return UserRecord(RecordView(*GetParam().layout, {at, GetParam().layout->recordSize}));
  }

  // The description the record points at, as the record screen reads it.
  std::string DescriptionOf(const UserRecord& record) const {
    RecordBuffer buffer;
    buffer.record = record;
    // The name is passed without an extension; the descriptions themselves are in etc/user.ext.
    ReadDescription(folder.files, "etc/user", buffer);
    return buffer.DescriptionText;
  }

  // The last-user file differs from the BBS's only in its description offset.
  void ExpectOnlyTheOffsetChanged(const std::string& name) const {
    std::string after = testing::FileBytes(folder / name);
    ASSERT_EQ(after.size(), last_user.size());
    const FieldPlace& offset = (*GetParam().layout)[UserField::descriptionOffset];
    // Puts the old offset back into a copy of the new file, after which the two must be equal byte
    // for byte. Place and width come from the layout, so the check holds for both builds.
    after.replace(offset.offset, offset.width, last_user, offset.offset, offset.width);
    EXPECT_EQ(after, last_user);
  }

  testing::ScratchFolder folder;
  std::string last_user;  // the BBS's lastus01.bbs
  std::unique_ptr<testing::Harness> h;
};

TEST_P(DescriptionRunTest, DescribesTheLastCallerOfNodeOne) {
  // 67 characters, so the line is cut at the blank after "1994;", its 27th. The 40 x's move on and
  // are joined by a blank to the second line of the file, 53 characters in all, which still fits.
  const std::string first = "Runs the board since 1994; " + Repeated('x', 40);
  folder.Write("caller.txt", first + "\r\nLikes \x84pfel.\r\n");
  // The second pass finds a record that already has a description, and it must append a new entry
  // and point the record at it.
  for (const Arguments& arguments :
       {Arguments{"/a01", "caller.txt"}, Arguments{"--describe", "1", folder.Host("caller.txt")}}) {
    ASSERT_EQ(Run(arguments), 0) << h->output.str();
    EXPECT_EQ(h->output.str(), "");
    const UserRecord described = RecordOf("lastus01.bbs");
    // The file of descriptions starts with the two bytes "M!", so no entry can begin at 0.
    EXPECT_GT(described.descriptionOffset(), 0);
    // The entry holds the lines joined, without the blanks at the end.
    EXPECT_EQ(DescriptionOf(described),
              Line("Runs the board since 1994;") + Repeated('x', 40) + " Likes \x84pfel.");
    ExpectOnlyTheOffsetChanged("lastus01.bbs");
  }
  // Both runs appended an entry owned by the caller's slot (the sysop, 0).
  const testing::Bytes entries = folder.Read("etc/user.ext");
  ASSERT_GT(entries.size(), 2u);
  EXPECT_EQ(std::string(entries.begin(), entries.begin() + 2), "M!");
  // The record now points at the entry of the last run, so its offset is where the second entry
  // starts.
  const std::uint32_t second =
      static_cast<std::uint32_t>(RecordOf("lastus01.bbs").descriptionOffset());
  EXPECT_EQ(testing::WordAt(entries, 2), 0u);
  EXPECT_EQ(testing::WordAt(entries, second), 0u);
  // An entry is a word for the owner's slot, a word for the length, then the text. The first
  // starts at 2 with its length at 4, so a length of 108 would put the second at 2 + 4 + 108 =
  // 114.
  EXPECT_EQ(second, 2 + 4 + testing::WordAt(entries, 4));
  // The second entry must end exactly where the file ends: two runs, two entries and nothing
  // behind them.
  EXPECT_EQ(second + 4 + testing::WordAt(entries, second + 2), entries.size());
}

// The node is typed in decimal, but the file name holds it as two hexadecimal digits: 10 gives 0A
// and 255 gives FF. Node 0 has the name LASTUSER.
TEST_P(DescriptionRunTest, TheNodeNamesTheLastUserFile) {
  folder.Write("caller.txt", "A caller\r\n");
  struct Case {
    std::string node, file;
  } cases[] = {{"0", "LASTUSER.BBS"}, {"10", "LASTUS0A.BBS"}, {"255", "LASTUSFF.BBS"}};
  for (const Case& c : cases) {
    // The run changes a record that exists and does not create one, so each node first needs a
    // file of its own.
    fs::copy_file(folder / "lastus01.bbs", folder / c.file);
    // Switch, node and file are one argument with a blank inside, where the test above passes them
    // as two.
    ASSERT_EQ(Run({"/a" + c.node + " caller.txt"}), 0) << c.node << h->output.str();
    EXPECT_EQ(DescriptionOf(RecordOf(c.file)), "A caller") << c.node;
    // Node 1's record must stay as it was, which shows that the run took the file of the node
    // named.
    EXPECT_EQ(testing::FileBytes(folder / "lastus01.bbs"), last_user) << c.node;
  }
}

TEST_P(DescriptionRunTest, AnEmptyTextClearsTheDescription) {
  folder.Write("caller.txt", "Described\r\n");
  ASSERT_EQ(Run({"/a1 caller.txt"}), 0);
  // The record must have a description first; otherwise a second run that did nothing would pass
  // the last check.
  ASSERT_GT(RecordOf("lastus01.bbs").descriptionOffset(), 0);
  // Blanks alone count as no text.
  folder.Write("caller.txt", "   \r\n");
  ASSERT_EQ(Run({"/a1 caller.txt"}), 0);
  EXPECT_EQ(testing::FileBytes(folder / "lastus01.bbs"), last_user);
}

// Every way the run fails leaves every file as it was.
TEST_P(DescriptionRunTest, FailuresEndWithErrorlevelOne) {
  folder.Write("caller.txt", "A caller\r\n");
  // The size is right but every byte is zero, so the length byte is 0 at both places the message
  // names.
  folder.Write("lastus03.bbs", std::string(GetParam().layout->recordSize, '\0'));
  // 400 bytes are less than a record of either layout.
  folder.Write("lastus04.bbs", last_user.substr(0, 400));
  struct Case {
    Arguments arguments;
    std::string output;
  } cases[] = {
      {{"/a2 caller.txt"}, ""},
      {{"/a1 missing.txt"}, "\n  Error: \"MISSING.TXT\" not found!\n"},
      {{"/a"}, "\n  No file name passed!\n"},
      {{"/a1"},
       "\n  The /A switch has no blank before its file\n"
       "  Exiting with errorlevel 1, error code = D002.\n"},
      {{"-a", "1", "caller.txt", "-u", "gone/user"},
       "\n  Error: gone/user.Ext, Bad path or name?\n"},
      {{"/a3 caller.txt"},
       "\n  Error: \"./LASTUS03.BBS\" is not a user file TEV can read:\n"
       "  its record 0 holds 0 at byte 161 and 0 at byte 163, where the BBS keeps 23\n"
       "  (byte 161 in records of 460 bytes, byte 163 in the Linux build's of 468).\n"},
      {{"/a4 caller.txt"},
       "\n  ./LASTUS04.BBS holds no whole record\n  Exiting with errorlevel 1, error code = "
       "D060.\n"},
  };
  // Taken after the input files are written, so they belong to the state that must survive each
  // case.
  const auto before = testing::FolderBytes(folder.path());
  for (const Case& c : cases) {
    const std::string what = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(Run(c.arguments), 1) << what;
    EXPECT_EQ(h->output.str(), c.output) << what;
    EXPECT_EQ(testing::FolderBytes(folder.path()), before) << what;
  }
}

// The exit status is the errorlevel, and nothing is printed to the pipe.
TEST_P(DescriptionRunTest, TheBinaryEndsWithTheErrorlevel) {
  folder.Write("caller.txt", "From the binary\n");
  // The other tests run the program inside the test's own process; this one starts the built
  // binary, so its real exit status and output are checked.
  auto done = testing::RunTevBinary(folder.Host(), {"-a", "1", "caller.txt"}, Environment());
  EXPECT_EQ(done.errorlevel, 0);
  EXPECT_EQ(done.output, "");
  EXPECT_EQ(DescriptionOf(RecordOf("lastus01.bbs")), "From the binary");
  // The tree has no last-user file for node 7, so the status is the only sign of the failure.
  auto missing = testing::RunTevBinary(folder.Host(), {"-a", "7", "caller.txt"}, Environment());
  EXPECT_EQ(missing.errorlevel, 1);
  EXPECT_EQ(missing.output, "");
}

// The text may come from anything that reads as a file: a pipe, a FIFO,
// standard input. A folder is still no text.
TEST_P(DescriptionRunTest, TheTextMayComeFromAPipeOrAFifo) {
  const std::string tev = testing::ShellQuoted(TEV_BINARY);
  // The doubled backslashes leave \r\n for the shell's printf to turn into a line end.
  const std::string text = "printf 'Through a pipe\\r\\n'";
  struct Case {
    const char* what;
    std::string command;  // for bash, in the tree
  } cases[] = {
      {"a process substitution", tev + " -a 1 <(" + text + ")"},
      {"standard input", text + " | " + tev + " -a 1 /dev/stdin"},
      // The writer gives up when nobody opens the FIFO, so that it cannot
      // hold the test's pipe open.
      {"a FIFO", "mkfifo caller.fifo && { timeout 10 sh -c \"" + text +
                     " > caller.fifo\" >/dev/null 2>&1 & } && " + tev + " -a 1 caller.fifo"},
  };
  for (const Case& c : cases) {
    // Process substitution belongs to bash and not to plain sh, so the command goes to bash -c,
    // quoted once more for the outer shell.
    const auto r =
        testing::RunShell("cd " + testing::ShellQuoted(folder.Host()) +
                          " && MAXIMUS=etc/max.prm bash -c " + testing::ShellQuoted(c.command));
    EXPECT_EQ(r.status, 0) << c.what << r.output;
    EXPECT_EQ(r.output, "") << c.what;
    EXPECT_EQ(DescriptionOf(RecordOf("lastus01.bbs")), "Through a pipe") << c.what;
  }
  // A folder can be opened by name but holds no text, so it is reported like a missing file. Given
  // with -a, the name is printed as typed, while the /a1 case above prints it in capitals.
  ASSERT_EQ(Run({"-a", "1", "etc"}), 1);
  EXPECT_EQ(h->output.str(), "\n  Error: \"etc\" not found!\n");
}

// Runs each TEST_P above once for every build in kBuilds; the layout test needs no tree and stays
// outside.
INSTANTIATE_TEST_SUITE_P(RealTrees, DescriptionRunTest, ::testing::ValuesIn(testing::kBuilds),
                         testing::BuildName);

}  // namespace
}  // namespace tev
