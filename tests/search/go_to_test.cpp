// Go to a record number through the whole program.
#include "search/search.h"
#include "search_fixture.h"

namespace tev {
namespace {

class GoToTest : public testing::ProgramTest {};

TEST_F(GoToTest, JumpsOnlyToAnotherExistingRecord) {
  struct Case {
    std::string name;
    std::string typed;
    int expected;  // zero-based record afterwards, starting from record 5 (/g5)
  } cases[] = {
      {"1 goes to the first", "1", 0},
      {"the last", "12", 11},
      {"another record", "9", 8},
      {"its own number", "5", 4},
      {"one beyond the last", "13", 4},
      {"far too large", "999999", 4},
      {"0", "0", 4},
      {"a minus sign is not typed", "-", 4},
      {"an erased field", "", 4},
  };
  // Every case starts afresh on zero-based record 4, so an entry that is refused must leave 4
  // behind.
  for (const Case& c : cases) {
    Run(
        [&](ScriptedKeyboard& k) {
          k.Type("g");
          // Ctrl+End empties the box, so the case without text really enters an empty field.
          k.Press(ExtendedKey(scan::kCtrlEnd));
          k.Type(c.typed + "\r");
        },
        "/g5");
    EXPECT_EQ(h->tev.rec.CurrentRecord, c.expected) << c.name;
    // stoi skips the blanks in front of the right-aligned number; the screen counts from one, the
    // record from zero.
    EXPECT_EQ(std::stoi(h->Text(2, 63, 5)), c.expected + 1) << c.name;
  }
}

TEST_F(GoToTest, PromptsAndEditsInTheBox) {
  Run([](ScriptedKeyboard& k) { k.Type("G7"); });
  EXPECT_EQ(h->Text(14, 31, 15), " Go to Record#:");
  // The box is six columns wide: the typed digit, then five shaded free positions.
  EXPECT_EQ(h->Text(14, 47, 6), "7\xB0\xB0\xB0\xB0\xB0");
  EXPECT_EQ(h->Foreground(14, 47), h->tev.palette[15]);
  EXPECT_EQ(h->Background(14, 47), h->tev.palette[4]);
}

TEST_F(GoToTest, ClosingRedrawsTheRecordScreen) {
  // The reference screens come from starting directly on each record, so anything the closed box
  // leaves behind makes the comparison fail.
  const std::string record8 = StartScreen("/g8");
  const std::string record3 = StartScreen("/g3");

  Run([](ScriptedKeyboard& k) { k.Type("g8\r"); }, "/g3");
  EXPECT_EQ(ScreenGrids(), record8);
  Run([](ScriptedKeyboard& k) { k.Type("g3\r"); }, "/g3");
  EXPECT_EQ(ScreenGrids(), record3);
  Run([](ScriptedKeyboard& k) { k.Type("g\x1B"); }, "/g3");
  EXPECT_EQ(ScreenGrids(), record3);
}

TEST_F(GoToTest, AChangedRecordIsWrittenBackFirst) {
  Run([](ScriptedKeyboard&) {});
  const std::string before = testing::FileBytes(UserFile());
  for (const std::string typed : {"1", "3"}) {  // another record, its own number
    // The first case saves 77 into the file. Without putting the old bytes back, the second would
    // pass even if nothing were written.
    testing::WriteBytes(UserFile(), before);
    Run(
        [&](ScriptedKeyboard& k) {
          k.Type("n");
          k.Press(ExtendedKey(scan::kCtrlEnd));
          k.Type("77\rg" + typed + "\r");
        },
        "/g3");
    std::string expected = before;
    // /g3 is physical record 2, so the changed byte lies at 920 plus the field's offset; every
    // other byte must stay the same.
    expected[2 * 460 + kDosLayout[UserField::nulls].offset] = 77;
    EXPECT_EQ(testing::FileBytes(UserFile()), expected) << typed;
    EXPECT_FALSE(h->tev.rec.ModifiedFlag) << typed;
  }
}

}  // namespace
}  // namespace tev
