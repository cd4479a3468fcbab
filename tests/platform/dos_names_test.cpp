/*
 * Checks how names typed in DOS style become host paths, against a small tree of real files whose
 * upper and lower case is mixed on purpose. The fixture maps drive C to the folder c inside a
 * scratch folder and lets names without a drive start at the scratch folder itself. Some tests ask
 * the name object for the path directly; others hand it to Files, so that lookup, opening and
 * wildcard search are seen to follow the same mapping. Matching of patterns and the case of a
 * companion file's extension are checked apart from the tree.
 */
#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "support/scratch_folder.h"

namespace tev {
namespace {

namespace fs = std::filesystem;

class DosNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root + "/c/max/Msg");
    testing::WriteBytes(root + "/c/max/user.bbs", "u");
    testing::WriteBytes(root + "/c/max/user.EXT", "e");
    testing::WriteBytes(root + "/c/max/Msg/LastRead.BBS", "l");
    testing::WriteBytes(root + "/here.txt", "h");
  }
  DosNames Names() const {
    std::string c = root + "/c";
    // The lambda keeps its own copy of the folder, because the object returned here outlives the
    // local string.
    return DosNames(
        [c](const std::string& name) -> std::optional<std::string> {
          if (name == "TEV_DRIVE_C") return c;
          return std::nullopt;
        },
        root);
  }
  // Declared before root, which is initialised from it; members are built in the order they are
  // declared.
  testing::ScratchFolder folder;
  std::string root = folder.Host();
};

// A part that exists is given its spelling on disk, while a part that does not keeps the spelling
// typed, as NEW.DAT and everything after NOWHERE show. A drive letter without a backslash after it
// still starts at the drive's folder.
TEST_F(DosNamesTest, DriveLettersBackslashesAndCaseResolve) {
  DosNames names = Names();
  struct Case {
    std::string dos, host;
  } cases[] = {
      {"C:\\MAX\\USER.BBS", "/c/max/user.bbs"},
      {"c:\\max\\User.Ext", "/c/max/user.EXT"},
      {"C:/MAX/MSG/LASTREAD.BBS", "/c/max/Msg/LastRead.BBS"},
      {"C:MAX\\USER.BBS", "/c/max/user.bbs"},
      {"HERE.TXT", "/here.txt"},
      {".\\C\\MAX\\..\\MAX\\USER.BBS", "/c/max/user.bbs"},
      {"C:\\MAX\\NEW.DAT", "/c/max/NEW.DAT"},
      {"C:\\NOWHERE\\USER.BBS", "/c/NOWHERE/USER.BBS"},
  };
  for (const Case& c : cases) EXPECT_EQ(names.HostPath(c.dos), root + c.host) << c.dos;
}

// Surplus ".." steps stop at the folder of the drive. The third case would reach here.txt if they
// climbed on; it stays in c, finds nothing there and so keeps the capitals typed.
TEST_F(DosNamesTest, DotDotNeverLeavesTheFolderOfADrive) {
  DosNames names = Names();
  const std::string above = "..\\" + fs::path(root).filename().string() + "\\HERE.TXT";
  struct Case {
    std::string dos, host;
  } cases[] = {
      {"C:\\..\\..\\MAX\\USER.BBS", root + "/c/max/user.bbs"},
      {"C:..\\MAX\\USER.BBS", root + "/c/max/user.bbs"},
      {"C:\\MAX\\..\\..\\..\\HERE.TXT", root + "/c/HERE.TXT"},
      {"C:\\MAX\\MSG\\..\\..\\MAX\\USER.BBS", root + "/c/max/user.bbs"},
      // Names without a drive climb as the host folders do.
      {above, root + "/here.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(names.HostPath(c.dos), c.host) << c.dos;
}

TEST_F(DosNamesTest, UnmappedDriveHasNoHostPath) {
  EXPECT_EQ(Names().HostPath("D:\\MAX\\USER.BBS"), "");
  Files files(Names());
  EXPECT_FALSE(files.Exists("D:\\MAX\\USER.BBS"));
  EXPECT_FALSE(files.Open("D:\\MAX\\USER.BBS", OpenMode::kRead).has_value());
}

// "c:x" counts as absolute although no separator follows the colon.
TEST_F(DosNamesTest, AbsoluteNames) {
  for (const char* name : {"C:\\X", "c:x", "\\X", "/x"})
    EXPECT_TRUE(DosNames::IsAbsolute(name)) << name;
  for (const char* name : {"X", ".\\X", "MAX\\X", ""})
    EXPECT_FALSE(DosNames::IsAbsolute(name)) << name;
}

// A star may stand for nothing, a question mark needs one character, and the pattern has to cover
// the whole name, so "*.BBS" does not take USER.BBS.BAK.
TEST(MatchesWildcard, StarsAndQuestionMarksIgnoringCase) {
  struct Case {
    std::string pattern, name;
    bool match;
  } cases[] = {
      {"ACTIVE*.BBS", "active01.bbs", true},  {"ACTIVE*.BBS", "ACTIVE.BBS", true},
      {"ACTIVE*.BBS", "ACTIVE01.DAT", false}, {"ACTIVE??.BBS", "Active1F.Bbs", true},
      {"ACTIVE??.BBS", "ACTIVE1.BBS", false}, {"*", "anything", true},
      {"USER*.*", "user.bbs", true},          {"*.BBS", "USER.BBS.BAK", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
  }
}

TEST_F(DosNamesTest, WildcardExistenceInAnyCase) {
  Files files(Names());
  EXPECT_TRUE(files.AnyMatches("C:\\MAX\\USER*.*"));
  EXPECT_TRUE(files.AnyMatches("c:\\Max\\msg\\lastread.*"));
  EXPECT_FALSE(files.AnyMatches("C:\\MAX\\ACTIVE*.BBS"));
  testing::WriteBytes(root + "/c/max/active03.bbs", "");
  EXPECT_TRUE(files.AnyMatches("C:\\MAX\\ACTIVE*.BBS"));
  // "*.*" also finds a name without a dot, as in DOS.
  testing::WriteBytes(root + "/c/max/NODOT", "");
  EXPECT_TRUE(files.AnyMatches("C:\\MAX\\NODOT*.*"));
}

TEST_F(DosNamesTest, MatchingNamesKeepTheFolderGivenAndTheSpellingOnDisk) {
  Files files(Names());
  testing::WriteBytes(root + "/c/max/active03.bbs", "");
  testing::WriteBytes(root + "/c/max/ACTIVE1A.BBS", "");
  testing::WriteBytes(root + "/c/max/ACTIVE.TXT", "");
  std::vector<std::string> found = files.Matching("c:\\Max\\ACTIVE*.BBS");
  // The order of a folder listing is not fixed, so the names are sorted first; capitals sort
  // before small letters, which puts ACTIVE1A ahead of active03.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"c:\\Max\\ACTIVE1A.BBS", "c:\\Max\\active03.bbs"}));
  for (const std::string& name : found) EXPECT_TRUE(files.Exists(name)) << name;
  EXPECT_EQ(files.Matching("C:\\NOWHERE\\ACTIVE*.BBS"), std::vector<std::string>{});
}

// A file made beside the user file takes the case its name is written in.
TEST(CompanionName, TheExtensionTakesTheCaseOfTheBase) {
  // Only the last part of the path decides: c:\max\USER keeps .EXT in capitals despite its
  // lower-case folders. A mixed name such as User, or one without letters such as 2024, leaves the
  // extension as given.
  const struct {
    const char* base;
    const char* extension;
    const char* name;
  } cases[] = {
      {"USER", ".BAK", "USER.BAK"},
      {"./etc/user", ".BAK", "./etc/user.bak"},
      {"C:\\MAX\\User", ".PRG", "C:\\MAX\\User.PRG"},
      {"data/users2", ".P$$", "data/users2.p$$"},
      {"c:\\max\\USER", ".EXT", "c:\\max\\USER.EXT"},
      {"d:users", ".IDX", "d:users.idx"},
      {"2024", ".BAK", "2024.BAK"},
  };
  for (const auto& c : cases) EXPECT_EQ(CompanionName(c.base, c.extension), c.name) << c.base;
}

}  // namespace
}  // namespace tev
