// The commands that change users on copies of the two trees the BBS itself
// wrote, one per record layout: the bytes of the fields changed alone
// change, the new user is one record of the file's layout, and the caller
// of node 1 (the Sysop, in lastus01.bbs) is refused while his node runs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "cli/cli_tree.h"
#include "support/bytes.h"
#include "support/real_bbs.h"
#include "userfile/record_text.h"

namespace tev::testing {
namespace {

// The harness's clock.
constexpr DateTime kNow{2026, 12, 21, 10, 30, 0, 0};

class ChangesOnTheBbsTrees : public ::testing::TestWithParam<Build> {
 protected:
  ChangesOnTheBbsTrees() { CopyRealFiles(kRealBbsWritten / GetParam().folder, folder); }

  CommandResult Run(Arguments arguments) const {
    arguments.insert(arguments.begin(), {"-m", "etc/max.prm"});
    return RunCommand(folder.Host(), arguments);
  }
  std::string UserFile() const { return FileBytes(folder / "etc/user.bbs"); }
  std::size_t At(int record, UserField field) const {
    return static_cast<std::size_t>(record) * GetParam().layout->recordSize +
           (*GetParam().layout)[field].offset;
  }

  ScratchFolder folder;
};

// The BBS wrote: 0 Ada Sysop (100), 1 Mary Ann Evans (30, keys 1 8 A X),
// 2 John Smith (20, deleted), 3 Prince (40); every password a digest
// (flags1 0x64, 0x61, 0x60, 0x64).
TEST_P(ChangesOnTheBbsTrees, EachCommandChangesItsFieldsAlone) {
  const struct {
    Arguments arguments;
    std::function<void(std::string&)> change;  // of the user file's bytes
  } cases[] = {
      {{"keys", "#2", "-8", "+C"},
       [&](std::string& f) { PutLong(f, At(1, UserField::keys), 0x80000501u); }},
      {{"delete", "prince"}, [&](std::string& f) { PutWord(f, At(3, UserField::recordState), 1); }},
      {{"undelete", "jack"}, [&](std::string& f) { PutWord(f, At(2, UserField::recordState), 0); }},
      {{"permanent", "--where", "level = 40"},
       [&](std::string& f) { PutWord(f, At(3, UserField::recordState), 2); }},
      {{"passwd", "--empty", "John Smith"},
       [&](std::string& f) {
         PutText(f, At(2, UserField::password), std::string(16, '\0'));
         f[At(2, UserField::flags1)] = 0x20;
         PutLong(f, At(2, UserField::passwordChangeStamp),
                 CurrentStamp(kNow).date | static_cast<std::uint32_t>(CurrentStamp(kNow).time)
                                               << 16);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    CopyRealFiles(kRealBbsWritten / GetParam().folder, folder);
    std::map<std::string, std::string> expected = FolderBytes(folder.Host());
    c.change(expected[folder.Host("etc/user.bbs")]);
    const CommandResult r = Run(c.arguments);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(FolderBytes(folder.Host()), expected);
  }
}

TEST_P(ChangesOnTheBbsTrees, TheNewUserIsOneRecordOfTheFilesLayout) {
  const std::string before = UserFile();
  const CommandResult r = Run({"add", "Ada Lovelace", "level=Worthy"});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.output, "#5 Ada Lovelace: added\n");
  const std::string after = UserFile();
  ASSERT_EQ(after.size(), before.size() + GetParam().layout->recordSize);
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(CString(after, At(4, UserField::userName)), "Ada Lovelace");
  EXPECT_EQ(WordAt(after, At(4, UserField::lastReadIndex)), 4u);
  EXPECT_EQ(WordAt(after, At(4, UserField::accessLevel)), 40u);
  // Either layout keeps 23 in its own length byte.
  EXPECT_EQ(static_cast<unsigned char>(after[At(4, UserField::recordLength20)]), 23);
}

TEST_P(ChangesOnTheBbsTrees, TheCallerOfARunningNodeIsRefused) {
  WriteBytes(folder / "active01.bbs", "");
  const std::map<std::string, std::string> before = FolderBytes(folder.Host());
  const CommandResult r = Run({"set", "countess", "nulls=1"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.errors,
            "tev: #1 Ada Sysop is on-line on node 1: the BBS rewrites the record at logoff "
            "(--force changes it anyway); nothing changed\n");
  EXPECT_EQ(FolderBytes(folder.Host()), before);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, ChangesOnTheBbsTrees, ::testing::ValuesIn(kBuilds),
                         BuildName);

}  // namespace
}  // namespace tev::testing
