#include "userfile/user_index.h"

#include <gtest/gtest.h>

#include "userfile/user_file_fixture.h"

namespace tev {
namespace {

using testing::FilesIn;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

TEST(NameHash, FollowsTheBbsRuleOfEachBuild) {
  // Worked by hand from the rule: h = (h << 4) + lower-cased byte, the top
  // nibble folded in with OR, the top bit dropped at the end. A DOS build
  // adds a byte above 0x7F sign-extended, the Linux build as it is.
  const struct Case {
    std::string text;
    std::uint32_t sign_extended, as_is;
  } cases[] = {
      {"", 0, 0},
      {"Joe Sysop", 0x577B7A70, 0x577B7A70},
      {"JOE SYSOP", 0x577B7A70, 0x577B7A70},
      {std::string("Joe Sysop\0junk", 14), 0x577B7A70, 0x577B7A70},
      // 0x8E is added as -114 (0x610 - 0x72) or as 142 (0x610 + 0x8E).
      {"a\x8E", 0x59E, 0x69E},
      {"\x8E", 0x7FFFFFFE, 0x8E},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameHash(c.text, IndexHashBytes::kSignExtended), c.sign_extended) << c.text;
    EXPECT_EQ(NameHash(c.text, IndexHashBytes::kUnsigned), c.as_is) << c.text;
  }
}

// users-*.txt lists the index entries the BBS wrote and checks them against
// its own hash; the names are plain ASCII, where both builds agree.
TEST(NameHash, GivesTheEntriesTheBbsWrote) {
  const struct Case {
    std::string text;
    std::uint32_t hash;
  } cases[] = {{"Ada Sysop", 0x237b70e0},      {"Countess", 0x26c5aea3},
               {"Mary Ann Evans", 0x08fff0d3}, {"George Eliot", 0x580070f4},
               {"John Smith", 0x708045f8},     {"Jack", 0x0007079b},
               {"Prince", 0x07790495},         {"", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(NameHash(c.text, IndexHashBytes::kSignExtended), c.hash) << c.text;
    EXPECT_EQ(NameHash(c.text, IndexHashBytes::kUnsigned), c.hash) << c.text;
  }
}

std::vector<std::uint8_t> Pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
  return bytes;
}

// The entry takes the hash of the build whose layout the record has.
TEST(UpdateIndexEntry, RewritesOnlyTheRecordsEightBytes) {
  const struct Case {
    const RecordLayout& layout;
    std::uint8_t alias_hash_low[2];
  } cases[] = {{kDosLayout, {0x9E, 0x05}}, {kLinuxLayout, {0x9E, 0x06}}};
  for (const Case& c : cases) {
    ScratchFolder folder;
    WriteBytes(folder.Host("USER.IDX"), Pattern(24));
    UserRecord r(c.layout);
    r.setUserName("Joe Sysop");
    r.setAlias("a\x8E");

    EXPECT_TRUE(UpdateIndexEntry(FilesIn(folder.path()), "USER", 1, r));

    std::vector<std::uint8_t> expected = Pattern(24);
    const std::uint8_t entry[] = {0x70, 0x7A, 0x7B, 0x57, c.alias_hash_low[0], c.alias_hash_low[1],
                                  0x00, 0x00};
    std::copy(std::begin(entry), std::end(entry), expected.begin() + 8);
    EXPECT_EQ(ReadBytes(folder.Host("USER.IDX")), expected) << c.layout.name;
  }
}

TEST(UpdateIndexEntry, LeavesAnIndexWithoutTheEntryAlone) {
  ScratchFolder folder;
  const Files files = FilesIn(folder.path());
  UserRecord r;
  r.setUserName("Joe Sysop");

  EXPECT_TRUE(UpdateIndexEntry(files, "USER", 0, r));
  EXPECT_FALSE(files.Exists("USER.IDX"));

  WriteBytes(folder.Host("USER.IDX"), Pattern(15));
  EXPECT_TRUE(UpdateIndexEntry(files, "USER", 1, r));
  EXPECT_EQ(ReadBytes(folder.Host("USER.IDX")), Pattern(15));
}

}  // namespace
}  // namespace tev
