/*
 * Checks the field editors for word, long and byte numbers by feeding them scripted keys and
 * reading back both the result and the screen. A test builds a Harness, sets a colour scheme,
 * queues keys and only then calls the editor, because the editor takes its input from that queue.
 * Where the field must be seen while still open, the keys are left to run out and
 * RunUntilKeysRunOut stops the editor in the middle of its work. Word and long fields report a
 * value and how the edit ended, while a byte field reports a value and whether a number was
 * entered.
 */
#include <gtest/gtest.h>

#include "support/key_names.h"
#include "support/screen_script.h"
#include "toolkit/field_editor.h"

namespace tev::testing {
namespace {

constexpr int kRow = 5, kColumn = 71;

TEST(EditWordField, ShowsStoredDigits) {
  Harness h;
  UseScheme(h, kColor1);
  // No keys are queued, so the first read ends the run and the field stays as first drawn. Five
  // digits in a width of 6 leave one cell, which shows the filler 0xB0.
  RunUntilKeysRunOut([&] { EditWordField(h.tev, 40000, kRow, kColumn, 6); });
  EXPECT_EQ(h.Text(kRow, kColumn, 6), "40000\xB0");
}

// The first character typed replaces the stored digits, so "1" on 40000 gives 1. Ctrl-End then
// clears only what lies right of the cursor, and at the start of the field that is the whole
// number. An emptied field is stored as 0, 70000 is clamped to 65535, and Esc keeps the old 40000
// although "12" was typed.
TEST(EditWordField, StoresTheNumberTypedClampedAndEmptyAsZero) {
  struct Case {
    std::uint16_t stored;
    Keys keys;
    std::uint16_t expected;
  };
  for (const Case& c : {Case{40000, {"70000\r"}, 65535}, Case{40000, {kCtrlEnd, "\r"}, 0},
                        Case{40000, {"1", kCtrlEnd, "\r"}, 1}, Case{7, {"\r"}, 7},
                        Case{40000, {"12\x1B"}, 40000}, Case{0, {"99999\r"}, 65535}}) {
    Harness h;
    UseScheme(h, kColor1);
    Script(h, c.keys);
    const EditedNumber<std::uint16_t> edited = EditWordField(h.tev, c.stored, kRow, kColumn, 5);
    EXPECT_EQ(edited.value, c.expected);
    // The expected exit follows from the last key entry: a closing 0x1B byte means Esc, otherwise
    // the entry ends in Enter.
    EXPECT_EQ(edited.exit, c.keys.back().ends_with('\x1B') ? EditExit::kEsc : EditExit::kEnter);
  }
}

// The field shows digits only, yet plain Enter on -5 gives back -5, so the sign survives an
// untouched field. Typing 12 over it gives +12, since there is no way to see or keep the minus.
TEST(EditLongField, EditsDigitsWithoutSign) {
  struct Case {
    std::int32_t stored;
    Keys keys;
    std::int32_t expected;
  };
  for (const Case& c :
       {Case{-5, {"\r"}, -5}, Case{-5, {"12\r"}, 12}, Case{123456789, {kCtrlEnd, "\r"}, 0},
        Case{30, {"1", kCtrlEnd, "\x1B"}, 30}}) {
    Harness h;
    UseScheme(h, kColor1);
    Script(h, c.keys);
    const EditedNumber<std::int32_t> edited = EditLongField(h.tev, c.stored, kRow, kColumn, 9);
    EXPECT_EQ(edited.value, c.expected);
    EXPECT_EQ(edited.exit, c.keys.back().ends_with('\x1B') ? EditExit::kEsc : EditExit::kEnter);
  }
}

TEST(EditLongField, NegativeShownWithoutMinus) {
  Harness h;
  UseScheme(h, kColor1);
  // The smallest long is written as a subtraction because 2147483648 does not fit an int. Its
  // magnitude does not fit a signed 32-bit number either, so a plain 32-bit negation cannot
  // produce the digits.
  RunUntilKeysRunOut([&] { EditLongField(h.tev, -2147483647 - 1, kRow, kColumn, 10); });
  EXPECT_EQ(h.Text(kRow, kColumn, 10), "2147483648");
}

TEST(EditLongField, NumberBeyondALongKeepsTheLargestLong) {
  Harness h;
  UseScheme(h, kColor1);
  // Eleven digits fill the field of width 11 and exceed 32 bits, so the conversion has to stop at
  // 2147483647 and not wrap.
  h.keys.Type("99999999999\r");
  EXPECT_EQ(EditLongField(h.tev, 0, kRow, kColumn, 11).value, 2147483647);
}

// Ten digits cannot fit a width of 8, so the field opens empty. Enter without typing must still
// return 1234567890, unlike a field the user emptied, which is stored as 0.
TEST(EditLongField, DigitsWiderThanTheFieldStartEmpty) {
  struct Case {
    Keys keys;
    std::int32_t expected;
  };
  for (const Case& c : {Case{{"\r"}, 1234567890}, Case{{"42\r"}, 42}}) {
    Harness h;
    UseScheme(h, kColor1);
    // The bar stands in the first cell after the field and shows whether drawing ran past the
    // width.
    h.screen().PrintAt(kRow, kColumn + 8, "|");
    Script(h, c.keys);
    EXPECT_EQ(EditLongField(h.tev, 1234567890, kRow, kColumn, 8).value, c.expected);
    EXPECT_EQ(h.Text(kRow, kColumn + 8, 1), "|");
  }
}

// A byte field rejects a number that is too large where the word field clamps it: 300 leaves 0x0A,
// reports nothing entered and draws the old value again as "10 ".
TEST(EditByteField, KeepsTheOldValueAbove255) {
  Harness h;
  UseScheme(h, kColor1);
  h.keys.Type("300\r");
  const EditedByte edited = EditByteField(h.tev, 0x0A, kRow, kColumn);
  EXPECT_EQ(edited.value, 0x0A);
  EXPECT_FALSE(edited.entered);
  EXPECT_EQ(h.Text(kRow, kColumn, 3), "10 ");
}

TEST(EditByteField, StoresZeroAndMarksTheRecordChanged) {
  Harness h;
  UseScheme(h, kColor1);
  Script(h, {kCtrlEnd, "0\r"});
  const EditedByte edited = EditByteField(h.tev, 0x50, kRow, kColumn);
  EXPECT_EQ(edited.value, 0);
  EXPECT_TRUE(edited.entered);
  EXPECT_EQ(h.Text(kRow, kColumn, 3), "0  ");
}

// The entered flag means that a valid number was confirmed, not that it differs from the old one.
TEST(EditByteField, AnUnchangedValueStillMarksTheRecord) {
  Harness h;
  UseScheme(h, kColor1);
  h.keys.Type("\r");
  const EditedByte edited = EditByteField(h.tev, 0x50, kRow, kColumn);
  EXPECT_EQ(edited.value, 0x50);
  EXPECT_TRUE(edited.entered);
}

TEST(EditByteField, EditsWhiteOnInputThenRedrawsInTheSchemesValueColours) {
  struct Case {
    Scheme scheme;
    int edit_foreground, edit_background;
    int foreground, background;
  };
  for (const Case& c :
       {Case{kMono, 0, 7, 15, 0}, Case{kColor1, 15, 4, 15, 1}, Case{kColor2, 15, 4, 14, 0}}) {
    Harness h;
    UseScheme(h, c.scheme);
    h.keys.Type("25");
    // The keys end without Enter, so the colours read next are those of the open field.
    RunUntilKeysRunOut([&] { EditByteField(h.tev, 0x07, kRow, kColumn); });
    EXPECT_EQ(h.Foreground(kRow, kColumn), c.edit_foreground) << c.scheme;
    EXPECT_EQ(h.Background(kRow, kColumn), c.edit_background) << c.scheme;

    h.keys.Type("\r");
    EditByteField(h.tev, 0x07, kRow, kColumn);
    // The value 7 takes one cell, so the third cell is padding; its colours show that the redraw
    // covers the full width of three.
    EXPECT_EQ(h.Foreground(kRow, kColumn + 2), c.foreground) << c.scheme;
    EXPECT_EQ(h.Background(kRow, kColumn + 2), c.background) << c.scheme;
  }
}

}  // namespace
}  // namespace tev::testing
