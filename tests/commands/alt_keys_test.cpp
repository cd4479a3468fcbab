// The Alt keys of the key loop that flip one key of the record directly,
// and the restore mode that offers none of the flag and key commands.
#include <gtest/gtest.h>

#include <set>

#include "commands/command_run.h"
#include "commands/flag_commands.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "startup/key_table.h"
#include "support/golden_screen.h"
#include "support/sample_state.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

using testing::CommandRun;

const std::string kWriteBack = ExtendedKey(60);  // no meaning: writes back, stays

// Tries each scan code from 0 to 255, so a code accepted by mistake fails as well as a missing
// one. The ranges hold 5 + 4 + 9 + 6 + 8 = 32 codes, one for each bit of the 32-bit key word.
TEST(AltKeys, AreAltWithALetterOfAKeyOrADigitUpToEight) {
  std::set<int> alt_keys;
  for (int scan_code = 0; scan_code < 256; ++scan_code) {
    if (IsAltKey(scan_code)) alt_keys.insert(scan_code);
  }
  std::set<int> expected;
  for (auto [first, last] : {std::pair{16, 20}, {22, 25}, {30, 38}, {45, 50}, {120, 127}}) {
    for (int s = first; s <= last; ++s) expected.insert(s);
  }
  EXPECT_EQ(alt_keys, expected);
}

// Bits 0 to 7 belong to the digits 1 to 8 and bits 8 to 31 to the letters A to X, so S is 8 + 18 =
// 26.
TEST(AltKeys, EachFlipsItsKeyOnScreenAndInTheFile) {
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
    // Starting from all clear and all set shows that the command flips the key in both directions
    // and leaves the other 31 alone.
    for (const std::uint32_t keys : {0x00000000u, 0xFFFFFFFFu}) {
      CommandRun run;
      run.user().setKeys(keys);
      testing::Harness& h = run.Run({ExtendedKey(c.scan_code), kWriteBack});
      const std::uint32_t expected = keys ^ (1u << c.bit);
      EXPECT_EQ(h.Text(11, 47, 32), KeysText(expected)) << c.name;
      // Key n is drawn in column 47 + n, and the flipped one must stand out in colour 14 on 0.
      EXPECT_EQ(h.Foreground(11, 47 + c.bit), 14) << c.name;
      EXPECT_EQ(h.Background(11, 47 + c.bit), 0) << c.name;
      // The keys are stored from byte 196 with the low byte first. For Alt+S, bit 26 is in byte
      // 196 + 3 = 199, which becomes 0x04 from all clear and 0xFB from all set. No other byte of
      // the file may change.
      const std::ptrdiff_t byte = 196 + c.bit / 8;
      EXPECT_EQ(run.ChangedBytes(),
                (std::map<std::ptrdiff_t, int>{
                    {byte, static_cast<int>((expected >> (8 * (byte - 196))) & 0xFF)}}))
          << c.name;
    }
  }
}

// The flag records that a key was pressed, not that the value differs. Without a write-back it
// stays set after two flips; the second run writes back, which clears it and leaves the file's
// bytes as they were.
TEST(AltKeys, AKeyFlippedBackStillMarksTheRecord) {
  CommandRun run;
  run.user().setKeys(0x00000001);
  const std::string alt_a = ExtendedKey(30);
  testing::Harness& h = run.Run({alt_a, alt_a});
  EXPECT_TRUE(h.tev.rec.ModifiedFlag);
  EXPECT_EQ(h.tev.rec.record.keys(), 0x00000001u);
  EXPECT_EQ(h.Text(11, 47, 32), KeysText(0x00000001));

  CommandRun written;
  written.user().setKeys(0x00000001);
  testing::Harness& after = written.Run({alt_a, alt_a, kWriteBack});
  EXPECT_FALSE(after.tev.rec.ModifiedFlag);
  EXPECT_TRUE(written.ChangedBytes().empty());
}

TEST(AltKeys, AltKeysWithoutAKeyDoNothing) {
  // A run without keys gives the screen that each of the codes below must leave unchanged.
  CommandRun untouched;
  const testing::Harness& before = untouched.Run({});
  // Alt+Y, Alt+Z, Alt+9, Alt+0, and the neighbours of the letter rows.
  for (int scan_code : {21, 44, 128, 129, 26, 29, 39, 43, 51, 119}) {
    CommandRun run;
    testing::Harness& h = run.Run({ExtendedKey(scan_code)});
    EXPECT_FALSE(h.tev.rec.ModifiedFlag) << scan_code;
    EXPECT_EQ(testing::TextGrid(h.screen()), testing::TextGrid(before.console.screen()));
    EXPECT_EQ(testing::AttributeGrid(h.screen()), testing::AttributeGrid(before.console.screen()));
    EXPECT_TRUE(run.ChangedBytes().empty()) << scan_code;
  }
}

TEST(AltKeys, RestoreModeOffersNoFlagKeyOrAltKeyCommand) {
  testing::Harness h;
  testing::FillSampleState(h.tev, kColor2);
  h.tev.rec.RestoreMode = true;
  DrawFrame(h.tev, FrameRegion::kAll);
  DrawRecord(h.tev, ValueRegion::kAll);
  const std::string text = testing::TextGrid(h.screen());
  const std::string attributes = testing::AttributeGrid(h.screen());
  const RecordBuffer before = h.tev.rec;
  // What a flag or key command that opened would read and leave with.
  h.keys.Type("\x1B");

  for (const std::string& key :
       {std::string("F"), std::string("f"), std::string("K"), std::string("k"), ExtendedKey(30),
        ExtendedKey(45), ExtendedKey(120), ExtendedKey(127)}) {
    // Goes straight to the key table, so no main loop runs that could read the waiting Escape
    // itself.
    HandleKey(h.tev, MainKeys(), key);
  }
  EXPECT_FALSE(h.keys.Empty());
  EXPECT_FALSE(h.tev.rec.ModifiedFlag);
  EXPECT_EQ(h.tev.rec.record, before.record);
  EXPECT_EQ(h.tev.rec.KeysText, before.KeysText);
  EXPECT_EQ(h.tev.rec.Flags1Text, before.Flags1Text);
  EXPECT_EQ(testing::TextGrid(h.screen()), text);
  EXPECT_EQ(testing::AttributeGrid(h.screen()), attributes);

  // The same Alt key outside restore mode does flip its key.
  h.tev.rec.RestoreMode = false;
  // Shows that restore mode was what held the key back: the same state and key code now change the
  // record.
  HandleKey(h.tev, MainKeys(), ExtendedKey(30));
  EXPECT_TRUE(h.tev.rec.ModifiedFlag);
  EXPECT_NE(h.tev.rec.KeysText, before.KeysText);
}

}  // namespace
}  // namespace tev
