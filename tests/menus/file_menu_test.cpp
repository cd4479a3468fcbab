// The File menu from start-up: appending closes everything, a refusal keeps
// the menu open.
#include "menus/file_menu.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "menus/menu_fixture.h"

namespace tev::testing {
namespace {

class FileMenuTest : public MenuTest {
 protected:
  // Both the join of the box to the bar and the first item must be visible, so a leftover line
  // alone does not count as an open menu.
  bool FileMenuOpen() const {
    return h->Text(4, 35, 1) == "\xC2" && h->Text(5, 37, 16) == " Append Record  ";
  }
  std::size_t UserFileSize() const { return ReadBytes(root() + "/USER.BBS").size(); }
};

TEST_F(FileMenuTest, AppendingClosesEveryMenuAndShowsTheNewRecord) {
  const std::size_t before = UserFileSize();
  const Keys cases[] = {{kEsc, "f", "a", "y"}, {kEsc, "f", kEnter, "y"}};
  for (const Keys& keys : cases) {
    EXPECT_EQ(Run(keys), kScriptFinished);
    // Record numbers count from 0: the fifth user is record 4 and is shown as "5 of 5".
    EXPECT_EQ(h->tev.rec.CurrentRecord, 4);
    EXPECT_EQ(h->Text(2, 63, 14), "    5 of     5");
    EXPECT_FALSE(FileMenuOpen());
    EXPECT_EQ(h->Text(3, 4, 10), std::string(10, '\xC4'));
    EXPECT_EQ(UserFileSize(), before + 460);
    ExpectWholeRecordScreen();
    // Both cases run on the same folder. Cutting off the 460 new bytes gives the second one four
    // users again; otherwise it would show record 6 of 6.
    std::filesystem::resize_file(root() + "/USER.BBS", before);
  }
}

TEST_F(FileMenuTest, TheMenuStaysOpenWhenNothingWasDone) {
  const std::size_t before = UserFileSize();
  const Keys cases[] = {{kEsc, "f", "a", "n"},
                        {kEsc, "f", "a", kEsc},
                        {kEsc, "f", "p"},
                        {kEsc, "f", "r"},
                        {kEsc, "f", kDown, kEnter}};
  for (const Keys& keys : cases) {
    EXPECT_EQ(Run(keys), kScriptFinished);
    EXPECT_TRUE(FileMenuOpen()) << h->Dump();
    EXPECT_EQ(h->Text(3, 43, 4), "File");
    EXPECT_EQ(h->Background(3, 43), h->tev.palette.BackInput);
    EXPECT_EQ(h->tev.rec.CurrentRecord, 0);
  }
  // One check after the loop is enough: nothing shrinks the file between the cases, so growth in
  // an earlier one would still show.
  EXPECT_EQ(UserFileSize(), before);
}

}  // namespace
}  // namespace tev::testing
