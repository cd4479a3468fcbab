// tev keys: keys set and cleared as `set keys=...` sets them, "-C" a word of
// keys rather than an option, on both record layouts.
#include <gtest/gtest.h>

#include "cli/change_tree.h"

namespace tev::testing {
namespace {

using KeysCommand = ChangeTreeTest;

INSTANTIATE_TEST_SUITE_P(Layouts, KeysCommand, ::testing::ValuesIn(kCliLayouts), LayoutName);

// Letters start at bit 8, so X, the 24th, is 8 + 23 = 31, the top bit. Z would be 33, past the 32
// bits, and "+AZ" is refused below.
constexpr std::uint32_t kA = 1u << 8, kB = 1u << 9, kC = 1u << 10, kX = 1u << 31;

TEST_P(KeysCommand, KeysAreSetAndClearedAsSetKeysDoes) {
  const struct {
    Arguments arguments;
    std::function<std::uint32_t(std::uint32_t)> keys;  // of #2 and #5, from their keys before
  } cases[] = {
      {{"keys", "#2", "#5", "+AB", "-C"}, [](std::uint32_t k) { return (k | kA | kB) & ~kC; }},
      {{"keys", "--where", "calls = 5 and state = normal", "=AX"},
       [](std::uint32_t) { return kA | kX; }},
      {{"keys", "#2", "Dave Jones", "-1", "-a"}, [](std::uint32_t k) { return k & ~(1u | kA); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    // Each case starts from the original file again, since its expected bytes are worked out from
    // the keys in "before".
    WriteBytes(root + "/USER.BBS", before);
    const CommandResult r = Run(c.arguments);
    EXPECT_EQ(r.status, 0) << r.errors;
    std::string expected = before;
    // Indexes count from 0, so 1 and 4 are the records #2 and #5.
    for (const int n : {1, 4}) {
      expected = With(expected, n, [&](UserRecord& u) { u.setKeys(c.keys(u.keys())); });
    }
    ExpectFiles(expected);
  }
}

TEST_P(KeysCommand, ADryRunWritesNothingAndABadKeyNothingEither) {
  CommandResult r = Run({"keys", "--dry-run", "#2", "=B"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.output.starts_with("#2 J\u00fcrgen M\u00fcller: keys ")) << r.output;
  EXPECT_TRUE(r.output.ends_with(" \u2192 B\n1 user would change (dry run)\n")) << r.output;
  // A is a good key, but the bad Z refuses the whole word, so A is not set either.
  r = Run({"keys", "#2", "+AZ"});
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(r.errors.starts_with("tev: bad value for keys: '+AZ'")) << r.errors;
  r = Run({"keys", "#2"});
  EXPECT_EQ(r.status, 4);
  EXPECT_TRUE(r.errors.starts_with("tev: no keys given")) << r.errors;
  // "-h" still asks for help, although "-a" clears key A.
  r = Run({"keys", "#2", "-h"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.output.starts_with("Usage: tev keys ")) << r.output;
  // One comparison at the end covers all four runs, as none of them may write.
  EXPECT_EQ(FolderBytes(root), files_before);
}

}  // namespace
}  // namespace tev::testing
