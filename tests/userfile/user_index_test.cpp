#include "userfile/user_index.h"

#include <gtest/gtest.h>

#include "userfile/user_file_fixture.h"

namespace tev {
namespace {

using testing::FilesIn;
using testing::ReadBytes;
using testing::ScratchFolder;
using testing::WriteBytes;

struct HashCase {
  std::string text;
  std::uint32_t hash;
};

TEST(NameHash, FollowsTheBbsRule) {
  // Worked by hand from the rule: h = (h << 4) + lower-cased byte, the top
  // nibble folded in with OR, the top bit dropped at the end.
  const HashCase cases[] = {
      {"", 0},
      {"Joe Sysop", 0x577B7A70},
      {"JOE SYSOP", 0x577B7A70},
      {std::string("Joe Sysop\0junk", 14), 0x577B7A70},
      // 0x8E is added as -114: 0x610 - 0x72.
      {"a\x8E", 0x59E},
      {"\x8E", 0x7FFFFFFE},
  };
  for (const HashCase& c : cases) EXPECT_EQ(NameHash(c.text), c.hash) << c.text;
}

std::vector<std::uint8_t> Pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
  return bytes;
}

TEST(UpdateIndexEntry, RewritesOnlyTheRecordsEightBytes) {
  ScratchFolder folder;
  WriteBytes(folder.Host("USER.IDX"), Pattern(24));
  UserRecord r;
  r.setUserName("Joe Sysop");
  r.setAlias("a\x8E");

  EXPECT_TRUE(UpdateIndexEntry(FilesIn(folder.path()), "USER", 1, r));

  std::vector<std::uint8_t> expected = Pattern(24);
  const std::uint8_t entry[] = {0x70, 0x7A, 0x7B, 0x57, 0x9E, 0x05, 0x00, 0x00};
  std::copy(std::begin(entry), std::end(entry), expected.begin() + 8);
  EXPECT_EQ(ReadBytes(folder.Host("USER.IDX")), expected);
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
