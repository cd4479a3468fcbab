#include "toolkit/field_editor.h"

#include <gtest/gtest.h>

#include "toolkit/toolkit_support.h"

namespace tev::testing {
namespace {

constexpr int kRow = 5, kColumn = 10;
const std::string kHome = ExtendedKey(scan::kHome), kEnd = ExtendedKey(scan::kEnd),
                  kLeft = ExtendedKey(scan::kLeft), kRight = ExtendedKey(scan::kRight),
                  kUp = ExtendedKey(scan::kUp), kDown = ExtendedKey(scan::kDown),
                  kShiftTab = ExtendedKey(scan::kShiftTab), kIns = ExtendedKey(scan::kIns),
                  kDel = ExtendedKey(scan::kDel), kCtrlEnd = ExtendedKey(scan::kCtrlEnd),
                  kF1 = ExtendedKey(scan::kF1);

struct EditCase {
  const char* name;
  char mode;
  std::string start;
  int width;
  Keys keys;
  std::string result;
  std::string exit_key;
  int cursor;  // 1-based position in the text when the edit ended
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class EditFieldTable : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditFieldTable, GivesResultExitKeyAndCursor) {
  const EditCase& c = GetParam();
  Harness h;
  UseScheme(h, kColor1);
  Script(h, c.keys);
  std::string text = c.start;
  std::string exit_key = "stale";
  std::string result = EditField(h.tev, text, kRow, kColumn, c.mode, c.width, kFillShade, exit_key);
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(text, c.result);
  EXPECT_EQ(exit_key, c.exit_key);
  EXPECT_EQ(h.screen().Column(), kColumn + c.cursor - 1);
  EXPECT_EQ(h.screen().GetCursorShape(), CursorShape::kHidden);
  EXPECT_TRUE(h.keys.Empty());
}

const std::string kNul(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    Modes, EditFieldTable,
    ::testing::Values(
        EditCase{"DigitsOnlyInN", 'N', "", 5, {"a-. 1x2", "3\r"}, "123", "\r", 4},
        EditCase{"UpperCasesAndPads", 'U', "", 5, {"abc\r"}, "ABC" + kNul + kNul, "\r", 4},
        EditCase{"KeepsCaseAndPads", 'A', "", 5, {"aBc\r"}, "aBc" + kNul + kNul, "\r", 4},
        EditCase{"AnyCharacterUnpaddedInLowerA", 'a', "", 5, {"a-\x01\r"}, "a-\x01", "\r", 4},
        EditCase{"FullFieldInAKeepsItsWidth", 'A', "abcde", 5, {"\r"}, "abcde", "\r", 1},
        EditCase{"OverwriteAtLastPositionThenStops",
                 'N',
                 "123",
                 3,
                 {kRight, kRight, "9", "8", "\r"},
                 "129",
                 "\r",
                 4},
        EditCase{"InsertOnFullFieldDropsLast", 'N', "123", 3, {kIns, "9", "\r"}, "912", "\r", 2},
        EditCase{
            "InsertToggledBackOverwrites", 'a', "abc", 5, {kIns, kIns, "x", "\r"}, "xbc", "\r", 2},
        EditCase{"InsertInShortField", 'a', "abc", 5, {kRight, kIns, "xy", "\r"}, "axybc", "\r", 4},
        EditCase{"BackspaceAtStartDoesNothing", 'a', "abc", 5, {"\b\r"}, "abc", "\r", 1},
        EditCase{"BackspaceAfterEndRemovesLast", 'a', "abc", 5, {kEnd, "\b\r"}, "ab", "\r", 3},
        EditCase{"BackspaceRemovesLeftOfCursor",
                 'a',
                 "abcd",
                 5,
                 {kRight, kRight, "\b\r"},
                 "acd",
                 "\r",
                 2},
        EditCase{"DelRemovesUnderCursor", 'a', "abc", 5, {kDel, "\r"}, "bc", "\r", 1},
        EditCase{
            "CtrlEndCutsToEnd", 'a', "abcdef", 8, {kRight, kRight, kCtrlEnd, "\r"}, "ab", "\r", 3},
        EditCase{"HomeGoesToStart", 'a', "abc", 5, {kEnd, kHome, "x\r"}, "xbc", "\r", 2},
        EditCase{"LeftStopsAtStart",
                 'a',
                 "abc",
                 5,
                 {kLeft, kRight, kLeft, kLeft, "x\r"},
                 "xbc",
                 "\r",
                 2},
        EditCase{
            "RightStopsAfterEnd", 'a', "ab", 5, {kRight, kRight, kRight, "c\r"}, "abc", "\r", 4},
        EditCase{"AppendsWhileShorter", 'a', "ab", 5, {kEnd, "cd\r"}, "abcd", "\r", 5},
        EditCase{"LineKeysIgnoredOutsideE",
                 'a',
                 "ab",
                 5,
                 {"\t", kUp, kDown, kShiftTab, "\n", kF1, "\r"},
                 "ab",
                 "\r",
                 1},
        EditCase{"TrailingBlanksRemoved", 'a', "ab  ", 5, {"\r"}, "ab", "\r", 1},
        EditCase{"EscInAGivesIncomingCutAtNulAndPadded",
                 'A',
                 std::string("Bob\0xyz", 7),
                 8,
                 {"zz\x1B"},
                 "Bob" + std::string(5, '\0'),
                 "\x1B",
                 3},
        EditCase{"EscInNGivesIncoming", 'N', "42", 5, {"17\x1B"}, "42", "\x1B", 3}),
    [](const auto& test) { return std::string(test.param.name); });

struct LineCase {
  const char* name;
  std::string start;
  int cursor_in;
  Keys keys;
  std::string result;
  std::string exit_key;
  int cursor_out;
};

void PrintTo(const LineCase& c, std::ostream* os) {
  *os << c.name;
}

class LineModeTable : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineModeTable, LeavesWithLineKeysAndCursorColumn) {
  const LineCase& c = GetParam();
  Harness h;
  UseScheme(h, kColor1);
  Script(h, c.keys);
  std::string text = c.start;
  std::string exit_key;
  int width = c.cursor_in;
  EXPECT_EQ(EditField(h.tev, text, kRow, kColumn, 'E', width, kFillBlank, exit_key), c.result);
  EXPECT_EQ(exit_key, c.exit_key);
  EXPECT_EQ(width, c.cursor_out);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineModeTable,
    ::testing::Values(
        LineCase{"TabLeavesDown", "hello", 3, {"X\t"}, "heXlo", "D", 4},
        LineCase{"DownLeavesDown", "hello", 1, {kDown}, "hello", "D", 1},
        LineCase{"ShiftTabLeavesUp", "hello", 2, {kShiftTab}, "hello", "U", 2},
        LineCase{"UpLeavesUp", "hello", 6, {kUp}, "hello", "U", 6},
        LineCase{"CtrlEnterLeaves", "hello", 1, {"\n"}, "hello", "\n", 1},
        LineCase{"EndAfterLastNonBlank", "hi there", 1, {kEnd, kDown}, "hi there", "D", 9},
        LineCase{"TypingPastTheTextOverwritesPadding", "ab", 5, {"x\r"}, "ab  x", "\r", 6},
        LineCase{
            "EscKeepsTextButReportsCursor", "hello", 1, {kRight, "zz\x1B"}, "hello", "\x1B", 4},
        LineCase{"FullLineStopsAt56",
                 std::string(55, 'a'),
                 55,
                 {"bc\r"},
                 std::string(54, 'a') + "b",
                 "\r",
                 56}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(EditField, DateShowsDigitsInTemplateWithCursorSkippingSeparators) {
  Harness h;
  UseScheme(h, kColor1);
  h.tev.config.DateFormat = 1;  // MM/DD/YY
  h.keys.Type("1/2a31");
  std::string text, exit_key;
  EXPECT_TRUE(RunUntilKeysRunOut(
      [&] { EditField(h.tev, text, kRow, kColumn, 'D', 6, kFillShade, exit_key); }));
  EXPECT_EQ(h.Text(kRow, kColumn, 8), "12/31/yy");
  EXPECT_EQ(h.screen().Column(), kColumn + 6);  // under the first y
  EXPECT_EQ(h.screen().GetCursorShape(), CursorShape::kOverwrite);
}

TEST(EditField, TemplatesFollowModeAndDateFormat) {
  struct Case {
    char mode;
    int date_format;
    std::string digits;
    std::string shown;
    int cursor_shift;
  };
  for (const Case& c : {Case{'D', 0, "", "dd/mm/yy", 0}, Case{'D', 2, "9", "9y/mm/dd", 1},
                        Case{'D', 0, "010", "01/0m/yy", 4}, Case{'T', 2, "0930", "09:30:ss", 6},
                        Case{'T', 0, "123456", "12:34:56", 8}}) {
    Harness h;
    UseScheme(h, kColor1);
    h.tev.config.DateFormat = c.date_format;
    h.keys.Press(kEnd);
    std::string text = c.digits, exit_key;
    RunUntilKeysRunOut(
        [&] { EditField(h.tev, text, kRow, kColumn, c.mode, 6, kFillShade, exit_key); });
    EXPECT_EQ(h.Text(kRow, kColumn, 8), c.shown) << c.digits;
    EXPECT_EQ(h.screen().Column(), kColumn + c.cursor_shift) << c.digits;
  }
}

TEST(EditField, InsShowsTheInsertCursorAndBack) {
  Harness h;
  UseScheme(h, kColor1);
  h.keys.Press(kIns);
  std::string text = "ab", exit_key;
  RunUntilKeysRunOut([&] { EditField(h.tev, text, kRow, kColumn, 'a', 5, kFillShade, exit_key); });
  EXPECT_EQ(h.screen().GetCursorShape(), CursorShape::kInsert);

  Script(h, {kIns, kIns});
  RunUntilKeysRunOut([&] { EditField(h.tev, text, kRow, kColumn, 'a', 5, kFillShade, exit_key); });
  EXPECT_EQ(h.screen().GetCursorShape(), CursorShape::kOverwrite);
}

TEST(EditField, EveryCallStartsInOverwrite) {
  Harness h;
  UseScheme(h, kColor1);
  Script(h, {kIns, "\r", "x\r"});
  std::string text = "ab", exit_key;
  EditField(h.tev, text, kRow, kColumn, 'a', 5, kFillShade, exit_key);
  EXPECT_EQ(EditField(h.tev, text, kRow, kColumn, 'a', 5, kFillShade, exit_key), "xb");
}

TEST(EditField, DrawsFillAndMask) {
  Harness h;
  UseScheme(h, kColor1);
  std::string text = "abc", exit_key;
  RunUntilKeysRunOut([&] { EditField(h.tev, text, kRow, kColumn, 'a', 6, kFillShade, exit_key); });
  EXPECT_EQ(h.Text(kRow, kColumn, 7), "abc\xB0\xB0\xB0 ");

  RunUntilKeysRunOut(
      [&] { EditField(h.tev, text, kRow, kColumn, 'a', 6, kFillBlank, exit_key, true); });
  EXPECT_EQ(h.Text(kRow, kColumn, 7), "***    ");
}

TEST(EditField, MonoEditsBlackOnLightGreyColoursLeaveTheCallers) {
  for (int scheme : {kMono, kColor1}) {
    Harness h;
    UseScheme(h, scheme);
    h.screen().SetColours(15, 4);
    std::string text = "ab", exit_key;
    RunUntilKeysRunOut(
        [&] { EditField(h.tev, text, kRow, kColumn, 'a', 4, kFillShade, exit_key); });
    EXPECT_EQ(h.Foreground(kRow, kColumn), scheme == kMono ? 0 : 15);
    EXPECT_EQ(h.Background(kRow, kColumn), scheme == kMono ? 7 : 4);
  }
}

}  // namespace
}  // namespace tev::testing
