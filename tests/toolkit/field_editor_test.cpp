/*
 * Feeds scripted keys to EditField and checks the text, the exit reason, the cursor and the screen
 * it leaves. Two tables cover edits that a key ends: one takes mode and width from the case, the
 * other fixes the 55-column description line and varies the starting cursor. Most of the tests
 * after them look at an edit still in progress: RunUntilKeysRunOut breaks off EditField once it
 * wants a key and none is left, so the open field's cells and cursor shape can be read. Keys are
 * therefore queued before the edit is called.
 */
#include "toolkit/field_editor.h"

#include <gtest/gtest.h>

#include "support/key_names.h"
#include "support/screen_script.h"

namespace tev::testing {
namespace {

// Neither value is 1 and they differ, so a swapped pair or a forgotten offset changes the expected
// screen position.
constexpr int kRow = 5, kColumn = 10;

// One edit from start to exit. The cursor begins at position 1 here, because the table's test
// passes no starting cursor.
struct EditCase {
  const char* name;
  EditMode mode;
  // A std::string, not a char pointer, because a case may hold a NUL inside the text: "Bob\0xyz"
  // is passed with its length, 7.
  std::string start;
  // The most characters the field takes. The record modes also pad their result to this length
  // with NULs.
  int width;
  Keys keys;
  // Compared with its length, so NUL padding counts: "ABC" in a field of 5 has to come back as
  // five characters.
  std::string result;
  EditExit exit;
  int cursor;  // 1-based position in the text when the edit ended
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Without it a failure would print the raw bytes of the struct instead of the case name.
void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class EditFieldTable : public ::testing::TestWithParam<EditCase> {};

// Runs a single case to its exit key. The queue has to hold that key, as nothing here breaks off
// an edit that goes on waiting.
TEST_P(EditFieldTable, GivesResultExitKeyAndCursor) {
  const EditCase& c = GetParam();
  Harness h;
  UseScheme(h, kColor1);
  Script(h, c.keys);
  // The last argument fills the unused part of the field. The two optional ones after it, the mask
  // and the starting cursor, keep their defaults.
  const EditResult result = EditField(h.tev, c.start, kRow, kColumn, c.mode, c.width, kFillShade);
  EXPECT_EQ(result.text, c.result);
  EXPECT_EQ(result.exit, c.exit);
  EXPECT_EQ(result.cursor, c.cursor);
  // The screen cursor stays where the edit ended: position 4 in a field at column 10 is column 13.
  // This holds for modes that show the text as it is; date and time fields add separators and are
  // tested separately.
  EXPECT_EQ(h.screen().Column(), kColumn + c.cursor - 1);
  // The shape is hidden again on leaving, after Esc as well as after Enter. During the edit it
  // shows overwrite or insert.
  EXPECT_EQ(h.screen().GetCursorShape(), CursorShape::kHidden);
  // An edit that left too early would leave keys behind, even if its text happened to match.
  EXPECT_TRUE(h.keys.Empty());
}

// Built by count, since the literal "\0" would convert to an empty string and the padded results
// would lose their NULs.
const std::string kNul(1, '\0');

// Strings in the key lists are typed character by character and mix with named keys. A full field
// refuses typing after its end: "123" in width 3 with Right, Right, 9, 8 becomes "129", the cursor
// stops at 4 and the 8 is lost. In insert mode a full field pushes out its last character instead,
// so 9 typed at the start gives "912". Esc returns the incoming text but keeps the cursor reached:
// after "zz" it is 3. In kRecordText that text is also cut at its first NUL and padded, so
// "Bob\0xyz" in width 8 gives "Bob" and five NULs.
INSTANTIATE_TEST_SUITE_P(Modes, EditFieldTable,
                         ::testing::Values(EditCase{"DigitsOnlyInN",
                                                    EditMode::kDigits,
                                                    "",
                                                    5,
                                                    {"a-. 1x2", "3\r"},
                                                    "123",
                                                    EditExit::kEnter,
                                                    4},
                                           EditCase{"UpperCasesAndPads",
                                                    EditMode::kRecordUpper,
                                                    "",
                                                    5,
                                                    {"abc\r"},
                                                    "ABC" + kNul + kNul,
                                                    EditExit::kEnter,
                                                    4},
                                           EditCase{"KeepsCaseAndPads",
                                                    EditMode::kRecordText,
                                                    "",
                                                    5,
                                                    {"aBc\r"},
                                                    "aBc" + kNul + kNul,
                                                    EditExit::kEnter,
                                                    4},
                                           EditCase{"AnyCharacterUnpaddedInLowerA",
                                                    EditMode::kAnyText,
                                                    "",
                                                    5,
                                                    {"a-\x01\r"},
                                                    "a-\x01",
                                                    EditExit::kEnter,
                                                    4},
                                           EditCase{"FullFieldInAKeepsItsWidth",
                                                    EditMode::kRecordText,
                                                    "abcde",
                                                    5,
                                                    {"\r"},
                                                    "abcde",
                                                    EditExit::kEnter,
                                                    1},
                                           EditCase{"OverwriteAtLastPositionThenStops",
                                                    EditMode::kDigits,
                                                    "123",
                                                    3,
                                                    {kRight, kRight, "9", "8", "\r"},
                                                    "129",
                                                    EditExit::kEnter,
                                                    4},
                                           EditCase{"InsertOnFullFieldDropsLast",
                                                    EditMode::kDigits,
                                                    "123",
                                                    3,
                                                    {kIns, "9", "\r"},
                                                    "912",
                                                    EditExit::kEnter,
                                                    2},
                                           EditCase{"InsertToggledBackOverwrites",
                                                    EditMode::kAnyText,
                                                    "abc",
                                                    5,
                                                    {kIns, kIns, "x", "\r"},
                                                    "xbc",
                                                    EditExit::kEnter,
                                                    2},
                                           EditCase{"InsertInShortField",
                                                    EditMode::kAnyText,
                                                    "abc",
                                                    5,
                                                    {kRight, kIns, "xy", "\r"},
                                                    "axybc",
                                                    EditExit::kEnter,
                                                    4},
                                           EditCase{"BackspaceAtStartDoesNothing",
                                                    EditMode::kAnyText,
                                                    "abc",
                                                    5,
                                                    {"\b\r"},
                                                    "abc",
                                                    EditExit::kEnter,
                                                    1},
                                           EditCase{"BackspaceAfterEndRemovesLast",
                                                    EditMode::kAnyText,
                                                    "abc",
                                                    5,
                                                    {kEnd, "\b\r"},
                                                    "ab",
                                                    EditExit::kEnter,
                                                    3},
                                           EditCase{"BackspaceRemovesLeftOfCursor",
                                                    EditMode::kAnyText,
                                                    "abcd",
                                                    5,
                                                    {kRight, kRight, "\b\r"},
                                                    "acd",
                                                    EditExit::kEnter,
                                                    2},
                                           EditCase{"DelRemovesUnderCursor",
                                                    EditMode::kAnyText,
                                                    "abc",
                                                    5,
                                                    {kDel, "\r"},
                                                    "bc",
                                                    EditExit::kEnter,
                                                    1},
                                           EditCase{"CtrlEndCutsToEnd",
                                                    EditMode::kAnyText,
                                                    "abcdef",
                                                    8,
                                                    {kRight, kRight, kCtrlEnd, "\r"},
                                                    "ab",
                                                    EditExit::kEnter,
                                                    3},
                                           EditCase{"HomeGoesToStart",
                                                    EditMode::kAnyText,
                                                    "abc",
                                                    5,
                                                    {kEnd, kHome, "x\r"},
                                                    "xbc",
                                                    EditExit::kEnter,
                                                    2},
                                           EditCase{"LeftStopsAtStart",
                                                    EditMode::kAnyText,
                                                    "abc",
                                                    5,
                                                    {kLeft, kRight, kLeft, kLeft, "x\r"},
                                                    "xbc",
                                                    EditExit::kEnter,
                                                    2},
                                           EditCase{"RightStopsAfterEnd",
                                                    EditMode::kAnyText,
                                                    "ab",
                                                    5,
                                                    {kRight, kRight, kRight, "c\r"},
                                                    "abc",
                                                    EditExit::kEnter,
                                                    4},
                                           EditCase{"AppendsWhileShorter",
                                                    EditMode::kAnyText,
                                                    "ab",
                                                    5,
                                                    {kEnd, "cd\r"},
                                                    "abcd",
                                                    EditExit::kEnter,
                                                    5},
                                           EditCase{"LineKeysIgnoredOutsideE",
                                                    EditMode::kAnyText,
                                                    "ab",
                                                    5,
                                                    {"\t", kUp, kDown, kShiftTab, "\n", kF1, "\r"},
                                                    "ab",
                                                    EditExit::kEnter,
                                                    1},
                                           EditCase{"TrailingBlanksRemoved",
                                                    EditMode::kAnyText,
                                                    "ab  ",
                                                    5,
                                                    {"\r"},
                                                    "ab",
                                                    EditExit::kEnter,
                                                    1},
                                           EditCase{"EscInAGivesIncomingCutAtNulAndPadded",
                                                    EditMode::kRecordText,
                                                    std::string("Bob\0xyz", 7),
                                                    8,
                                                    {"zz\x1B"},
                                                    "Bob" + std::string(5, '\0'),
                                                    EditExit::kEsc,
                                                    3},
                                           EditCase{"EscInNGivesIncoming",
                                                    EditMode::kDigits,
                                                    "42",
                                                    5,
                                                    {"17\x1B"},
                                                    "42",
                                                    EditExit::kEsc,
                                                    3}),
                         [](const auto& test) { return std::string(test.param.name); });

// A case for the description line. Mode and width are fixed in the test, so the case has only the
// cursor on entry in addition to text, keys and outcome.
struct LineCase {
  const char* name;
  std::string start;
  // Also 1-based, and it may lie beyond the text: 5 is accepted for "ab".
  int cursor_in;
  Keys keys;
  std::string result;
  EditExit exit;
  int cursor_out;
};

// Needed beside the overload for EditCase, as the two structs are unrelated types.
void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

// Has no state of its own; the harness is built inside the test, so one case cannot leave keys or
// screen contents to the next.
class LineModeTable : public ::testing::TestWithParam<LineCase> {};

// In this mode Tab, Down, Shift-Tab, Up and Ctrl-Enter end the edit, while the kAnyText case
// LineKeysIgnoredOutsideE shows them being ignored. The cursor is reported on exit, so a caller
// can pass it on as the starting cursor of another line.
TEST_P(LineModeTable, LeavesWithLineKeysAndCursorColumn) {
  const LineCase& c = GetParam();
  Harness h;
  UseScheme(h, kColor1);
  Script(h, c.keys);
  // The false turns masking off. It has to be spelled out because the starting cursor comes after
  // it.
  const EditResult result = EditField(h.tev, c.start, kRow, kColumn, EditMode::kDescriptionLine, 55,
                                      kFillBlank, false, c.cursor_in);
  EXPECT_EQ(result.text, c.result);
  EXPECT_EQ(result.exit, c.exit);
  EXPECT_EQ(result.cursor, c.cursor_out);
}

// Typing beyond the text fills the gap with blanks: "ab" entered at 5 with "x" gives "ab  x" and
// cursor 6. Blanks at the end are not returned, so "hello" comes back as five characters, not 55.
// The cursor can stand one past the last position: on a line of 55 letters, b typed at 55 replaces
// the last one and moves to 56, where c is refused. End goes behind the last non-blank, which is 9
// for the eight characters of "hi there".
INSTANTIATE_TEST_SUITE_P(
    Lines, LineModeTable,
    ::testing::Values(
        LineCase{"TabLeavesDown", "hello", 3, {"X\t"}, "heXlo", EditExit::kLineDown, 4},
        LineCase{"DownLeavesDown", "hello", 1, {kDown}, "hello", EditExit::kLineDown, 1},
        LineCase{"ShiftTabLeavesUp", "hello", 2, {kShiftTab}, "hello", EditExit::kLineUp, 2},
        LineCase{"UpLeavesUp", "hello", 6, {kUp}, "hello", EditExit::kLineUp, 6},
        LineCase{"CtrlEnterLeaves", "hello", 1, {"\n"}, "hello", EditExit::kCtrlEnter, 1},
        LineCase{"EndAfterLastNonBlank",
                 "hi there",
                 1,
                 {kEnd, kDown},
                 "hi there",
                 EditExit::kLineDown,
                 9},
        LineCase{
            "TypingPastTheTextOverwritesPadding", "ab", 5, {"x\r"}, "ab  x", EditExit::kEnter, 6},
        LineCase{"EscKeepsTextButReportsCursor",
                 "hello",
                 1,
                 {kRight, "zz\x1B"},
                 "hello",
                 EditExit::kEsc,
                 4},
        LineCase{"FullLineStopsAt56",
                 std::string(55, 'a'),
                 55,
                 {"bc\r"},
                 std::string(54, 'a') + "b",
                 EditExit::kEnter,
                 56}),
    [](const auto& test) { return std::string(test.param.name); });

// The text holds digits alone, so the width is 6 although the template takes eight columns on the
// screen. Positions not yet typed show the letters of the template.
TEST(EditField, DateShowsDigitsInTemplateWithCursorSkippingSeparators) {
  Harness h;
  UseScheme(h, kColor1);
  h.tev.config.DateFormat = DateOrder::kMonthDayYear;
  // The slash and the letter are ignored, which leaves the four digits 1, 2, 3, 1. No exit key
  // follows, so the edit is still open when the keys run out.
  h.keys.Type("1/2a31");
  // True means that the edit was broken off for lack of keys. If it had returned by itself, the
  // checks below would look at a field already left.
  EXPECT_TRUE(RunUntilKeysRunOut(
      [&] { EditField(h.tev, "", kRow, kColumn, EditMode::kDate, 6, kFillShade); }));
  EXPECT_EQ(h.Text(kRow, kColumn, 8), "12/31/yy");
  // Four digits and the two separators passed on the way make a shift of 6.
  EXPECT_EQ(h.screen().Column(), kColumn + 6);  // under the first y
  EXPECT_EQ(h.screen().GetCursorShape(), CursorShape::kOverwrite);
}

// The order of day, month and year follows the date format, while the time template stays the same
// for the two formats tried, 0 and 2.
TEST(EditField, TemplatesFollowModeAndDateFormat) {
  struct Case {
    EditMode mode;
    // A plain number that is cast to DateOrder below, so the cases rely on the enum's numeric
    // values: 0 puts the day first, 2 the year.
    int date_format;
    std::string digits;
    std::string shown;
    // Columns from the start of the field to the cursor, separators included. Three digits "010"
    // give 3 + 1 = 4; six digits give 6 + 2 = 8, just behind the template, as no separator follows
    // the last pair.
    int cursor_shift;
  };
  using M = EditMode;
  for (const Case& c :
       {Case{M::kDate, 0, "", "dd/mm/yy", 0}, Case{M::kDate, 2, "9", "9y/mm/dd", 1},
        Case{M::kDate, 0, "010", "01/0m/yy", 4}, Case{M::kTime, 2, "0930", "09:30:ss", 6},
        Case{M::kTime, 0, "123456", "12:34:56", 8}}) {
    Harness h;
    UseScheme(h, kColor1);
    h.tev.config.DateFormat = static_cast<DateOrder>(c.date_format);
    // An edit starts at position 1, so without End the shift would be 0 whatever the digits. End
    // puts the cursor behind the last digit given.
    h.keys.Press(kEnd);
    // The width counts digits, not template columns, for times as well as for dates.
    RunUntilKeysRunOut([&] { EditField(h.tev, c.digits, kRow, kColumn, c.mode, 6, kFillShade); });
    EXPECT_EQ(h.Text(kRow, kColumn, 8), c.shown) << c.digits;
    EXPECT_EQ(h.screen().Column(), kColumn + c.cursor_shift) << c.digits;
  }
}

// The shape has to be read while the edit is open, because a normal exit hides the cursor.
TEST(EditField, InsShowsTheInsertCursorAndBack) {
  Harness h;
  UseScheme(h, kColor1);
  h.keys.Press(kIns);
  const std::string text = "ab";
  RunUntilKeysRunOut(
      [&] { EditField(h.tev, text, kRow, kColumn, EditMode::kAnyText, 5, kFillShade); });
  EXPECT_EQ(h.screen().GetCursorShape(), CursorShape::kInsert);

  // Two presses have to end in overwrite. If insert mode had survived from the broken-off edit
  // above, they would end in insert.
  Script(h, {kIns, kIns});
  RunUntilKeysRunOut(
      [&] { EditField(h.tev, text, kRow, kColumn, EditMode::kAnyText, 5, kFillShade); });
  EXPECT_EQ(h.screen().GetCursorShape(), CursorShape::kOverwrite);
}

// Insert mode belongs to a single call, even when the earlier edit ended normally with Enter.
TEST(EditField, EveryCallStartsInOverwrite) {
  Harness h;
  UseScheme(h, kColor1);
  // Queued once for both edits: the first takes Ins and Enter, the second finds "x" and Enter.
  Script(h, {kIns, "\r", "x\r"});
  const std::string text = "ab";
  EditField(h.tev, text, kRow, kColumn, EditMode::kAnyText, 5, kFillShade);
  // The x replaces the a. With insert mode carried over the result would be "xab".
  EXPECT_EQ(EditField(h.tev, text, kRow, kColumn, EditMode::kAnyText, 5, kFillShade).text, "xb");
}

// With no keys queued, EditField draws the field and is broken off at its first read, so the cells
// show the initial drawing.
TEST(EditField, DrawsFillAndMask) {
  Harness h;
  UseScheme(h, kColor1);
  const std::string text = "abc";
  RunUntilKeysRunOut(
      [&] { EditField(h.tev, text, kRow, kColumn, EditMode::kAnyText, 6, kFillShade); });
  // Seven cells are read for a field of six: three letters, three fill characters, and a blank
  // that shows the fill stops at the width.
  EXPECT_EQ(h.Text(kRow, kColumn, 7), "abc\xB0\xB0\xB0 ");

  RunUntilKeysRunOut(
      [&] { EditField(h.tev, text, kRow, kColumn, EditMode::kAnyText, 6, kFillBlank, true); });
  // Masking hides the three letters but not their number. The blanks also show that the second
  // drawing replaces the shading left by the first.
  EXPECT_EQ(h.Text(kRow, kColumn, 7), "***    ");
}

// Outside mono the field takes the colours current at the call, so a caller has to set them
// beforehand.
TEST(EditField, MonoEditsBlackOnLightGreyColoursLeaveTheCallers) {
  for (Scheme scheme : {kMono, kColor1}) {
    Harness h;
    UseScheme(h, scheme);
    // Bright white on red differs from the mono pair 0 on 7 in both parts, so the two outcomes
    // cannot be confused.
    h.screen().SetColours(15, 4);
    const std::string text = "ab";
    RunUntilKeysRunOut(
        [&] { EditField(h.tev, text, kRow, kColumn, EditMode::kAnyText, 4, kFillShade); });
    EXPECT_EQ(h.Foreground(kRow, kColumn), scheme == kMono ? 0 : 15);
    EXPECT_EQ(h.Background(kRow, kColumn), scheme == kMono ? 7 : 4);
  }
}

}  // namespace
}  // namespace tev::testing
