// The Alt keys of the key loop that flip one key of the record directly,
// and the restore mode that offers none of the flag and key commands.
#include <gtest/gtest.h>

#include <set>

#include "commands/flag_commands.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "startup/key_table.h"
#include "support/command_test_fixture.h"
#include "support/golden_screen.h"
#include "support/key_names.h"
#include "support/sample_state.h"
#include "support/screen_script.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

using namespace testing::key_names;

// Drives the Alt keys that flip one of a record's 32 keys and checks that the screen, the
// ModifiedFlag and the user file agree afterwards. The tests on the file write a tree, run key
// strokes against it and then ask which bytes changed, so the tree has to be written before the
// run. The restore mode test needs no file: it hands keys straight to HandleKey on a prepared
// record screen and compares that screen with a copy taken beforehand.
class AltKeys : public testing::CommandTest {};

// Trying all 256 scan codes also catches a code that is wrongly accepted, not just one that is
// missing.
TEST_F(AltKeys, AreAltWithALetterOfAKeyOrADigitUpToEight) {
  std::set<int> alt_keys;
  for (int scan_code = 0; scan_code < 256; ++scan_code) {
    if (IsAltKey(scan_code)) alt_keys.insert(scan_code);
  }
  std::set<int> expected;
  // Both ends of a range count: 5 + 4 + 9 + 6 letters and 8 digits make 32 codes, one for each bit
  // of the keys. Codes 21 and 44, Alt+Y and Alt+Z, are left out because the key letters end at X.
  for (auto [first, last] : {std::pair{16, 20}, {22, 25}, {30, 38}, {45, 50}, {120, 127}}) {
    for (int s = first; s <= last; ++s) expected.insert(s);
  }
  EXPECT_EQ(alt_keys, expected);
}

// Digits 1 to 8 are bits 0 to 7 and letters A to X are bits 8 to 31, so S, the 19th letter, is bit
// 8 + 18 = 26.
TEST_F(AltKeys, EachFlipsItsKeyOnScreenAndInTheFile) {
  struct Case {
    std::string name;
    int scan_code;
    int bit;
  } cases[] = {
      {"Alt+A", 30, 8},  {"Alt+S", 31, 26}, {"Alt+L", 38, 19}, {"Alt+Q", 16, 24},
      {"Alt+T", 20, 27}, {"Alt+U", 22, 28}, {"Alt+P", 25, 23}, {"Alt+X", 45, 31},
      {"Alt+M", 50, 20}, {"Alt+1", 120, 0}, {"Alt+8", 127, 7},
  };
  for (const Case& c : cases) {
    // Starting from no keys and from all keys shows the flip in both directions, and that the
    // other 31 bits stay put.
    for (const std::uint32_t keys : {0x00000000u, 0xFFFFFFFFu}) {
      UserRecord user = builder::SampleUser(1);
      user.setKeys(keys);
      WriteTree(user);
      Run({ExtendedKey(c.scan_code), kWriteBack});
      const std::uint32_t expected = keys ^ (1u << c.bit);
      EXPECT_EQ(h->Text(11, 47, 32), KeysText(expected)) << c.name;
      EXPECT_EQ(h->Foreground(11, 47 + c.bit), 14) << c.name;
      EXPECT_EQ(h->Background(11, 47 + c.bit), 0) << c.name;
      // Eight keys share a byte, lowest first from byte 196. Alt+S, bit 26, falls in byte 196 + 3
      // = 199, which becomes 0x04 from no keys and 0xFB from all.
      const std::ptrdiff_t byte = 196 + c.bit / 8;
      EXPECT_EQ(ChangedBytes(),
                (std::map<std::ptrdiff_t, int>{
                    {byte, static_cast<int>((expected >> (8 * (byte - 196))) & 0xFF)}}))
          << c.name;
    }
  }
}

// The mark records that a key was pressed, not that the value differs: two flips give 0x00000001
// again, yet ModifiedFlag stays set until the write-back clears it.
TEST_F(AltKeys, AKeyFlippedBackStillMarksTheRecord) {
  UserRecord user = builder::SampleUser(1);
  user.setKeys(0x00000001);
  WriteTree(user);
  Run({kAltA, kAltA});
  EXPECT_TRUE(h->tev.rec.ModifiedFlag);
  EXPECT_EQ(h->tev.rec.record.keys(), 0x00000001u);
  EXPECT_EQ(h->Text(11, 47, 32), KeysText(0x00000001));

  WriteTree(user);
  testing::Harness& after = Run({kAltA, kAltA, kWriteBack});
  EXPECT_FALSE(after.tev.rec.ModifiedFlag);
  EXPECT_TRUE(ChangedBytes().empty());
}

TEST_F(AltKeys, AltKeysWithoutAKeyDoNothing) {
  WriteTree();
  const testing::Harness& untouched = Run({});
  // Alt+Y, Alt+Z, Alt+9, Alt+0, and the neighbours of the letter rows.
  for (int scan_code : {21, 44, 128, 129, 26, 29, 39, 43, 51, 119}) {
    // A new tree for each code keeps a change made by one from showing up under the next.
    WriteTree();
    Run({ExtendedKey(scan_code)});
    EXPECT_FALSE(h->tev.rec.ModifiedFlag) << scan_code;
    EXPECT_EQ(testing::TextGrid(h->screen()), testing::TextGrid(untouched.console.screen()));
    EXPECT_EQ(testing::AttributeGrid(h->screen()),
              testing::AttributeGrid(untouched.console.screen()));
    EXPECT_TRUE(ChangedBytes().empty()) << scan_code;
  }
}

TEST_F(AltKeys, RestoreModeOffersNoFlagKeyOrAltKeyCommand) {
  testing::OnRecordScreen s(kColor2, [](Tev& tev) { tev.rec.RestoreMode = true; });
  const std::string text = testing::TextGrid(s.h.screen());
  const std::string attributes = testing::AttributeGrid(s.h.screen());
  // A copy, not a reference, so that it still holds the old record and texts after the keys are
  // handled.
  const RecordBuffer record_before = s.h.tev.rec;
  // What a flag or key command that opened would read and leave with.
  s.h.keys.Type("\x1B");

  // Both cases of the two command letters, then Alt+A, Alt+X, Alt+1 and Alt+8, the first and last
  // of the letters and digits.
  for (const std::string& key :
       {std::string("F"), std::string("f"), std::string("K"), std::string("k"), ExtendedKey(30),
        ExtendedKey(45), ExtendedKey(120), ExtendedKey(127)}) {
    HandleKey(s.h.tev, MainKeys(), key);
  }
  // The waiting Esc is still unread, so no command opened and closed again unnoticed.
  EXPECT_FALSE(s.h.keys.Empty());
  EXPECT_FALSE(s.h.tev.rec.ModifiedFlag);
  EXPECT_EQ(s.h.tev.rec.record, record_before.record);
  EXPECT_EQ(s.h.tev.rec.KeysText, record_before.KeysText);
  EXPECT_EQ(s.h.tev.rec.Flags1Text, record_before.Flags1Text);
  EXPECT_EQ(testing::TextGrid(s.h.screen()), text);
  EXPECT_EQ(testing::AttributeGrid(s.h.screen()), attributes);

  // The same Alt key outside restore mode does flip its key.
  s.h.tev.rec.RestoreMode = false;
  HandleKey(s.h.tev, MainKeys(), ExtendedKey(30));
  EXPECT_TRUE(s.h.tev.rec.ModifiedFlag);
  EXPECT_NE(s.h.tev.rec.KeysText, record_before.KeysText);
}

}  // namespace
}  // namespace tev
