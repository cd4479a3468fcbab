// The user list on "I": which users fill the window, how it scrolls and
// pages, and what it leaves behind.
#include "maintenance/list_view.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/keyboard.h"
#include "purged_users.h"
#include "screen/main_loop.h"
#include "startup/key_table.h"
#include "support/key_names.h"
#include "support/program_test.h"
#include "support/screen_script.h"

namespace tev {
namespace {

using namespace testing::key_names;
using testing::Keys;

constexpr int kHighlightBackground = 4;

// Right-aligns the number in five columns, as the screen shows it: 98 becomes three blanks and
// "98". The number must have at most five digits, because the unsigned subtraction would wrap
// round for a sixth.
std::string RecordNumber(int shown) {
  const std::string digits = std::to_string(shown);
  return std::string(5 - digits.size(), ' ') + digits;
}

// Rows 5 to 23 hold the list, 19 users at most. Users are counted from 0 in CurrentRecord and in
// their names, while the record numbers on the screen count from 1.
class ListViewTest : public testing::ProgramTest {
 protected:
  // Replaces the users in the tree and names each after its index, so that a name read from the
  // screen tells which record is on that row.
  void Users(int count) {
    tree.users.clear();
    for (int n = 0; n < count; ++n) {
      tree.users.push_back(builder::SampleUser(n));
      tree.users.back().setUserName("User " + std::to_string(n));
      tree.users.back().setRecordState(kStateNormal);
    }
  }

  // Opens the list on the record and types the keys; unless they end it, the
  // list is still open when they run out.
  Tev& Open(std::int32_t current, const Keys& keys) {
    Tev& tev = StartUpOnly();
    // Set after the start and before the record is drawn, so that the main screen and the list
    // both begin from this user.
    tev.rec.CurrentRecord = current;
    ShowCurrentRecord(tev);
    testing::Script(*h, keys);
    // Hands "i" straight to the key handler; the scripted keys are therefore the first ones the
    // list itself reads.
    testing::RunUntilKeysRunOut([&] { HandleKey(tev, MainKeys(), "i"); });
    return tev;
  }

  // The user listed on the screen row, "" for a row without one.
  std::string Listed(int row) const {
    std::string name = h->Text(row, 3, 28);
    // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, which yields the empty
    // string.
    return name.substr(0, name.find_last_not_of(' ') + 1);
  }
  std::string ListedUser(int n) const { return "User " + std::to_string(n); }
  // Finds the highlight by the background colour of the first name column. It returns 0 if no row
  // has it, which is no list row and so fails every comparison here.
  int HighlightedRow() const {
    for (int row = 5; row <= 23; ++row) {
      if (h->Background(row, 3) == kHighlightBackground) return row;
    }
    return 0;
  }
};

// With 100 users, user 50 opens on row 5 since at least 18 follow; user 97 has only two after it,
// so the window ends with it and starts at 97 - 18 = 79. PgDn goes to the last row first and only
// then fills anew: from 72 it reaches 90, and as just nine follow, the next one shows 81 to 99.
TEST_F(ListViewTest, TheWindowFillsAroundTheCurrentUserAndMovesWithTheKeys) {
  struct Case {
    const char* name;
    int users;
    std::int32_t current;
    Keys keys;
    int top;              // the user on row 5
    int highlighted_row;  // 5-23
    int highlighted;      // its user
  } cases[] = {
      {"5 users", 5, 2, {}, 0, 7, 2},
      {"Down stops on the last of 5", 5, 2, {kDown, kDown, kDown}, 0, 9, 4},
      {"PgDn jumps to the fifth row", 5, 0, {kPgDn}, 0, 9, 4},
      {"near the end the window ends with the user", 100, 97, {}, 79, 23, 97},
      {"Down past the last row scrolls by one", 100, 97, {kDown}, 80, 23, 98},
      {"and again", 100, 97, {kDown, kDown}, 81, 23, 99},
      {"Down on the last user stays", 100, 97, {kDown, kDown, kDown}, 81, 23, 99},
      {"Up inside the window", 100, 50, {kDown, kDown, kUp}, 50, 6, 51},
      {"Up past the first row scrolls back", 100, 50, {kUp, kUp}, 48, 5, 48},
      {"Up on user 0 stays", 100, 0, {kUp}, 0, 5, 0},
      {"Home", 100, 97, {kHome}, 0, 5, 0},
      {"End", 100, 3, {kEnd}, 81, 23, 99},
      {"PgUp goes back 18", 100, 97, {kPgUp}, 79, 5, 79},
      {"PgUp not below 0", 100, 10, {kPgUp}, 0, 5, 0},
      {"PgDn moves to the last row first", 100, 0, {kPgDn}, 0, 23, 18},
      {"PgDn on the last row fills from it", 100, 0, {kPgDn, kPgDn}, 18, 23, 36},
      {"PgDn with fewer than 18 left fills to the end", 100, 72, {kPgDn, kPgDn}, 81, 23, 99},
      // A file of 19 to 35 users leaves too few above a user near its middle
      // for a window that ends with the user: it starts with the first one.
      {"19 users, the second", 19, 1, {}, 0, 6, 1},
      {"19 users, the second-last", 19, 17, {}, 0, 22, 17},
      {"19 users, the last", 19, 18, {}, 0, 23, 18},
      {"35 users, the eighteenth", 35, 17, {}, 0, 22, 17},
      {"35 users, Down past the last row scrolls", 35, 17, {kDown, kDown}, 1, 23, 19},
      {"35 users, the nineteenth ends the window", 35, 18, {}, 0, 23, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    root.clear();
    Users(c.users);
    Open(c.current, c.keys);
    EXPECT_EQ(Listed(5), ListedUser(c.top));
    EXPECT_EQ(HighlightedRow(), c.highlighted_row);
    EXPECT_EQ(Listed(c.highlighted_row), ListedUser(c.highlighted));
    if (!c.keys.empty()) {
      // The number in the top lines must follow the highlight, not the user the list was opened
      // on: after End with 100 users it reads 100.
      EXPECT_EQ(h->Text(2, 63, 5), RecordNumber(c.highlighted + 1));
    }
    // Five users end on row 9, 19 or more on row 23. The user there is the top one plus the row's
    // distance from row 5, so a top of 79 puts user 97 on row 23.
    const int last_row = std::min(c.users, 19) + 4;
    EXPECT_EQ(Listed(last_row), ListedUser(c.top + last_row - 5));
    // A full window has no free row beneath it; a shorter one must blank the row after its last
    // user, or the main screen would show through.
    if (last_row < 23) {
      EXPECT_EQ(h->Text(last_row + 1, 2, 78), std::string(78, ' ')) << "cleared below";
    }
  }
}

TEST_F(ListViewTest, EnterGoesToTheHighlightedUserAndEscBackToTheCurrentOne) {
  Users(30);
  Tev& tev = Open(4, {kDown, kDown, "\r"});
  EXPECT_EQ(tev.rec.CurrentRecord, 6);
  EXPECT_EQ(ShownRecord(), 7);
  EXPECT_EQ(h->Text(4, 3, 6), "User 6");

  root.clear();
  // The keys move the highlight well away from user 4 first, so that finding record 4 afterwards
  // shows that Esc dropped the move.
  Tev& again = Open(4, {kDown, kPgDn, "\x1B"});
  EXPECT_EQ(again.rec.CurrentRecord, 4);
  EXPECT_EQ(ShownRecord(), 5);
  EXPECT_EQ(h->Text(4, 3, 6), "User 4");
}

// Tab and the right arrow step forward, Shift+Tab and the left arrow back, and a digit jumps. Left
// from page 1 gives 4, and four Tabs end on page 1 again.
TEST_F(ListViewTest, TheFourPagesComeRoundInBothDirections) {
  Users(3);
  struct Case {
    Keys keys;
    int page;
  } cases[] = {
      {{}, 1},
      {{"\t"}, 2},
      {{ExtendedKey(scan::kRight), "\t"}, 3},
      {{"\t", "\t", "\t", "\t"}, 1},
      {{kLeft}, 4},
      {{kShiftTab, kShiftTab}, 3},
      {{"3", "2"}, 2},
      {{"4"}, 4},
  };
  // Both arrays are indexed by page number less one; each header is one that tells its page from
  // the others at that column.
  const char* const second_header[] = {"City", "Alias", "Phone", "FTran"};
  const int second_column[] = {32, 31, 20, 20};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    root.clear();
    Tev& tev = Open(0, c.keys);
    const int i = c.page - 1;
    // Five characters are read and cut to the header's length, so the shorter "City" is compared
    // without the character after it.
    EXPECT_EQ(h->Text(4, second_column[i], 5).substr(0, std::strlen(second_header[i])),
              second_header[i]);
    EXPECT_EQ(h->Text(24, 73, 4), "1234");
    for (int page = 1; page <= 4; ++page) {
      // Page 1's digit stands in column 73, hence 72 + page. Just the open page's digit has the
      // bright palette colour.
      EXPECT_EQ(h->Foreground(24, 72 + page), page == c.page ? tev.palette[15] : 0) << page;
    }
  }
}

TEST_F(ListViewTest, TheCellsOfEachPage) {
  struct Case {
    const char* page_key;
    int column;
    std::string shown;
  } cases[] = {
      {"1", 71, "   65535"},  // calls, unsigned
      {"1", 32, "Reykjavik"}, {"2", 31, "Geyser"},
      {"3", 62, "  123456"},  {"4", 36, " -2.50"},  // signed credit
      {"4", 43, " 12.34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    root.clear();
    Users(2);
    // Taken after Users has refilled the vector; a reference from before that would dangle.
    UserRecord& u = tree.users[1];
    u.setCallCount(65535);
    u.setKbUploaded(123456);
    // The field is an unsigned word, so -250 is stored as 65286; the cell must read it as signed
    // hundredths to show -2.50.
    u.setMatrixCredit(static_cast<std::uint16_t>(-250));
    u.setMatrixDebit(1234);
    u.setCity("Reykjavik");
    u.setAlias("Geyser");
    Open(0, {c.page_key});
    // The width comes from the expected text with its leading blanks, so the alignment of the
    // numbers is checked too.
    EXPECT_EQ(h->Text(6, c.column, static_cast<int>(c.shown.size())), c.shown);
  }
}

TEST_F(ListViewTest, DeletedAndPermanentUsersAreMarkedButTaggedOnesAreNot) {
  Users(4);
  tree.users[1].setRecordState(kStateDeleted);
  tree.users[2].setRecordState(kStatePermanent);
  Open(0, {});
  const std::string marker = "\xFE";
  EXPECT_EQ(h->Text(5, 2, 1), " ");
  EXPECT_EQ(h->Text(6, 2, 1), marker);
  EXPECT_EQ(h->Text(7, 2, 1), marker);
  EXPECT_EQ(h->Text(8, 2, 1), " ");

  // In restore mode the list shows the purged-users file.
  root.clear();
  // Resets the states set above. The tree is then written before USER.PRG, which needs the folder
  // to exist.
  Users(4);
  root = tree.Write();
  testing::WriteBytes(root + "/USER.PRG",
                      testing::PurgedImages({testing::PurgedUser(0, 23, kStateTagged),
                                             testing::PurgedUser(1, 23, kStateDeleted)}));
  // The hex escape ends before "y", which is no hex digit, so three separate keys are typed.
  Run([](ScriptedKeyboard& keys) { keys.Type("\x12yi"); });
  EXPECT_EQ(Listed(5), "Purged 0");
  EXPECT_EQ(h->Text(5, 2, 1), " ") << "tagged";
  EXPECT_EQ(h->Text(6, 2, 1), marker);
}

// Five Downs on the main screen make purged user 5 current. It has too few users on either side to
// start or end a window of 19, so the list starts at 0 and user 5 is on row 5 + 5 = 10.
TEST_F(ListViewTest, APurgedUsersFileOfNineteenListsFromItsFirstUser) {
  Users(4);
  root = tree.Write();
  std::vector<UserRecord> purged;
  for (int n = 0; n < 19; ++n) purged.push_back(testing::PurgedUser(n, 23));
  testing::WriteBytes(root + "/USER.PRG", testing::PurgedImages(purged));
  Run([&](ScriptedKeyboard& keys) {
    testing::Script(keys, {"\x12", "y", kDown, kDown, kDown, kDown, kDown, "i"});
  });
  EXPECT_EQ(Listed(5), "Purged 0");
  EXPECT_EQ(Listed(23), "Purged 18");
  EXPECT_EQ(HighlightedRow(), 10);
  EXPECT_EQ(Listed(10), "Purged 5");
}

TEST_F(ListViewTest, LeavingInRestoreModePutsTheBannerBack) {
  Users(4);
  root = tree.Write();
  testing::WriteBytes(root + "/USER.PRG", testing::PurgedImages({testing::PurgedUser(0, 23),
                                                                 testing::PurgedUser(1, 23)}));
  Run([&](ScriptedKeyboard& keys) { testing::Script(keys, {"\x12", "y", "i", kDown, "\r"}); });
  EXPECT_EQ(h->tev.rec.CurrentRecord, 1);
  EXPECT_EQ(h->Text(4, 3, 8), "Purged 1");
  // Row 19 lies inside the list's rows, so the list has covered the banner and leaving must draw
  // it again.
  EXPECT_EQ(h->Text(19, 11, 18), "RESTORE USER MODE!");
  EXPECT_TRUE(h->tev.CommandsDimmed);
}

}  // namespace
}  // namespace tev
