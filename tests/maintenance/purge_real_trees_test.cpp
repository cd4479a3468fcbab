// The batch purge on copies of the two trees the BBS itself wrote, one per
// record layout: the deleted John Smith (slot 2) leaves, his slot of the
// *.MSG area is cleared, and the file the BBS reads holds the other three
// users byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "userfile/record_layout.h"

namespace tev::testing {
namespace {

struct ListedUser {
  std::string name;
  unsigned slot;
  bool operator==(const ListedUser&) const = default;
};

// The names and slots of the records as the BBS's own struct read them.
std::vector<ListedUser> ListedUsers(const Build& build) {
  std::ifstream listing(kRealBbsWritten / (std::string("users-") + build.folder + ".txt"));
  std::vector<ListedUser> users;
  const std::regex name(R"(^  name=\[([^\]]*)\])"), slot(R"(^  lastread_ptr=(\d+))");
  std::smatch match;
  for (std::string line; std::getline(listing, line);) {
    if (std::regex_search(line, match, name)) users.push_back({match[1], 0});
    if (std::regex_search(line, match, slot))
      users.back().slot = static_cast<unsigned>(std::stoul(match[1]));
  }
  return users;
}

class PurgeRealTreeTest : public ::testing::TestWithParam<Build> {
 protected:
  PurgeRealTreeTest() { CopyRealFiles(kRealBbsWritten / GetParam().folder, folder); }
  std::string File(const std::string& name) const { return FileBytes(folder.Host(name)); }
  ScratchFolder folder;
};

TEST_P(PurgeRealTreeTest, TheDeletedUserLeavesAndTheOthersStayByteForByte) {
  const Build& build = GetParam();
  const std::size_t size = build.layout->recordSize;
  const std::string old = File("etc/user.bbs");
  const std::string squish = File("spool/msgbase/public.sql");
  const std::string msg = File("spool/msgbase/general/lastread.bbs");
  ASSERT_EQ(old.size(), 4 * size);
  ASSERT_EQ(msg.size(), 6u) << "slots 0, 1 and 2";
  ASSERT_EQ(squish.size(), 8u) << "slots 0 and 1: none for John";

  Harness h(folder.Host(), {{"MAXIMUS", "etc/max.prm"}});
  EXPECT_EQ(h.Run("/p"), 0) << h.output.str();

  const std::string users = File("etc/user.bbs");
  EXPECT_EQ(users, old.substr(0, 2 * size) + old.substr(3 * size)) << "John out, the rest whole";
  EXPECT_EQ(File("etc/user.bak"), old);
  EXPECT_FALSE(std::filesystem::exists(folder.Host("etc/user.idx"))) << "the BBS rebuilds it";

  std::string purged = File("etc/user.prg");
  ASSERT_EQ(purged.size(), size) << "an image of the file's own layout";
  const std::size_t state = (*build.layout)[UserField::recordState].offset;
  EXPECT_EQ(WordAt(purged, state), 1u);
  EXPECT_EQ(purged, old.substr(2 * size, size)) << "deleted already, without a description";

  EXPECT_EQ(File("spool/msgbase/general/lastread.bbs"), msg.substr(0, 4) + std::string(2, '\0'));
  EXPECT_EQ(File("spool/msgbase/public.sql"), squish);

  // The BBS's own listing of its users, John taken out, is what the new file
  // holds: the count, the names and the slots.
  std::vector<ListedUser> listed = ListedUsers(build);
  ASSERT_EQ(listed.size(), 4u);
  listed.erase(listed.begin() + 2);
  std::vector<ListedUser> now;
  const std::size_t slot = (*build.layout)[UserField::lastReadIndex].offset;
  for (std::size_t at = 0; at < users.size(); at += size) {
    now.push_back({CString(users, at), WordAt(users, at + slot)});
  }
  EXPECT_EQ(now, listed);
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, PurgeRealTreeTest, ::testing::ValuesIn(kBuilds), BuildName);

}  // namespace
}  // namespace tev::testing
