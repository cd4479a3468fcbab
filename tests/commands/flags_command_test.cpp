// The flag block from the record screen: the cursor, toggling with the
// inverted labels and the hot-keys rule, and the bytes that land in the file.
#include <gtest/gtest.h>

#include "state/palette.h"
#include "support/command_test_fixture.h"
#include "support/key_names.h"

namespace tev {
namespace {

using namespace testing::key_names;
using testing::Keys;
using testing::Settings;

// The first list is taken by value, so the appending works on a copy and the case tables stay as
// they are.
Keys Concat(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

class FlagsCommand : public testing::CommandTest {};

// The block opens with the cursor on BadLg at row 18. Some labels are the reverse of their bit:
// setting 0x02 makes ChatA show N, and clearing 0x10 makes Listd show Y. HotKy can be switched off
// for an ordinary user, but with 0x80 set it goes on and stays on when toggled again.
TEST_F(FlagsCommand, ToggledFlagsLandInTheirBytes) {
  struct Case {
    std::string name;
    std::uint8_t flags1;
    std::uint16_t flags2;
    Keys keys;  // after "F"
    int row, column;
    char shown;
    // Byte offsets and new values: 135 holds flags1 and 138 the low byte of flags2. With flags2 at
    // 0x0120, switching BadLg on gives 0x20 + 0x01 = 0x21 there, and nothing else may move, the
    // high byte included.
    std::map<std::ptrdiff_t, int> changed;
  } cases[] = {
      {"ChatA of a user available for chat", 0x00, 0, {kDown, kEnter}, 19, 68, 'N', {{135, 0x02}}},
      {"Listd of an unlisted user", 0x10, 0, {"q", kRight, kEnter}, 18, 78, 'Y', {{135, 0x00}}},
      {"BadLg keeps the hidden bits of both bytes",
       0x00,
       0x0120,
       {" "},
       18,
       68,
       'Y',
       {{138, 0x21}}},
      {"BadLg beside CLScr and the BBS's own bits 8-15",
       0x00,
       0x0480,
       {kEnter},
       18,
       68,
       'Y',
       {{138, 0x81}}},
      {"MaxEd", 0x00, 0, {kRight, kDown, kEnter}, 19, 78, 'N', {{138, 0x08}}},
      {"UsdMx by wrapping up", 0x00, 0, {kRight, kUp, kEnter}, 23, 78, 'Y', {{138, 0x40}}},
      {"HotKy off", 0x01, 0, {kDown, kDown, kDown, kDown, kEnter}, 22, 68, 'N', {{135, 0x00}}},
      {"HotKy of a RIP user is switched on",
       0x80,
       0,
       {kUp, kUp, kEnter},
       22,
       68,
       'Y',
       {{135, 0x81}}},
      {"HotKy of a RIP user stays on",
       0x80,
       0,
       {kUp, kUp, kEnter, kEnter, " "},
       22,
       68,
       'Y',
       {{135, 0x81}}},
      {"CLScr and Nerd",
       0x00,
       0,
       {kDown, kDown, kEnter, kLeft, kDown, kEnter},
       21,
       78,
       'Y',
       {{135, 0x08}, {138, 0x80}}},
  };
  for (const Case& c : cases) {
    // Esc leaves the flag block without undoing the toggles, so both ways out must give the same
    // file.
    for (const std::string& leave : {kEsc, kCtrlEnter}) {
      UserRecord user = builder::SampleUser(1);
      user.setFlags1(c.flags1);
      user.setFlags2(c.flags2);
      WriteTree(user);
      Run(Concat(Concat({"f"}, c.keys), {leave, kWriteBack}));
      EXPECT_EQ(h->Text(c.row, c.column, 1), std::string(1, c.shown)) << c.name;
      EXPECT_EQ(ChangedBytes(), c.changed) << c.name;
      EXPECT_FALSE(h->tev.rec.ModifiedFlag) << c.name;
    }
  }
}

TEST_F(FlagsCommand, FlagsBackAsTheyWereLeaveTheRecordUnchanged) {
  // The long script toggles ChatA, then Listd, then goes back and toggles both again, so the flags
  // pass through other values before they return to the start.
  const Keys cases[] = {
      {},
      {kEnter, kEnter},
      {kDown, kEnter, kRight, kUp, kEnter, kDown, kLeft, " ", kRight, kUp, " "},
      {kUp, kUp, kEnter},  // HotKy already on for a RIP user
  };
  for (const Keys& keys : cases) {
    // A needless write would show: it would clear the high byte of flags2.
    for (bool write_back : {false, true}) {
      UserRecord user = builder::SampleUser(1);
      user.setFlags1(0x81);
      user.setFlags2(0x0102);
      Keys script = Concat(Concat({"F"}, keys), {kEsc});
      if (write_back) script.push_back(kWriteBack);
      WriteTree(user);
      Run(script);
      EXPECT_FALSE(h->tev.rec.ModifiedFlag) << keys.size();
      // The text holds the bits themselves, not what the labels show: 0x81 has a Y at each end,
      // and ChatA, N here, reads Y on the screen.
      EXPECT_EQ(h->tev.rec.Flags1Text, "YNNNNNNY");
      EXPECT_TRUE(ChangedBytes().empty()) << keys.size();
    }
  }
}

// Up and Down wrap within a block of six rows, while Left and Right both change to the other block
// and keep the row. Down, Left, Down, Right goes from row 18 to 19, across, to 20 and back across.
TEST_F(FlagsCommand, CursorWrapsWithinABlockAndSwitchesBetweenThem) {
  struct Case {
    Keys keys;
    int row, value_column;
  } cases[] = {
      {{}, 18, 68},
      {{kUp}, 23, 68},
      {{kUp, kDown}, 18, 68},
      {{kDown, kDown, kDown, kDown, kDown}, 23, 68},
      {{kDown, kDown, kDown, kDown, kDown, kDown}, 18, 68},
      {{kRight}, 18, 78},
      {{kRight, kRight}, 18, 68},
      {{kLeft, kUp}, 23, 78},
      {{kDown, kLeft, kDown, kRight}, 20, 68},
  };
  for (const Case& c : cases) {
    WriteTree();
    Run(Concat({"F"}, c.keys));
    const int back_input = h->tev.palette.BackInput;
    // Looks at all twelve cells, because a cell left lit after the cursor has moved on would not
    // show at the cursor itself.
    for (int row = 18; row <= 23; ++row) {
      for (int column : {68, 78}) {
        const bool cursor = row == c.row && column == c.value_column;
        EXPECT_EQ(h->Background(row, column) == back_input, cursor)
            << c.keys.size() << " keys, row " << row << " column " << column;
        // The label starts seven columns left of its value and is lit along with it.
        EXPECT_EQ(h->Background(row, column - 7) == back_input, cursor);
      }
    }
  }
}

TEST_F(FlagsCommand, CellColoursFollowTheScheme) {
  struct Colours {
    int foreground, background;
  };
  struct Case {
    Scheme scheme;
    Colours plain_label, plain_value, cursor_label, cursor_value;
  } cases[] = {
      {kMono, {7, 0}, {15, 0}, {0, 7}, {0, 7}},
      {kColor1, {11, 1}, {15, 1}, {11, 4}, {15, 4}},
      {kColor2, {11, 1}, {14, 0}, {11, 4}, {15, 4}},
  };
  for (const Case& c : cases) {
    UserRecord user = builder::SampleUser(1);
    // With both flag words at 0 BadLg shows N and Listd, being reversed, shows Y, as the last
    // check expects.
    user.setFlags1(0);
    user.setFlags2(0);
    Settings settings;
    settings.scheme = c.scheme;
    // The left cell is drawn plain again by the command, the right one is
    // under the cursor.
    WriteTree(user, settings);
    Run({"F", kRight});
    const auto expect = [&](int row, int column, Colours colours) {
      EXPECT_EQ(h->Foreground(row, column), colours.foreground)
          << "scheme " << c.scheme << " column " << column;
      EXPECT_EQ(h->Background(row, column), colours.background)
          << "scheme " << c.scheme << " column " << column;
    };
    expect(18, 61, c.plain_label);
    expect(18, 68, c.plain_value);
    expect(18, 71, c.cursor_label);
    expect(18, 78, c.cursor_value);
    EXPECT_EQ(h->Text(18, 60, 20), " BadLg: N  Listd: Y ");
  }
}

}  // namespace
}  // namespace tev
