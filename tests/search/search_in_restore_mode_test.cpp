// Search and help in restore mode, where the same screen shows the
// purged-users file under its banner.
#include <filesystem>

#include "screen/main_loop.h"
#include "search_fixture.h"
#include "startup/key_table.h"
#include "support/key_names.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

using namespace testing::key_names;

class RestoreModeTest : public testing::ProgramTest {
 protected:
  // The program in restore mode on a purged-users file that holds the same
  // users as the user file, entered as the operator enters it (Ctrl+R, Y),
  // with the command words already dimmed.
  Tev& StartInRestoreMode() {
    tree.users[6].setUserName("Purged Tabby");
    tree.help_lines = {"Help text"};
    Tev& tev = StartUpOnly();
    std::filesystem::copy_file(UserFile(), root + "/USER.PRG");
    h->keys.Type("y");
    HandleKey(tev, MainKeys(), kCtrlR);
    EXPECT_TRUE(h->keys.Empty());
    EXPECT_TRUE(tev.rec.RestoreMode);
    EXPECT_TRUE(tev.CommandsDimmed);
    return tev;
  }
  bool BannerShown() const {
    return h->Text(19, 3, 55) == "\xB3       RESTORE USER MODE!  Space toggles tags.       \xB3";
  }
  // The first dimmed command word in the dimmed colours (Color2: black on grey).
  bool WordsDimmed() const { return h->Foreground(22, 3) == 0 && h->Background(22, 3) == 7; }
};

TEST_F(RestoreModeTest, SearchFindsInThePurgedFileAndPutsTheBannerBack) {
  Tev& tev = StartInRestoreMode();
  h->keys.Type("ntab\r");
  HandleKey(tev, MainKeys(), "s");
  EXPECT_EQ(tev.rec.CurrentRecord, 6);
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(tev.CommandsDimmed);
  EXPECT_TRUE(WordsDimmed());

  h->keys.Type("\x1B");
  HandleKey(tev, MainKeys(), "S");
  EXPECT_TRUE(BannerShown());
}

TEST_F(RestoreModeTest, HelpRedrawsTheBannerAndDimsTheWordsAgain) {
  Tev& tev = StartInRestoreMode();
  h->keys.Type("\x1B");
  HandleKey(tev, MainKeys(), ExtendedKey(scan::kF1));
  EXPECT_TRUE(BannerShown());
  EXPECT_TRUE(tev.CommandsDimmed);
  EXPECT_TRUE(WordsDimmed());
}

}  // namespace
}  // namespace tev
