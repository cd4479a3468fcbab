// tev list: the default table, the order of --sort, the columns of
// --fields and the three formats, on a small tree of each record layout
// and on copies of both trees the BBS wrote, read back by jq and Python's
// csv module where they are installed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <variant>

#include "cli/cli_tree.h"
#include "support/bytes.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"
#include "support/shell_command.h"
#include "userfile/user_filter.h"

namespace tev {
namespace {

using testing::RunCommand;

class ListCommand : public ::testing::TestWithParam<testing::CliLayout> {
 protected:
  ListCommand() : root(testing::WriteCliTree(folder.Host(), GetParam())) {}

  // The list's standard output, which must end with the status.
  std::string List(const Arguments& arguments, int status = 0) {
    Arguments command = {"list"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    const testing::CommandResult r = RunCommand(root, command);
    EXPECT_EQ(r.status, status) << ::testing::PrintToString(arguments) << r.errors;
    EXPECT_EQ(r.errors, "") << ::testing::PrintToString(arguments);
    return r.output;
  }

  testing::ScratchFolder folder;
  std::string root;
};

// Every user, deleted and permanent ones too, in file order; the class of
// each level, no date for a user who never called, and the columns aligned
// beside a name whose ü takes two bytes of UTF-8.
TEST_P(ListCommand, TheDefaultTableShowsEveryUser) {
  EXPECT_EQ(List({}),
            "record  name           alias     city           class    level  calls  last_call   "
            "state\n"
            "     1  Ada Sysop      Countess  Lyon, FR       Sysop      100     30  2026-12-01  "
            "normal\n"
            "     2  J\u00fcrgen M\u00fcller            Hamburg, DE    Limited     20      5  "
            "2024-01-10  normal\n"
            "     3  bob smith      Twin      Denver, CO     Normal      30      5  2025-06-01  "
            "deleted\n"
            "     4  Twin                     Melbourne, AU  Limited     20      0              "
            "permanent\n"
            "     5  Dave Jones               Boston, MA     Normal      30      5  2026-11-30  "
            "normal\n");
}

// Numbers by value, texts without regard to case, "-" from the top, a
// second field for users alike in the first, and users alike in every
// field in the order of the file.
TEST_P(ListCommand, SortOrdersByEachFieldInTurn) {
  struct Case {
    std::string sort, records;
  } cases[] = {
      {"calls", "4 2 3 5 1"},
      {"-calls", "1 2 3 5 4"},
      {"name", "1 3 5 2 4"},  // "bob smith" among the capitals
      {"-name", "4 2 5 3 1"},
      {"level,-last_call", "2 4 5 3 1"},  // no date is below every date
      {"-level, name", "1 3 5 2 4"},
      {"CLASS,record", "2 4 3 5 1"},
      {"days_since_call", "1 5 3 2 4"},
  };
  for (const Case& c : cases) {
    std::string records;
    std::istringstream lines(List({"--sort", c.sort, "--fields", "record", "--format=csv"}));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "record");
    while (std::getline(lines, line)) records += (records.empty() ? "" : " ") + line;
    EXPECT_EQ(records, c.records) << c.sort;
  }
}

// Any field as a column, read from the record, the configuration, the
// clock (2026-12-21 in the harness) or the description file.
TEST_P(ListCommand, FieldsAndFormats) {
  EXPECT_EQ(List({"--fields", "Name,days_since_call,description_1,state", "--format", "CSV"}),
            "name,days_since_call,description_1,state\n"
            "Ada Sysop,20,,normal\n"
            "J\u00fcrgen M\u00fcller,1076,,normal\n"
            "bob smith,568,Runs the games door.,deleted\n"
            "Twin,17157,,permanent\n"  // no call: counted from the day below every date

            "Dave Jones,21,,normal\n");
  EXPECT_EQ(List({"--fields=alias,level", "--format", "json", "--sort", "-level"}),
            "[\n"
            "{\"alias\":\"Countess\",\"level\":100},\n"
            "{\"alias\":\"Twin\",\"level\":30},\n"
            "{\"alias\":\"\",\"level\":30},\n"
            "{\"alias\":\"\",\"level\":20},\n"
            "{\"alias\":\"\",\"level\":20}\n"
            "]\n");
  EXPECT_EQ(List({"--fields", "level", "--format", "table"}),
            "level\n  100\n   20\n   30\n   20\n   30\n");
}

// The filter picks users by the record, the configuration's names, the
// clock and the description, before the sort.
TEST_P(ListCommand, WhereTakesTheUsersTheFilterTakes) {
  struct Case {
    std::string where, records;
  } cases[] = {
      {"level < 40 and calls > 0", "2 3 5"},
      {"class = limited", "2 4"},
      {"state = deleted or state = permanent", "3 4"},
      {"days_since_call > 365", "2 3 4"},
      {"last_call >= -30d", "1 5"},
      {"name ~ \"m\u00fcller\"", "2"},  // UTF-8 of a CP437 letter
      {"description_1 ~ games", "3"},
      {"not (alias = '') and record > 1", "3"},
  };
  for (const Case& c : cases) {
    std::string records;
    std::istringstream lines(
        List({"--where", c.where, "--fields", "record", "--format", "csv", "--sort", "-record"}));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "record");
    while (std::getline(lines, line)) records = line + (records.empty() ? "" : " ") + records;
    EXPECT_EQ(records, c.records) << c.where;
  }
}

// A filter that takes nobody still writes what a reader expects, with
// status 3; one that cannot be read writes nothing, with status 4 and the
// error pointing at its column.
TEST_P(ListCommand, NobodyMatchedOrABadFilter) {
  EXPECT_EQ(List({"--where", "level > 100"}, 3),
            "record  name  alias  city  class  level  calls  last_call  state\n");
  EXPECT_EQ(List({"--where=level > 100", "--format", "json"}, 3), "[\n]\n");
  EXPECT_EQ(List({"--format", "csv", "--fields", "name", "--where", "calls > 99"}, 3), "name\n");
  const std::string expression = "level < 20 an calls";
  const auto parsed = ParseFilter(expression, FieldContext{});
  ASSERT_TRUE(std::holds_alternative<FilterError>(parsed));
  const testing::CommandResult bad = RunCommand(root, {"list", "--where", expression});
  EXPECT_EQ(bad.status, 4);
  EXPECT_EQ(bad.output, "");
  EXPECT_EQ(bad.errors, "tev: " + FilterErrorText(expression, std::get<FilterError>(parsed)));
}

bool Installed(const std::string& tool) {
  return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// On copies of both trees the BBS wrote, through the real binary as a
// script runs it: jq reads the JSON and Python's csv module the CSV, and
// both give the users as the BBS stored them.
TEST(ListRealTrees, JqAndCsvReadTheUsersBack) {
  const std::string users =
      "1\tAda Sysop\tCountess\t100\t2026-12-21\n"
      "2\tMary Ann Evans\tGeorge Eliot\t30\t2026-12-21\n"
      "3\tJohn Smith\tJack\t20\t2026-12-21\n"
      "4\tPrince\t\t40\t\n";
  struct Reader {
    const char* tool;
    std::string command;  // after "tev ... list", reading its output
  } readers[] = {
      {"jq",
       "--format json | jq -r '.[] | [.record, .name, .alias, .level, .last_call // \"\"] | @tsv'"},
      {"python3",
       "--format csv | python3 -c 'import csv, sys\n"
       "for r in csv.DictReader(sys.stdin, strict=True):\n"
       "    print(\"\\t\".join(r[k] for k in (\"record\", \"name\", \"alias\", \"level\", "
       "\"last_call\")))'"},
  };
  for (const Reader& reader : readers) {
    if (!Installed(reader.tool)) {
      std::printf("%s is missing: its read of the list is skipped\n", reader.tool);
      continue;
    }
    for (const char* build : {"unix", "packed"}) {
      testing::ScratchFolder folder;
      testing::CopyRealFiles(testing::kRealBbsWritten / build, folder);
      const testing::ShellResult r = testing::RunShell(
          "bash -c " + testing::ShellQuoted("set -o pipefail; '" TEV_BINARY "' -C " +
                                            testing::ShellQuoted(folder.Host()) +
                                            " -m etc/max.prm list " + reader.command));
      EXPECT_EQ(r.status, 0) << reader.tool << " " << build << r.output;
      EXPECT_EQ(r.output, users) << reader.tool << " " << build;
    }
  }
}

// The filter, the sort and the columns on the records the BBS wrote, alike
// in both of its layouts.
TEST(ListRealTrees, WhereSortAndFieldsOnTheBbssOwnRecords) {
  for (const char* build : {"unix", "packed"}) {
    testing::ScratchFolder folder;
    testing::CopyRealFiles(testing::kRealBbsWritten / build, folder);
    testing::Harness h(folder.Host(), {{"MAXIMUS", "etc/max.prm"}});
    EXPECT_EQ(h.RunArguments({"list", "--where", "state != deleted and not keys has X", "--sort",
                              "-level", "--fields", "record,name,class,level,keys"}),
              0)
        << h.errors.str();
    EXPECT_EQ(h.output.str(),
              "record  name       class   level  keys\n"
              "     1  Ada Sysop  Sysop     100\n"
              "     4  Prince     Worthy     40\n")
        << build;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ListCommand, ::testing::ValuesIn(testing::kCliLayouts),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace tev
