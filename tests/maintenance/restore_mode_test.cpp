// Restore mode on a purged-users file: entering with the tags of an earlier
// visit, tagging, and leaving with and without moving the tagged users back.
#include "maintenance/restore_mode.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/keyboard.h"
#include "purged_users.h"
#include "support/key_names.h"
#include "support/program_test.h"
#include "support/screen_script.h"
#include "toolkit/boxes.h"

namespace tev {
namespace {

using namespace testing::key_names;

namespace fs = std::filesystem;
using testing::Keys;

// A purged-users file holds bare images of 460 bytes, while each user record here takes 480, the
// last 20 being padding. Because the two sizes differ, using one for the other shows in offsets
// and file lengths. The record length is given in units of 20 bytes, so 480 / 20 = 24.
constexpr std::size_t kImage = 460, kStride = 480;
constexpr std::uint8_t kLength20 = kStride / 20;

// Users go into USER.PRG through WritePurged, which also keeps them in a vector. The tests compute
// the expected file contents from that vector, so WritePurged has to run before Image or a
// comparison with it.
class PurgedUsersTest : public testing::ProgramTest {
 protected:
  // Both settings have to be in the tree before WritePurged writes it out.
  PurgedUsersTest() {
    tree.record_length20 = kLength20;
    // Slot 5 is free: the first user moved back takes it.
    tree.users[5].setLastReadIndex(40);
  }

  // The purged-users file with the states given, one user each.
  void WritePurged(const std::vector<std::uint16_t>& states) {
    // The tree is written once per test and later calls replace only USER.PRG, so USER.BBS keeps
    // what earlier runs did to it. Changes to the tree therefore belong before the first call.
    if (root.empty()) root = tree.Write();
    purged.clear();
    for (std::size_t n = 0; n < states.size(); ++n) {
      purged.push_back(testing::PurgedUser(static_cast<int>(n), kLength20, states[n]));
    }
    testing::WriteBytes(Purged(), testing::PurgedImages(purged));
  }

  // After a second Press the tests read the state through h->tev again instead of the reference
  // returned by the first.
  Tev& Press(const Keys& keys) {
    Run([&](ScriptedKeyboard& keyboard) { testing::Script(keyboard, keys); });
    return h->tev;
  }

  std::string Purged() const { return root + "/USER.PRG"; }
  std::string File(const std::string& name) const { return testing::FileBytes(root + "/" + name); }
  // Built from the vector and not from the file, so it shows the user as WritePurged left it,
  // without tags set later by the program.
  std::string Image(int purged_user) const {
    return testing::PurgedImages({purged[static_cast<std::size_t>(purged_user)]});
  }
  // Compares the whole width of 55 columns with both edges, so a banner partly overwritten by a
  // box or a description does not count.
  bool BannerShown() const {
    return h->Text(19, 3, 55) == "\xB3       RESTORE USER MODE!  Space toggles tags.       \xB3";
  }
  std::string ShownName() const { return h->Text(4, 3, 8); }

  std::vector<UserRecord> purged;
};

TEST_F(PurgedUsersTest, EnteringCountsTheTagsOfAnEarlierVisitAndShowsTheFirstPurgedUser) {
  WritePurged({kStateDeleted, kStateTagged, kStateDeleted});
  // The two Downs move to user 2 first, so that current record 0 below proves that the mode starts
  // at its own first user and does not carry the position over.
  Tev& tev = Press({kDown, kDown, kCtrlR, "y"});
  EXPECT_TRUE(tev.rec.RestoreMode);
  EXPECT_EQ(tev.TagCount, 1);
  // The last record is an index from 0: three purged users give 2.
  EXPECT_EQ(tev.rec.LastRecord, 2);
  EXPECT_EQ(tev.rec.CurrentRecord, 0);
  EXPECT_EQ(tev.rec.Stride, kImage) << "bare images, whatever the user file's stride";
  EXPECT_EQ(ShownName(), "Purged 0");
  EXPECT_TRUE(BannerShown());

  // Esc asks before it leaves, since a tag is waiting.
  Press({kCtrlR, "y", kDown, kDown, kEsc});
  // The script ends with the question unanswered, which is why the mode is still on.
  EXPECT_NE(h->Row(14).find("Move Tagged Users?"), std::string::npos) << h->Dump();
  EXPECT_TRUE(h->tev.rec.RestoreMode);
}

// Reading a large purged-users file takes a moment: the notice is on the
// display before the reading starts, not only drawn into the buffer.
TEST_F(PurgedUsersTest, TheReadingNoticeReachesTheDisplayBeforeTheFileIsRead) {
  WritePurged({kStateDeleted, kStateTagged});
  // The harness is made by hand because the display hook has to be in place before the program
  // runs.
  h = std::make_unique<testing::Harness>(root);
  bool shown = false;
  h->display.on_show = [&](const Screen& screen) {
    // Once seen, the notice stays recorded: later screens replace it, and without the "shown ||"
    // they would reset the flag.
    shown = shown || testing::ScreenText(screen, 14, 31, 23) == " Reading Purged Users. ";
  };
  testing::Script(h->keys, {kCtrlR, "y"});
  EXPECT_EQ(h->Run(), testing::kScriptFinished);
  EXPECT_TRUE(h->tev.rec.RestoreMode);
  EXPECT_TRUE(shown);
}

// A file shorter than one image of 460 bytes counts as holding no users and gives the same message
// as a missing one. The message comes only after the question is accepted.
TEST_F(PurgedUsersTest, TheModeIsNotEnteredWhenDeclinedOrWithoutPurgedUsers) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // nothing: no purged-users file
    const char* answer;
    bool message;
  } cases[] = {
      {"declined", std::string(testing::PurgedImages({testing::PurgedUser(0, kLength20)})), "n",
       false},
      {"Esc", std::string(testing::PurgedImages({testing::PurgedUser(0, kLength20)})), "\x1B",
       false},
      {"no file", std::nullopt, "y", true},
      {"an empty file", std::string(), "y", true},
      {"less than one record", std::string(100, 'x'), "\r", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (root.empty()) root = tree.Write();
    // Removes the file of the previous case, so that "no file" really starts without one.
    fs::remove(Purged());
    if (c.file) testing::WriteBytes(Purged(), *c.file);
    const std::string before = File("USER.BBS");
    Tev& tev = Press({kDown, kCtrlR, c.answer});
    EXPECT_FALSE(tev.rec.RestoreMode);
    // Still on the second user, where Down went before the mode was refused.
    EXPECT_EQ(tev.rec.CurrentRecord, 1);
    EXPECT_EQ(h->Text(19, 4, 52).find("USER.PRG file not found!") != std::string::npos, c.message)
        << h->Dump();
    EXPECT_EQ(File("USER.BBS"), before);
    // A refused file is left in place, even when it is empty or too short.
    EXPECT_EQ(fs::exists(Purged()), c.file.has_value());
  }
}

TEST_F(PurgedUsersTest, SpaceTagsAndUntagsInTheFileAtOnce) {
  WritePurged({kStateDeleted, kStateDeleted});
  Tev& tev = Press({kCtrlR, "y", kDown, " "});
  EXPECT_EQ(tev.TagCount, 1);
  EXPECT_EQ(h->Text(4, 70, 9), " TAGGED! ");
  // The second image starts at 460 and its state lies 164 bytes in, at byte 624. The mode has not
  // been left yet, so the tag must have been written by the key press itself.
  EXPECT_EQ(testing::WordAt(File("USER.PRG"), kImage + 164), kStateTagged) << "recordState";

  WritePurged({kStateDeleted, kStateDeleted});
  Press({kCtrlR, "y", kDown, " ", " "});
  EXPECT_EQ(h->tev.TagCount, 0);
  EXPECT_EQ(h->Text(4, 70, 9), "  DELETED");
  // Untagging restores the deleted state, and the file equals the one written before, byte for
  // byte.
  EXPECT_EQ(File("USER.PRG"), testing::PurgedImages(purged));
}

// The keys of the field commands, the menus and the record commands do
// nothing on the purged-users file.
TEST_F(PurgedUsersTest, OnlyNavigationSearchListAndTaggingWork) {
  WritePurged({kStateDeleted, kStateDeleted});
  Tev& tev = Press({kCtrlR, "y", "a", "e", "p", "d", "w", "\x10", "\x13", ExtendedKey(scan::kIns),
                    ExtendedKey(scan::kDel), ExtendedKey(30)});
  EXPECT_TRUE(tev.rec.RestoreMode);
  // A menu or box opened by one of the keys would cover the banner or leave it damaged.
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(tev.rec.LastRecord, 1);
  EXPECT_EQ(File("USER.PRG"), testing::PurgedImages(purged));
}

TEST_F(PurgedUsersTest, LeavingWithoutMovingReturnsToTheUserThatWasCurrent) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> states;
    Keys leave;
  } cases[] = {
      {"no tags: no question", {kStateDeleted, kStateDeleted}, {kEsc}},
      {"tags kept on N", {kStateTagged, kStateDeleted}, {kEsc, "n"}},
      {"tags kept on Esc", {kStateTagged, kStateDeleted}, {kEsc, kEsc}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WritePurged(c.states);
    const std::string user_file = File("USER.BBS");
    // Three Downs reach user 3. The Down after entering moves within the purged users and must not
    // affect the user returned to.
    Keys keys = {kDown, kDown, kDown, kCtrlR, "y", kDown};
    keys.insert(keys.end(), c.leave.begin(), c.leave.end());
    Tev& tev = Press(keys);
    EXPECT_FALSE(tev.rec.RestoreMode);
    EXPECT_FALSE(tev.CommandsDimmed);
    EXPECT_EQ(tev.rec.CurrentRecord, 3);
    // The stride was 460 during the mode. Leaving has to bring back 480, or records after the
    // first would be read from wrong offsets.
    EXPECT_EQ(tev.rec.Stride, kStride);
    EXPECT_EQ(ShownRecord(), 4);
    EXPECT_FALSE(BannerShown());
    EXPECT_EQ(File("USER.BBS"), user_file);
    // In the two cases with a tag the expected images hold the tagged state, so this also proves
    // that the tag survives for the next visit.
    EXPECT_EQ(File("USER.PRG"), testing::PurgedImages(purged));
  }
}

TEST_F(PurgedUsersTest, MovingTwoOfFiveAppendsThemWithSlotsOfTheirOwnAndKeepsTheOthers) {
  WritePurged({kStateDeleted, kStateDeleted, kStateDeleted, kStateDeleted, kStateDeleted});
  const std::string user_file = File("USER.BBS");
  ASSERT_TRUE(fs::exists(root + "/USER.IDX"));
  // Inside the mode, one Down and Space tag purged user 1, two more Downs and Space tag user 3.
  // Esc asks and "y" moves them.
  Tev& tev = Press({kDown, kDown, kCtrlR, "y", kDown, " ", kDown, kDown, " ", kEsc, "y"});

  const std::string after = File("USER.BBS");
  ASSERT_EQ(after.size(), user_file.size() + 2 * kStride);
  EXPECT_EQ(after.substr(0, user_file.size()), user_file);
  // Slot 5 was free; then, without a gap, the count (12).
  const std::uint16_t slots[] = {5, 12};
  const int moved[] = {1, 3};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    std::string expected = Image(moved[i]);
    // A moved record is the purged image with three changes: the state becomes normal, the slot at
    // byte 108 (501 for purged user 1) becomes a free one, and 20 zero bytes fill the image up to
    // the stride.
    testing::PutWord(expected, 164, kStateNormal);
    testing::PutWord(expected, 108, slots[i]);
    expected += std::string(kStride - kImage, '\0');
    EXPECT_EQ(after.substr(user_file.size() + i * kStride, kStride), expected);
  }
  // The users left behind close up in their old order, without gaps.
  EXPECT_EQ(File("USER.PRG"), Image(0) + Image(2) + Image(4));
  EXPECT_FALSE(fs::exists(root + "/USER.P$$"));
  EXPECT_FALSE(fs::exists(root + "/USER.IDX")) << "the name index knows nothing of them";

  EXPECT_FALSE(tev.rec.RestoreMode);
  EXPECT_EQ(tev.TagCount, 0);
  // 12 users and 2 moved make 14, so the last index is 13.
  EXPECT_EQ(tev.rec.LastRecord, 13);
  EXPECT_EQ(tev.rec.CurrentRecord, 2);
}

TEST_F(PurgedUsersTest, MovingEveryUserDeletesThePurgedUsersFile) {
  WritePurged({kStateTagged, kStateDeleted});
  const std::string user_file = File("USER.BBS");
  // One user is tagged in the file beforehand and the other by Space, so none remains to be kept.
  // Enter accepts the question as "y" does.
  Tev& tev = Press({kCtrlR, "y", kDown, " ", kEsc, "\r"});
  EXPECT_FALSE(fs::exists(Purged()));
  EXPECT_FALSE(fs::exists(root + "/USER.P$$"));
  EXPECT_EQ(File("USER.BBS").size(), user_file.size() + 2 * kStride);
  EXPECT_EQ(tev.rec.LastRecord, 13);

  // With the file gone, the mode is not entered again.
  Press({kCtrlR, "y"});
  EXPECT_FALSE(h->tev.rec.RestoreMode);
  EXPECT_NE(h->Text(19, 4, 52).find("USER.PRG file not found!"), std::string::npos);
}

TEST_F(PurgedUsersTest, TheFileMenuItemEntersTheMode) {
  WritePurged({kStateDeleted});
  Tev& tev = Press({kEsc, "f", "r", "y"});
  EXPECT_TRUE(tev.rec.RestoreMode);
  EXPECT_TRUE(BannerShown());
  EXPECT_EQ(ShownName(), "Purged 0");
}

// A box that closes in restore mode puts the banner back, not a description.
TEST_F(PurgedUsersTest, AMessageBoxPutsTheBannerBack) {
  // User 0 has the same record number as the purged user on display, so a redraw that went by the
  // number alone would show this text.
  tree.descriptions[0] = "A description of the first user";
  WritePurged({kStateDeleted});
  Tev& tev = Press({kCtrlR, "y"});
  // Queued before the box opens, since the script of Press is used up by then.
  h->keys.Type("x");
  MessageBox(tev, "A message", Alert::kSilent, Timed{0});
  EXPECT_TRUE(BannerShown()) << h->Dump();
}

// The users come back on the same record grid when a BBS node left half a
// record at the end of the user file.
TEST_F(PurgedUsersTest, MovedUsersGoOnTheRecordGridOverAPartialRecord) {
  WritePurged({kStateTagged});
  std::string user_file = File("USER.BBS");
  testing::WriteBytes(UserFile(), user_file + std::string(100, 'x'));
  Press({kCtrlR, "y", kEsc, "y"});
  const std::string after = File("USER.BBS");
  // The 100 stray bytes are overwritten, not kept: 12 users end at 5760, the new record starts
  // there, and the file ends at 6240 and not at 6340.
  ASSERT_EQ(after.size(), user_file.size() + kStride);
  EXPECT_EQ(testing::CString(after, user_file.size()), "Purged 0");
}

}  // namespace
}  // namespace tev
