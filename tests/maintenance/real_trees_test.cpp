// Global keys on copies of the two trees the BBS itself wrote, one per
// record layout: the run changes the keys of the users of the marked level
// and leaves every other byte of the user file as the BBS wrote it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "support/harness.h"
#include "support/real_bbs.h"
#include "support/screen_script.h"

namespace tev::testing {
namespace {

class RealTreeKeysTest : public ::testing::TestWithParam<Build> {
 protected:
  RealTreeKeysTest() { CopyRealFiles(kRealBbsWritten / GetParam().folder, folder); }

  std::string UserFile() const { return FileBytes(folder / "etc/user.bbs"); }

  ScratchFolder folder;
};

// Normal (30) is Mary Ann Evans's class alone: keys 1, 8, A and X. Key B
// on and key 8 off.
TEST_P(RealTreeKeysTest, TheMarkedLevelsUserAloneGetsTheKeysAndNoOtherByteChanges) {
  const Build& build = GetParam();
  const std::size_t size = build.layout->recordSize,
                    keys_at = (*build.layout)[UserField::keys].offset;
  const std::map<std::string, std::string> before = FolderBytes(folder.Host());
  std::string expected = UserFile();
  ASSERT_EQ(expected.size(), 4 * size);
  ASSERT_EQ(LongAt(expected, size + keys_at), 0x80000181u) << "keys 1, 8, A and X";
  PutLong(expected, size + keys_at, 0x80000301u);

  Harness h(folder.Host(), {{"MAXIMUS", "etc/max.prm"}});
  Script(h, {"\x1B", "g", "k", "n", " ", "\t", "b", " ", "8", " ", " ", "\x10", "y"});
  EXPECT_EQ(h.Run(), kScriptFinished);
  EXPECT_EQ(h.Text(20, 28, 28), " Finished processing keys.  ");

  std::map<std::string, std::string> after = FolderBytes(folder.Host());
  EXPECT_EQ(UserFile(), expected);
  after.erase(folder.Host("etc/user.bbs"));
  std::map<std::string, std::string> others = before;
  others.erase(folder.Host("etc/user.bbs"));
  EXPECT_EQ(after, others) << "no other file written";
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, RealTreeKeysTest, ::testing::ValuesIn(kBuilds), BuildName);

}  // namespace
}  // namespace tev::testing
