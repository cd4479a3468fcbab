/*
 * Checks the functions that turn stored values into screen text: fixed-width strings, dates, the
 * expiry rule and numbers. Each test runs a table of inputs against exact expected texts, blanks
 * included, because the results are meant for fixed columns. The functions need no screen or
 * keyboard, only their arguments and, for the expiry rule, the table of access classes. Stamps are
 * built by MakeStamp from their bit fields.
 */
#include "toolkit/value_format.h"

#include <gtest/gtest.h>

#include <string>

namespace tev {
namespace {

using namespace std::string_literals;

// Packs the date as year, month and day from bits 9, 5 and 0, and the time as hours, minutes and
// seconds from bits 11, 5 and 0. Years count from 1980, so 17 is 1997, and seconds are stored
// halved, so 4 is shown as 08. Values are not checked; one too large spills into the neighbouring
// field.
DateStamp MakeStamp(int day, int month, int year_bits, int hours, int minutes, int seconds2) {
  return {static_cast<std::uint16_t>(year_bits << 9 | month << 5 | day),
          static_cast<std::uint16_t>(hours << 11 | minutes << 5 | seconds2)};
}

// The result is as long as the field, and whatever follows the first NUL is blanked even if it is
// not NUL itself. The s suffix keeps the NULs in the literals, where a plain C string would end at
// the first one.
TEST(FieldToText, BlanksFromTheFirstNulOn) {
  struct Case {
    std::string field, text;
  } cases[] = {
      {"Bob\0xyz"s, "Bob    "},
      {"\0abc"s, "    "},
      {"Full", "Full"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldToText(c.field), c.text) << c.field;
}

// The filler depends on the text: without a NUL the rest of the field is filled with NULs, but a
// text that is cut at a NUL is filled with blanks. Blanks typed at the end are kept, as in "Bob
// ". Text beyond the width is dropped.
TEST(TextToField, CutsAtANulOrPadsWithNuls) {
  struct Case {
    std::string text;
    std::size_t width;
    std::string field;
  } cases[] = {
      {"Bob", 8, "Bob\0\0\0\0\0"s},
      {"Bob", 2, "Bo"},
      {"Bob\0xx"s, 8, "Bob     "},
      {"Bob  ", 8, "Bob  \0\0\0"s},
      // A NUL inside the trailing blanks of the trimmed text still cuts.
      {"Ann\0  "s, 5, "Ann  "},
      {"abcdefghij", 4, "abcd"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToField(c.text, c.width), c.field) << c.text;
}

// Only the remainder after division by 100 is shown, so the year 2107 becomes 07.
TEST(TwoDigits, LastTwoDigitsWithALeadingZero) {
  struct Case {
    int value;
    const char* text;
  } cases[] = {{0, "00"}, {7, "07"}, {12, "12"}, {123, "23"}, {2107, "07"}};
  for (const Case& c : cases) EXPECT_EQ(TwoDigits(c.value), c.text) << c.value;
}

// The date takes eight characters and the time follows without a separator. "Unknown " has a
// trailing blank to fill the same eight, so the time keeps its column.
TEST(FormatStamp, DateInTheSettingsOrderThenTime) {
  struct Case {
    DateStamp stamp;
    int date_format;
    const char* text;
  } cases[] = {
      {MakeStamp(5, 3, 17, 14, 7, 4), 0, "05/03/9714:07:08"},
      {MakeStamp(5, 3, 17, 14, 7, 4), 1, "03/05/9714:07:08"},
      {MakeStamp(5, 3, 17, 14, 7, 4), 2, "97/03/0514:07:08"},
      {MakeStamp(31, 12, 19, 23, 59, 29), 0, "31/12/9923:59:58"},
      {MakeStamp(1, 1, 20, 0, 0, 0), 0, "01/01/0000:00:00"},
      // The largest year the stamp can hold.
      {MakeStamp(9, 9, 127, 9, 5, 15), 2, "07/09/0909:05:30"},
      // No day: no date, but the time is still shown.
      {MakeStamp(0, 3, 17, 9, 5, 15), 0, "Unknown 09:05:30"},
      {{0, 0}, 0, "Unknown 00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatStamp(c.stamp, static_cast<DateOrder>(c.date_format)), c.text) << c.text;
  }
}

// The year is not padded with a zero: 5 appears as " 5" and 0 as " 0", unlike the years of a
// stamp. Only a day of 0 makes the date unknown; a month of 0 is printed as 00.
TEST(FormatBirthDate, ArrangedLikeStampsWithTheYearsLastTwoCharacters) {
  struct Case {
    int day, month, year, date_format;
    const char* text;
  } cases[] = {
      {24, 6, 1965, 0, "24/06/65"}, {24, 6, 1965, 1, "06/24/65"}, {24, 6, 1965, 2, "65/06/24"},
      {3, 11, 2004, 0, "03/11/04"}, {3, 11, 5, 0, "03/11/ 5"},    {3, 11, 0, 2, " 0/11/03"},
      {0, 6, 1965, 0, "Unknown "},  {7, 0, 1965, 0, "07/00/65"},
  };
  for (const Case& c : cases) {
    UserRecord r;
    r.setDobDay(static_cast<std::uint8_t>(c.day));
    r.setDobMonth(static_cast<std::uint8_t>(c.month));
    r.setDobYear(static_cast<std::uint16_t>(c.year));
    EXPECT_EQ(FormatBirthDate(r, static_cast<DateOrder>(c.date_format)), c.text) << c.text;
  }
}

// The flags combine a condition, 1 for the date or 2 for minutes, with an action, 4 for demote or
// 8 for hangup. Only 5, 6, 9 and 10 form a rule; 13 has both actions and shows "None". A rule also
// needs its condition filled in: a date that is not zero, or minutes above 0.
TEST(FormatExpiry, ShowsTheRuleTheFlagsSelect) {
  BbsTables tables;
  tables.AccessClasses = {{10, "Demoted  ", 'D', 0}, {30, "Normal   ", 'N', 2}};
  const DateStamp date = MakeStamp(1, 7, 45, 0, 0, 0);  // 2025-07-01
  // 29 characters, the length of a full rule: 8 for the condition, 3 for the separator, 6 for
  // Demote, 3 more and 9 for the class name.
  const std::string none = "None" + std::string(25, ' ');
  struct Case {
    int flags;
    DateStamp date;
    std::int32_t minutes;
    std::uint16_t demote_to;
    std::string text;
  } cases[] = {
      {5, date, 0, 10, "01/07/25 > Demote > Demoted  "},
      {6, date, 90, 30, "     90m > Demote > Normal   "},
      {9, date, 0, 10, "01/07/25 > Hangup            "},
      {10, {}, 1234567, 10, "1234567m > Hangup            "},
      // A number wider than its seven columns is shown in full.
      {10, {}, 12345678, 10, "12345678m > Hangup            "},
      // A level that no class has leaves the class text empty.
      {5, date, 0, 99, "01/07/25 > Demote > "},
      // Conditions not met.
      {5, {}, 60, 10, none},
      {9, {}, 60, 10, none},
      {6, date, 0, 10, none},
      {10, date, -5, 10, none},
      // Other combinations of the flag bits.
      {0, date, 60, 10, none},
      {1, date, 60, 10, none},
      {13, date, 60, 10, none},
  };
  for (const Case& c : cases) {
    UserRecord r;
    r.setExpiryFlags(static_cast<std::uint8_t>(c.flags));
    r.setExpiryDate(c.date);
    r.setExpiryMinutes(c.minutes);
    r.setExpiryDemoteLevel(c.demote_to);
    EXPECT_EQ(FormatExpiry(r, tables, DateOrder::kDayMonthYear), c.text) << "flags " << c.flags;
  }
}

TEST(FormatExpiry, DateFollowsTheDateFormat) {
  UserRecord r;
  r.setExpiryFlags(9);
  r.setExpiryDate(MakeStamp(1, 7, 45, 0, 0, 0));
  // Flags 9 mean hangup on a date, which needs no class name, so empty tables are enough. The
  // first eight characters are the date.
  EXPECT_EQ(FormatExpiry(r, BbsTables{}, DateOrder::kYearMonthDay).substr(0, 8), "25/07/01");
}

// The minus sign counts towards the width: -1234567 just fills eight columns, while -12345678
// needs nine and becomes stars. Stars replace the whole number, so a cut number can never be
// mistaken for a real one.
TEST(FormatNumber, RightAlignedOrStarsWhenTooWide) {
  struct Case {
    std::int64_t value;
    int width;
    const char* text;
  } cases[] = {
      {0, 5, "    0"},
      {12345, 5, "12345"},
      {123456, 5, "*****"},
      {65535, 5, "65535"},
      {-42, 8, "     -42"},
      {-1234567, 8, "-1234567"},
      {-12345678, 8, "********"},
      {2147483647, 8, "********"},
      {80, 3, " 80"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatNumber(c.value, c.width), c.text) << c.value;
}

// The width includes the point and both decimals, so six columns hold at most 999.99. The value
// 100000 would be 1000.00, seven characters, and becomes stars. Below 100 a zero stands before the
// point, so 5 gives 0.05.
TEST(FormatHundredths, TwoDecimalsRightAligned) {
  struct Case {
    std::uint32_t hundredths;
    int width;
    const char* text;
  } cases[] = {
      {1234, 6, " 12.34"},  {0, 6, "  0.00"},      {5, 6, "  0.05"},
      {65535, 6, "655.35"}, {100000, 6, "******"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatHundredths(c.hundredths, c.width), c.text) << c.hundredths;
  }
}

}  // namespace
}  // namespace tev
