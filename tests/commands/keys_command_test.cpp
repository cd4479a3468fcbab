// The row of keys from the record screen: the cursor with its pointer and
// the key's description, toggling, and what the command puts back on leaving.
#include <gtest/gtest.h>

#include "state/palette.h"
#include "support/command_test_fixture.h"
#include "support/key_names.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

using namespace testing::key_names;
using testing::Keys;
using testing::Settings;

const std::string kPointer = "\xC1";
const std::string kLine = "\xC4";

// Copies the first list and appends to the copy, which leaves the case tables intact for the next
// leaving key.
Keys Concat(Keys keys, const Keys& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// Text and colours of a row, to compare what a command leaves behind.
std::string RowCells(const testing::Harness& h, int row) {
  // The characters come first, then one colour byte per column. The character of column c is thus
  // at index c-1, which the last test relies on when it patches a single key.
  std::string cells = h.Text(row, 1, kScreenColumns);
  for (int column = 1; column <= kScreenColumns; ++column) {
    // Packs both colours into one byte, background in the upper four bits: white 15 on blue 1
    // becomes 31.
    cells += static_cast<char>(h.Foreground(row, column) + 16 * h.Background(row, column));
  }
  return cells;
}

class KeysCommand : public testing::CommandTest {};

TEST_F(KeysCommand, ToggledKeysLandInTheKeysField) {
  struct Case {
    std::string name;
    std::uint32_t keys;
    Keys script;  // after "K"
    std::uint32_t expected;
    std::map<std::ptrdiff_t, int> changed;
  } cases[] = {
      {"Enter on key 1", 0, {kEnter}, 0x00000001, {{196, 0x01}}},
      {"Space on a set key 1", 0x00000101, {" "}, 0x00000100, {{196, 0x00}}},
      {"Left on key 1 wraps to X", 0, {kLeft, kEnter}, 0x80000000, {{199, 0x80}}},
      {"Right on X wraps to 1", 0, {kLeft, kRight, " "}, 0x00000001, {{196, 0x01}}},
      {"typing c moves to C and toggles it", 0, {"c"}, 0x00000400, {{197, 0x04}}},
      {"typed keys of either case and digits",
       0x00000400,
       {"C8x"},
       0x80000080,
       {{196, 0x80}, {197, 0x00}, {199, 0x80}}},
      {"moving on from a typed key", 0, {"c", kRight, kEnter}, 0x00000C00, {{197, 0x0C}}},
      {"keys that are no key are ignored",
       0,
       {"yZ90", kUp, kDown, "\t", kEnter},
       0x00000001,
       {{196, 0x01}}},
  };
  for (const Case& c : cases) {
    for (const std::string& leave : {kEsc, kCtrlEnter}) {
      UserRecord user = builder::SampleUser(1);
      user.setKeys(c.keys);
      WriteTree(user);
      Run(Concat(Concat({"k"}, c.script), {leave, kWriteBack}));
      EXPECT_EQ(h->Text(11, 47, 32), KeysText(c.expected)) << c.name;
      EXPECT_EQ(h->tev.rec.record.keys(), c.expected) << c.name;
      EXPECT_EQ(ChangedBytes(), c.changed) << c.name;
    }
  }
}

TEST_F(KeysCommand, KeysBackAsTheyWereDoNotMarkTheRecord) {
  const Keys cases[] = {
      {}, {kEnter, kEnter}, {"c", "C"}, {"1", kRight, kLeft, " "}, {"y9", kUp, kDown},
  };
  for (const Keys& script : cases) {
    UserRecord user = builder::SampleUser(1);
    user.setKeys(0x00F30101);
    WriteTree(user);
    Run(Concat(Concat({"K"}, script), {kEsc}));
    EXPECT_FALSE(h->tev.rec.ModifiedFlag) << script.size();
    EXPECT_EQ(h->tev.rec.KeysText, KeysText(0x00F30101));
  }
}

TEST_F(KeysCommand, CursorPointsAtTheKeyAndShowsItsDescription) {
  struct Case {
    Keys script;  // after "K"
    int column;
    std::string description;
    bool set;
  } cases[] = {
      {{}, 47, "Voting booth        ", false},
      {{kLeft}, 78, "Exactly twenty chars", false},
      {{"c"}, 57, "Chat with sysop     ", true},
      {{kRight}, 48, std::string(20, ' '), false},
      {{"c", "c", kRight}, 58, std::string(20, ' '), false},
  };
  for (const Case& c : cases) {
    UserRecord user = builder::SampleUser(1);
    Settings settings;
    user.setKeys(0);
    settings.key_labels[1] = "Voting booth";
    settings.key_labels[11] = "Chat with sysop";
    settings.key_labels[32] = "Exactly twenty chars";
    WriteTree(user, settings);
    Run(Concat({"K"}, c.script));
    const std::string where = "column " + std::to_string(c.column);
    EXPECT_EQ(h->Text(10, 49, 10), "Key Desc: ") << where;
    EXPECT_EQ(h->Text(10, 59, 20), c.description) << where;
    std::string pointer_row(32, kLine[0]);
    pointer_row[static_cast<std::size_t>(c.column - 47)] = kPointer[0];
    EXPECT_EQ(h->Text(12, 47, 32), pointer_row) << where;
    const char key = KeyCharacter(c.column - 47);
    EXPECT_EQ(h->Text(11, c.column, 1), std::string(1, key)) << where;
    EXPECT_EQ(h->Foreground(11, c.column), c.set ? 15 : h->tev.palette.DimText) << where;
    std::string keys_text = KeysText(0);
    keys_text[static_cast<std::size_t>(c.column - 47)] = key;
    EXPECT_EQ(h->Text(11, 47, 32), keys_text) << where;
  }
}

TEST_F(KeysCommand, ColoursFollowTheScheme) {
  struct Colours {
    int foreground, background;
  };
  struct Case {
    Scheme scheme;
    Colours heading, description, key_set, key_clear, pointer;
  } cases[] = {
      {kMono, {7, 0}, {15, 0}, {15, 7}, {0, 7}, {7, 0}},
      {kColor1, {15, 2}, {0, 2}, {15, 4}, {7, 4}, {14, 1}},
      {kColor2, {15, 2}, {0, 2}, {15, 4}, {7, 4}, {14, 1}},
  };
  for (const Case& c : cases) {
    UserRecord user = builder::SampleUser(1);
    Settings settings;
    settings.scheme = c.scheme;
    user.setKeys(0x00000001);
    // The cursor on the clear key 2, the set key 1 beside it.
    WriteTree(user, settings);
    Run({"K", kRight});
    const auto expect = [&](int row, int column, Colours colours) {
      EXPECT_EQ(h->Foreground(row, column), colours.foreground)
          << "scheme " << c.scheme << " row " << row << " column " << column;
      EXPECT_EQ(h->Background(row, column), colours.background)
          << "scheme " << c.scheme << " row " << row << " column " << column;
    };
    expect(10, 49, c.heading);
    expect(10, 58, c.heading);
    expect(10, 59, c.description);
    expect(10, 78, c.description);
    expect(11, 47, c.key_set);
    expect(11, 48, c.key_clear);
    expect(11, 49, c.key_set);
    expect(12, 48, c.pointer);
  }
}

TEST_F(KeysCommand, LeavingPutsBackTheExpiryKeysAndFrameLine) {
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    UserRecord user = builder::SampleUser(1);
    // Demoted to a level without a class: a summary shorter than the
    // description line it replaces.
    user.setExpiryFlags(0x05);
    user.setExpiryDate(builder::MakeStamp(1999, 12, 31));
    user.setExpiryDemoteLevel(15);
    user.setKeys(0);
    Settings settings;
    settings.scheme = scheme;
    settings.key_labels[32] = "Exactly twenty chars";
    WriteTree(user, settings);
    testing::Harness& untouched = Run({});
    WriteTree(user, settings);
    testing::Harness& after_moving = Run({"K", kLeft, kEsc});
    WriteTree(user, settings);
    testing::Harness& after_toggling = Run({"K", "x", kEsc});

    for (int row : {10, 11, 12}) {
      EXPECT_EQ(RowCells(after_moving, row), RowCells(untouched, row))
          << "scheme " << scheme << " row " << row;
    }
    for (int row : {10, 12}) {
      EXPECT_EQ(RowCells(after_toggling, row), RowCells(untouched, row))
          << "scheme " << scheme << " row " << row;
    }
    std::string keys_row = RowCells(untouched, 11);
    keys_row[78 - 1] = 'X';
    EXPECT_EQ(RowCells(after_toggling, 11), keys_row) << "scheme " << scheme;
    EXPECT_TRUE(after_toggling.tev.rec.ModifiedFlag);
    EXPECT_EQ(after_toggling.tev.rec.record.keys(), 0x80000000u);
  }
}

}  // namespace
}  // namespace tev
