// The pick-list commands driven from the record screen through the whole
// program, and checked on the screen and in the bytes of USER.BBS.
#include "commands/pick_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "bbs_builder/bbs_tree.h"
#include "screen/main_loop.h"
#include "startup/key_table.h"
#include "support/bytes.h"
#include "support/harness.h"
#include "support/key_names.h"
#include "support/scratch_folder.h"
#include "support/screen_script.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

using namespace testing::key_names;
using testing::FileBytes;

using Changes = std::map<std::size_t, std::uint8_t>;  // record 0 offset -> byte

class PickCommandsTest : public ::testing::Test {
 protected:
  // Gives record 0 a known item in each list, so that a test can tell the item a list opens on.
  // The external protocols and languages count from 0, while archivers count from 1 because 0 is
  // None.
  PickCommandsTest() {
    tree.root = folder.Host();
    tree.languages = {"English", "Deutsch", "Francais"};
    tree.protocols = {"Zap", "Hydra", "Kermit"};
    // Read back last to first: 1 LHA, 2 ARJ, 3 ZIP.
    tree.compression_lines = {"Archiver ZIP", "End Archiver", "Archiver ARJ",
                              "End Archiver", "Archiver LHA", "End Archiver"};
    // More than one user is needed, since Down must have a record to go to for the current one to
    // be written.
    for (int n = 0; n < 3; ++n) tree.users.push_back(builder::SampleUser(n));
    UserRecord& user = tree.users[0];
    user.setAccessLevel(30);  // Normal
    // The old level that belongs to the class Normal. With any other value, choosing Normal again
    // would count as a change.
    user.setClassOldLevel(2);
    user.setCompressor(1);
    user.setHelpLevel(6);
    user.setLanguage(0);
    user.setProtocol(254);  // Xmodem
    user.setVideoMode(2);
    user.setFlags1(0x24);  // no hot keys, no RIP
  }

  UserRecord& User() { return tree.users[0]; }

  // Writes the tree afresh and runs the program on record 0 with the keys.
  void Run(const std::vector<std::string>& keys) {
    // Writing again on each call undoes what an earlier run saved, so two runs in one test start
    // from the same bytes. The function returns void because ASSERT_FALSE requires it.
    ASSERT_FALSE(tree.Write().empty());
    // Has to be read between writing the tree and starting the program, or it would already
    // contain the program's changes.
    before = FileBytes(UserFile());
    h = std::make_unique<testing::Harness>(folder.Host());
    testing::Script(*h, keys);
    // The expected end is the script running out of keys; the output is printed to show where the
    // program stopped otherwise.
    EXPECT_EQ(h->Run(), testing::kScriptFinished) << h->output.str();
  }

  std::filesystem::path UserFile() const { return folder / "USER.BBS"; }

  // Patches a copy of the bytes from before the run. The whole file is compared, so changes to the
  // other records or to unlisted offsets are caught.
  std::string Expected(const Changes& changes) const {
    std::string bytes = before;
    for (const auto& [offset, value] : changes) bytes[offset] = static_cast<char>(value);
    return bytes;
  }

  // The list's row at screen row `row`, and whether it is the selected one.
  std::string ItemAt(int row) const { return h->Text(row, 25, 12); }
  bool Selected(int row) const { return h->Background(row, 25) == h->tev.palette.BackInput; }
  // On the second colour scheme values stand on black, on the others on the screen's own
  // background.
  int ValueBackground() const {
    return h->tev.config.ColourScheme == kColor2 ? 0 : h->tev.palette.BackScreen;
  }

  testing::ScratchFolder folder;
  builder::BbsTree tree;
  std::string before;  // USER.BBS as written
  std::unique_ptr<testing::Harness> h;
};

// Each list is closed once with Enter and once by the letter or digit of the item already stored,
// and the access list also with Esc. None of these may mark the record.
TEST_F(PickCommandsTest, ChoosingTheStoredValueChangesNothing) {
  const char* keys[] = {"a\r", "aN",  "c\r", "c1",  "h\r", "hN",   "l\r",
                        "l0",  "t\r", "tX",  "v\r", "v2",  "A\x1B"};
  for (const char* k : keys) {
    Run({k});
    EXPECT_FALSE(h->tev.rec.ModifiedFlag) << k;
    // Compares the raw image, not single fields, so a change to bytes without a field of their own
    // is found too.
    const std::string record(reinterpret_cast<const char*>(h->tev.rec.record.image().data()),
                             kDosLayout.recordSize);
    EXPECT_EQ(record, before.substr(0, kDosLayout.recordSize)) << k;
    Run({k, kDown});
    EXPECT_EQ(FileBytes(UserFile()), before) << k;
  }
}

// Levels take two bytes, the low one first. Choosing Worthy writes 40 at 404 and the old level 3
// of that class at 140, with 0 in both high bytes. The other lists write one byte each.
TEST_F(PickCommandsTest, ChosenValueIsShownAndWrittenBack) {
  struct Case {
    std::vector<std::string> keys;
    Changes changes;
    int row, column;
    std::string shown;
  } cases[] = {
      {{"aW"}, {{404, 40}, {405, 0}, {140, 3}, {141, 0}}, 6, 49, "Worthy   "},
      {{"a", kUp, "\r"}, {{404, 20}, {405, 0}, {140, 1}, {141, 0}}, 6, 49, "Limited  "},
      {{"c2"}, {{234, 2}}, 8, 71, "ARJ     "},
      {{"c0"}, {{234, 0}}, 8, 71, "None    "},
      {{"hE"}, {{130, 2}}, 7, 49, "Expert   "},
      {{"hr"}, {{130, 4}}, 7, 49, "Regular  "},
      {{"l2"}, {{200, 2}}, 6, 71, "Francais"},
      // The built-in Zmodem comes before the external Zap.
      {{"tZ"}, {{201, 250}}, 9, 71, "Zmodem  "},
      {{"t", kEnd, "\r"}, {{201, 2}}, 9, 71, "Kermit  "},
      {{"v0"}, {{133, 0}}, 7, 71, "TTY     "},
  };
  for (const Case& c : cases) {
    const std::string name = c.keys[0];
    Run(c.keys);
    EXPECT_TRUE(h->tev.rec.ModifiedFlag) << name;
    EXPECT_EQ(h->Text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown) << name;
    // The highlight of the open list has to be gone from the field once the choice is made.
    EXPECT_EQ(h->Background(c.row, c.column), ValueBackground()) << name;

    std::vector<std::string> and_down = c.keys;
    and_down.push_back(kDown);
    Run(and_down);
    EXPECT_EQ(FileBytes(UserFile()), Expected(c.changes)) << name;
  }
}

TEST_F(PickCommandsTest, AccessTakesTheOldLevelOfTheLastClassWithTheLevel) {
  // Shares level 40 with Worthy but has another old level. Choosing W stores level 40 with 9, as
  // the old level is looked up by the level and not taken from the chosen line.
  tree.classes.push_back({40, 'Q', "Quest", 9});
  Run({"aW", kDown});
  EXPECT_EQ(FileBytes(UserFile()), Expected({{404, 40}, {405, 0}, {140, 9}, {141, 0}}));
  // Shows that Down went on to the next record, which is what caused the write.
  EXPECT_EQ(h->tev.rec.CurrentRecord, 1);
}

TEST_F(PickCommandsTest, EachLetterOfEitherCaseOpensItsPickerOnTheHighlightedValue) {
  struct Case {
    std::string key;
    int row, column;
    std::string highlighted;
  } cases[] = {
      {"a", 6, 49, "Normal"},    {"A", 6, 49, "Normal"},   {"c", 8, 71, "LHA     "},
      {"H", 7, 49, "Novice   "}, {"l", 6, 71, "English "}, {"t", 9, 71, "Xmodem  "},
      {"v", 7, 71, "Avatar  "},
  };
  for (const Case& c : cases) {
    Run({c.key});
    EXPECT_EQ(h->Text(5, 24, 1), "\xDA") << c.key;
    // While the list is open, the field on the record screen shows the highlighted item, so it can
    // be read without looking into the list.
    EXPECT_EQ(h->Text(c.row, c.column, static_cast<int>(c.highlighted.size())), c.highlighted)
        << c.key;
    EXPECT_EQ(h->Background(c.row, c.column), h->tev.palette.BackInput) << c.key;
  }
  // The access highlight stops at the end of the name.
  Run({"a"});
  // Normal fills columns 49 to 54, so 55 is the first column after it.
  EXPECT_EQ(h->Background(6, 55), ValueBackground());
}

// The lists stores 2, 4 and 6 for its three levels, so 5 matches none. It opens on Novice in the
// third row, but merely opening it must not turn the 5 into a 6.
TEST_F(PickCommandsTest, UnknownHelpLevelOpensOnNoviceAndEscKeepsIt) {
  User().setHelpLevel(5);
  Run({"h"});
  EXPECT_EQ(ItemAt(8), " Novice     ");
  EXPECT_TRUE(Selected(8));
  EXPECT_FALSE(Selected(6));
  Run({"h\x1B"});
  EXPECT_FALSE(h->tev.rec.ModifiedFlag);
  // The field was blank for the unknown level and has to be blank again, although Novice was
  // highlighted in the meantime.
  EXPECT_EQ(h->Text(7, 49, 9), std::string(9, ' '));
  Run({"h\x1B", kDown});
  EXPECT_EQ(FileBytes(UserFile()), before);
}

TEST_F(PickCommandsTest, LanguageBeyondTheNamedOnesOpensOnTheFirst) {
  User().setLanguage(5);
  Run({"l"});
  EXPECT_EQ(ItemAt(6), " 0 English  ");
  EXPECT_TRUE(Selected(6));
  EXPECT_EQ(h->Text(9, 24, 14), "\xC0" + std::string(12, '\xC4') + "\xD9");  // three languages
  Run({"l\x1B", kDown});
  EXPECT_EQ(FileBytes(UserFile()), before);
}

// Esc on a list changes nothing, also when the stored value is none of the
// items (the list then opens on another one) and after moving in the list.
TEST_F(PickCommandsTest, EscOnAnyListLeavesTheRecordUntouched) {
  struct Case {
    std::string name;
    std::function<void(UserRecord&)> store;
    std::vector<std::string> keys;
    int row, column;
    std::string shown;  // the field afterwards, as the record screen shows it
  } cases[] = {
      {"access", [](UserRecord&) {}, {"a", kDown, "\x1B"}, 6, 49, "Normal   "},
      {"access level of no class",
       [](UserRecord& r) { r.setAccessLevel(35); },
       {"a\x1B"},
       6,
       49,
       std::string(9, ' ')},
      {"archiver beyond the last", [](UserRecord& r) { r.setCompressor(9); }, {"c\x1B"}, 8, 71, ""},
      {"help level", [](UserRecord&) {}, {"h", kUp, "\x1B"}, 7, 49, "Novice   "},
      {"protocol of no list item", [](UserRecord& r) { r.setProtocol(100); }, {"t\x1B"}, 9, 71, ""},
      {"video mode", [](UserRecord&) {}, {"v", kDown, "\x1B"}, 7, 71, "Avatar  "},
      {"RIP user with video mode 0",
       [](UserRecord& r) { r.setVideoMode(0), r.setFlags1(0x80); },
       {"v\x1B"},
       7,
       71,
       "TTY     "},
      {"RIP user with video mode 2, hot keys off",
       [](UserRecord& r) { r.setVideoMode(2), r.setFlags1(0x80); },
       {"v", kUp, "\x1B"},
       7,
       71,
       "Avatar  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's user is shared by all cases, so it is copied here and put back at the end of
    // the loop; otherwise one case's odd value would reach the next.
    const UserRecord stored = User();
    c.store(User());
    Run(c.keys);
    EXPECT_FALSE(h->tev.rec.ModifiedFlag);
    EXPECT_EQ(h->Text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown);
    // Bit 1 of flags1 is the hot-key flag. A RIP user may have it off in the file, and looking at
    // the video list must not switch it on.
    EXPECT_EQ(h->Text(22, 68, 1), (User().flags1() & 1) != 0 ? "Y" : "N");
    std::vector<std::string> and_down = c.keys;
    and_down.push_back(kDown);
    Run(and_down);
    EXPECT_EQ(FileBytes(UserFile()), before);
    User() = stored;
  }
}

// Two classes of one level: the field names the level as the record screen
// does, by the first of them.
TEST_F(PickCommandsTest, AccessFieldNamesTheLevelByItsFirstClass) {
  // Comes after Worthy with the same level 40. The record stores a level and no class, so the name
  // Oscar cannot be shown again, though its old level 9 is stored.
  tree.classes.push_back({40, 'O', "Oscar", 9});
  Run({"aO"});
  EXPECT_EQ(h->Text(6, 49, 12), "Worthy      ");
  // Down and Up leave the record and come back, so the name is now found from the file and must
  // agree with the one shown right after the choice.
  Run({"aO", kDown, kUp});
  EXPECT_EQ(h->Text(6, 49, 12), "Worthy      ");
  EXPECT_EQ(FileBytes(UserFile()), Expected({{404, 40}, {405, 0}, {140, 9}, {141, 0}}));
}

TEST_F(PickCommandsTest, ProtocolListHasTheBuiltInsThenTheExternals) {
  Run({"t"});
  const char* items[] = {" None       ", " Xmodem     ", " Ymodem     ", " 1kXmodem   ",
                         " SeaLink    ", " Zmodem     ", " GYmodemG   ", " Zap        ",
                         " Hydra      ", " Kermit     "};
  // Ten items fill rows 6 to 15, which puts the lower border on row 16. Row 7 is Xmodem, stored as
  // 254.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ItemAt(6 + i), items[i]) << i;
  EXPECT_EQ(h->Text(16, 24, 14), "\xC0" + std::string(12, '\xC4') + "\xD9");
  EXPECT_TRUE(Selected(7));  // Xmodem, the stored protocol
}

// The RIP bit 0x80 decides the line the list opens on, whatever the video mode is. The field goes
// by both: with mode 0 it still reads TTY, and Rip needs mode 1 as well.
TEST_F(PickCommandsTest, RipUserOpensTheVideoListOnRip) {
  User().setVideoMode(0);
  User().setFlags1(0x80);
  Run({"v"});
  EXPECT_EQ(ItemAt(9), " 3 Rip      ");
  EXPECT_TRUE(Selected(9));
  EXPECT_EQ(h->Text(7, 71, 8), "TTY     ");  // what the record screen calls it
}

TEST_F(PickCommandsTest, ChoosingRipStoresAnsiWithTheRipAndHotKeyBits) {
  // The result must not depend on the mode before: mode 1 already has the right byte at 133, while
  // 0 and 2 have to change to it.
  for (std::uint8_t mode : {std::uint8_t{0}, std::uint8_t{1}, std::uint8_t{2}}) {
    User().setVideoMode(mode);
    Run({"v3"});
    EXPECT_TRUE(h->tev.rec.ModifiedFlag) << int{mode};
    EXPECT_EQ(h->Text(7, 71, 8), "Rip     ") << int{mode};
    // The flag block on the same screen must follow at once, as choosing Rip also turns hot keys
    // on.
    EXPECT_EQ(h->Text(22, 68, 1), "Y") << int{mode};
    EXPECT_EQ(h->Foreground(22, 68), h->tev.palette[15]) << int{mode};
    EXPECT_EQ(h->Background(22, 68), h->tev.palette.BackScreen) << int{mode};
    EXPECT_EQ(h->tev.rec.Flags1Text, "YNYNNYNY") << int{mode};

    // Back on the record after leaving it: read from the file again.
    Run({"v3", kDown, kUp});
    // 0x24 with the RIP bit 0x80 and the hot-key bit 0x01 gives 0xA5; the bits set before are
    // kept.
    EXPECT_EQ(FileBytes(UserFile()), Expected({{133, 1}, {135, 0xA5}})) << int{mode};
    EXPECT_EQ(h->Text(7, 71, 8), "Rip     ") << int{mode};
    EXPECT_EQ(h->Text(22, 68, 1), "Y") << int{mode};
  }
}

// Starts from mode 1 with flags 0xA5. Choosing ANSI leaves the mode and takes only 0x80 away,
// giving 0x25, so hot keys stay on. Enter on the highlighted Rip and Esc change nothing.
TEST_F(PickCommandsTest, RipUserChoosingAnotherModeLosesTheRipBit) {
  User().setVideoMode(1);
  User().setFlags1(0xA5);
  struct Case {
    std::string keys;
    Changes changes;
    std::string shown;
  } cases[] = {
      {"v1", {{135, 0x25}}, "ANSI    "},
      {"v2", {{133, 2}, {135, 0x25}}, "Avatar  "},
      {"v\r", {}, "Rip     "},
      {"v\x1B", {}, "Rip     "},
  };
  for (const Case& c : cases) {
    Run({c.keys});
    EXPECT_EQ(h->tev.rec.ModifiedFlag, !c.changes.empty()) << c.keys;
    EXPECT_EQ(h->Text(7, 71, 8), c.shown) << c.keys;
    // The text of the flags is kept beside the record and has to be renewed whenever the bits
    // change.
    EXPECT_EQ(h->tev.rec.Flags1Text, FlagText(h->tev.rec.record.flags1())) << c.keys;
    Run({c.keys, kDown});
    EXPECT_EQ(FileBytes(UserFile()), Expected(c.changes)) << c.keys;
  }
}

TEST(PickCommandsScreenTest, RestoreModeIgnoresThePickerKeys) {
  testing::OnRecordScreen s(kColor1);
  s.h.tev.rec.RestoreMode = true;
  const UserRecord record = s.h.tev.rec.record;
  for (const char* key : {"A", "a", "C", "H", "L", "T", "V", "v"}) {
    // An open list would ask for another key. That the handler returns without waiting shows that
    // no list was opened.
    const bool waited = testing::RunUntilKeysRunOut([&] { HandleKey(s.h.tev, MainKeys(), key); });
    EXPECT_FALSE(waited) << key;
  }
  EXPECT_FALSE(s.h.tev.rec.ModifiedFlag);
  EXPECT_EQ(s.h.tev.rec.record, record);
  s.ExpectRecordScreenBack();
}

TEST(PickCommandsScreenTest, ChoosingALevelForAnotherCommandChangesNothingElse) {
  struct Case {
    std::string key;
    std::optional<std::uint16_t> level;
  } cases[] = {{"W", 40}, {"\x1B", std::nullopt}, {"\r", 30}};
  for (const Case& c : cases) {
    testing::OnRecordScreen s(kColor2);
    const UserRecord record = s.h.tev.rec.record;
    s.h.keys.Type(c.key);
    EXPECT_EQ(ChooseAccessLevel(s.h.tev, 30), c.level) << c.key;
    EXPECT_FALSE(s.h.tev.rec.ModifiedFlag) << c.key;
    EXPECT_EQ(s.h.tev.rec.record, record) << c.key;
    s.ExpectRecordScreenBack();
  }
}

}  // namespace
}  // namespace tev
