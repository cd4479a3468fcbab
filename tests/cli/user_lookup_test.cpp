// The USER argument of a command: a record number, or a name or alias with
// the case of its letters ignored; deleted users count, and a name two
// users have is refused with both of them named.
#include "cli/user_lookup.h"

#include <gtest/gtest.h>

#include <variant>

#include "cli/cli_tree.h"
#include "startup/start_up.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

class UserLookup : public ::testing::TestWithParam<testing::CliLayout> {
 protected:
  UserLookup() : h(testing::WriteCliTree(folder.Host(), GetParam())) {
    // The user file found and counted, as a command finds it.
    StartUp(h.tev, {"list"});
  }

  // The one-based records of the users the argument names.
  std::vector<std::int32_t> Named(const std::string& user) {
    std::vector<std::int32_t> records;
    for (const NamedUser& found : UsersNamed(h.tev, user)) records.push_back(found.record + 1);
    return records;
  }

  testing::ScratchFolder folder;
  testing::Harness h;
};

TEST_P(UserLookup, NumbersNamesAndAliases) {
  struct Case {
    std::string user;
    std::vector<std::int32_t> records;
  } cases[] = {
      {"#1", {1}},
      {"#5", {5}},
      {"#0", {}},
      {"#6", {}},  // beyond the file
      {"#99999999999999999999", {}},
      {"#3", {3}},                       // deleted
      {"Ada Sysop", {1}},                // the name
      {"ada SYSOP", {1}},                // its case
      {"countess", {1}},                 // the alias
      {"Ada", {}},                       // a part of a name names nobody
      {"Ada Sysop ", {}},                // nor a name with a blank more
      {"J\u00fcrgen M\u00fcller", {2}},  // UTF-8 of the CP437 letters
      {"J\u00dcrgen M\u00fcller", {}},   // Ü is another letter: only ASCII folds case
      {"BOB SMITH", {3}},
      {"twin", {3, 4}},  // an alias and a name
      {"#", {}},
      {"#2x", {}},  // a name, which nobody has
      {"", {}},
      {"\u4e2d", {}},  // a character code page 437 lacks
  };
  for (const Case& c : cases) EXPECT_EQ(Named(c.user), c.records) << c.user;
}

TEST_P(UserLookup, TheOneUserOrTheEndWithItsMessage) {
  const auto found = TheUserNamed(h.tev, "COUNTESS");
  ASSERT_TRUE(std::holds_alternative<NamedUser>(found));
  EXPECT_EQ(std::get<NamedUser>(found), (NamedUser{0, "Ada Sysop", "Countess"}));
  EXPECT_EQ(h.errors.str(), "");

  EXPECT_EQ(std::get<ExitStatus>(TheUserNamed(h.tev, "Zo\u00eb")), ExitStatus::kNothingMatched);
  EXPECT_EQ(h.errors.str(), "tev: no user 'Zo\u00eb' in USER.BBS\n");

  h.errors.str("");
  EXPECT_EQ(std::get<ExitStatus>(TheUserNamed(h.tev, "Twin")), ExitStatus::kUsage);
  EXPECT_EQ(h.errors.str(),
            "tev: 'Twin' names 2 users; name one by its record number:\n"
            "  #3 bob smith (Twin)\n"
            "  #4 Twin\n");
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, UserLookup, ::testing::ValuesIn(testing::kCliLayouts),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace tev
