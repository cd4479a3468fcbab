// tev show USER: every field of one user, as aligned lines or one JSON
// object, on a small tree of each record layout and on copies of both
// trees the BBS wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "cli/cli_tree.h"
#include "support/real_bbs.h"
#include "support/scratch_folder.h"
#include "userfile/user_fields.h"

namespace tev {
namespace {

using testing::RunCommand;

// The lines of a text, each split at its first run of two blanks: the
// field's name, then its value.
std::vector<std::pair<std::string, std::string>> FieldLines(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const std::size_t gap = line.find("  ");
    const std::size_t value = line.find_first_not_of(' ', gap);
    lines.emplace_back(line.substr(0, gap), value == std::string::npos ? "" : line.substr(value));
  }
  return lines;
}

class ShowCommand : public ::testing::TestWithParam<testing::CliLayout> {
 protected:
  ShowCommand() : root(testing::WriteCliTree(folder.Host(), GetParam())) {}
  testing::ScratchFolder folder;
  std::string root;
};

// A line per field in the table's order, the values in one column: the
// record's own, the class the configuration names, the days to the
// clock's today and the description.
TEST_P(ShowCommand, EveryFieldALine) {
  const testing::CommandResult r = RunCommand(root, {"show", "BOB SMITH"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.errors, "");
  const auto lines = FieldLines(r.output);
  ASSERT_EQ(lines.size(), NamedFields().size());
  std::map<std::string, std::string> values;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].first, NamedFields()[i].name);
    values[lines[i].first] = lines[i].second;
  }
  EXPECT_EQ(values["record"], "3");
  EXPECT_EQ(values["alias"], "Twin");
  EXPECT_EQ(values["class"], "Normal");
  EXPECT_EQ(values["state"], "deleted");
  EXPECT_EQ(values["days_since_call"], "568");
  EXPECT_EQ(values["description_1"], "Runs the games door.");
  EXPECT_EQ(values["description_2"], "");
  // The values stand in one column, after the longest name and two blanks.
  std::size_t longest = 0;
  for (const NamedField& field : NamedFields()) longest = std::max(longest, field.name.size());
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(line.size() <= longest || line.substr(longest, 2) == "  ") << line;
    EXPECT_FALSE(line.ends_with(' ')) << line;
  }
}

TEST_P(ShowCommand, OneJsonObject) {
  const testing::CommandResult r = RunCommand(root, {"show", "--format", "json", "#2"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.output.starts_with(
      "{\"record\":2,\"name\":\"J\u00fcrgen M\u00fcller\",\"alias\":\"\",\"city\":\"Hamburg, "
      "DE\""))
      << r.output;
  EXPECT_NE(r.output.find(",\"days_since_call\":1076,"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find(",\"description_1\":\"\","), std::string::npos) << r.output;
  EXPECT_TRUE(r.output.ends_with("}\n")) << r.output;
  EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1);
}

TEST_P(ShowCommand, NobodyOrTwoUsersEndWithoutAResult) {
  struct Case {
    std::string user;
    int status;
    std::string errors;
  } cases[] = {
      {"Nobody", 3, "tev: no user 'Nobody' in USER.BBS\n"},
      {"#6", 3, "tev: no user '#6' in USER.BBS\n"},
      {"twin", 4,
       "tev: 'twin' names 2 users; name one by its record number:\n"
       "  #3 bob smith (Twin)\n"
       "  #4 Twin\n"},
  };
  for (const Case& c : cases) {
    const testing::CommandResult r = RunCommand(root, {"show", c.user});
    EXPECT_EQ(r.status, c.status) << c.user;
    EXPECT_EQ(r.output, "") << c.user;
    EXPECT_EQ(r.errors, c.errors) << c.user;
  }
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ShowCommand, ::testing::ValuesIn(testing::kCliLayouts),
                         ::testing::PrintToStringParamName());

// The fields the BBS itself stored, from both of its layouts.
TEST(ShowRealTrees, TheBbssOwnRecordsInBothLayouts) {
  for (const char* build : {"unix", "packed"}) {
    testing::ScratchFolder folder;
    testing::CopyRealFiles(testing::kRealBbsWritten / build, folder);
    testing::Harness h(folder.Host(), {{"MAXIMUS", "etc/max.prm"}});
    ASSERT_EQ(h.RunArguments({"show", "george eliot"}), 0) << h.errors.str();
    std::map<std::string, std::string> values;
    for (const auto& [name, value] : FieldLines(h.output.str())) values[name] = value;
    EXPECT_EQ(values["name"], "Mary Ann Evans") << build;
    EXPECT_EQ(values["keys"], "18AX") << build;
    EXPECT_EQ(values["sex"], "female") << build;
    EXPECT_EQ(values["dob"], "1819-11-22") << build;
    EXPECT_EQ(values["expiry_date"], "2027-01-31") << build;
    EXPECT_EQ(values["expiry_level"], "20") << build;
    EXPECT_EQ(values["slot"], "1") << build;
  }
}

}  // namespace
}  // namespace tev
