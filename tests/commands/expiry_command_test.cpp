// The expiry command from the key "X" of the record screen.
#include <gtest/gtest.h>

#include "support/command_test_fixture.h"

namespace tev::testing {
namespace {

using builder::MakeStamp;

struct Expiry {
  // Two choices share the byte: 1 for a date or 2 for minutes, plus 4 for demote or 8 for hang up.
  // A date with hangup is 1 + 8 = 9, minutes with demote 2 + 4 = 6, and None is 0.
  std::uint8_t flags = 0;
  DateStamp date{};
  std::int32_t minutes = 0;
  std::uint16_t demote_level = 0;
  bool operator==(const Expiry&) const = default;
};

UserRecord UserWithExpiry(const Expiry& e) {
  UserRecord user = builder::SampleUser(1);
  user.setExpiryFlags(e.flags);
  user.setExpiryDate(e.date);
  user.setExpiryMinutes(e.minutes);
  user.setExpiryDemoteLevel(e.demote_level);
  return user;
}

const DateStamp kNewYearsEve = MakeStamp(1999, 12, 31);
const DateStamp kOldDate = MakeStamp(2001, 5, 6, 7, 8, 10);

class ExpiryCommandTest : public CommandTest {};

// The date or the minutes are stored as soon as their stage ends, but the flags change only with
// None at the first stage or with Demote or Hangup at the second. So Esc at the action after
// 31/12/99 leaves flags 10 and 360 minutes in force with the new date beside them.
TEST_F(ExpiryCommandTest, StagesGiveFlagsAndFields) {
  const Expiry by_date_hangup{9, kOldDate, 0, 0};
  const Expiry by_minutes_hangup{10, {}, 360, 20};
  struct Case {
    std::string name;
    Expiry start;
    // No action is asked for after 0 minutes or a void date, so those scripts end with the Enter
    // of the field. Ctrl-End comes before the minutes to empty the field of the number it opens
    // with.
    Keys keys;
    // A date left as it was keeps its stamp, year 2000 included, but 020100 typed over it gives an
    // empty date while flags 9 stay. Esc on the list of levels keeps level 35, although no class
    // has it.
    Expiry expected;
    // The line follows the flags and then their value: flags 10 with 360 minutes give "360m >
    // Hangup", but with 0 minutes, or flags 9 with no date, it says None. An empty string skips
    // the check.
    std::string line;  // row 10 from column 49 afterwards
  } cases[] = {
      {"date, demote to a class by its hot key",
       {},
       {"x", "d", "311299", kEnter, "d", "l"},
       {5, kNewYearsEve, 0, 20},
       "31/12/99 > Demote > Limited   "},
      {"date, demote, level kept",
       {0, {}, 0, 30},
       {"x", "D", "311299", kEnter, "D", kEnter},
       {5, kNewYearsEve, 0, 30},
       "31/12/99 > Demote > Normal    "},
      {"minutes, hang up",
       {},
       {"x", "T", kCtrlEnd, "90", kEnter, "H"},
       {10, {}, 90, 0},
       "     90m > Hangup             "},
      {"Right, Enter takes the date",
       {},
       {"x", kRight, kEnter, "311299", kEnter, "h"},
       {9, kNewYearsEve, 0, 0},
       "31/12/99 > Hangup             "},
      {"Left wraps to the time; Right to demote",
       {},
       {"x", kLeft, kEnter, kCtrlEnd, "45", kEnter, kRight, kEnter, kEnter},
       {6, {}, 45, 0},
       "     45m > Demote > Transient "},
      {"action Left wraps to hang up",
       {},
       {"x", "t", kCtrlEnd, "45", kEnter, kLeft, kEnter},
       {10, {}, 45, 0},
       "     45m > Hangup             "},
      {"None clears the flags only",
       by_date_hangup,
       {"x", "n"},
       {0, kOldDate, 0, 0},
       "None                          "},
      {"Enter on the first choice is None", by_date_hangup, {"x", kEnter}, {0, kOldDate, 0, 0}, ""},
      {"action None after a date keeps the flags, not the date",
       by_minutes_hangup,
       {"x", "d", "311299", kEnter, "n"},
       {10, kNewYearsEve, 360, 20},
       "    360m > Hangup             "},
      {"0 minutes typed: only the minutes change",
       by_date_hangup,
       {"x", "t", kCtrlEnd, "0", kEnter},
       {9, kOldDate, 0, 0},
       "06/05/01 > Hangup             "},
      {"an empty minutes field is 0",
       by_minutes_hangup,
       {"x", "t", kCtrlEnd, kEnter},
       {10, {}, 0, 20},
       "None                          "},
      {"a partial date is no date: flags kept",
       by_minutes_hangup,
       {"x", "d", "3112", kEnter},
       {10, {}, 360, 20},
       ""},
      {"the same values chosen again change nothing",
       {5, kNewYearsEve, 0, 20},
       {"x", "d", kEnter, "d", kEnter},
       {5, kNewYearsEve, 0, 20},
       "31/12/99 > Demote > Limited   "},
      // Dates whose two-digit year does not read back as the same year.
      {"a year-2000 date left as it was is kept",
       {9, MakeStamp(2000, 1, 1), 0, 0},
       {"x", "d", kEnter, "h"},
       {9, MakeStamp(2000, 1, 1), 0, 0},
       "01/01/00 > Hangup             "},
      {"a date past 2079 left as it was keeps its century",
       {9, MakeStamp(2085, 6, 1), 0, 0},
       {"x", "D", kEnter, "H"},
       {9, MakeStamp(2085, 6, 1), 0, 0},
       "01/06/85 > Hangup             "},
      {"a year-2000 date typed anew cannot be stored: the flags kept",
       {9, MakeStamp(2000, 1, 1), 0, 0},
       {"x", "d", "020100", kEnter},
       {9, {}, 0, 0},
       "None                          "},
      // Esc at every stage keeps the flags.
      {"Esc on the first choice",
       by_minutes_hangup,
       {"x", kRight, kEsc},
       by_minutes_hangup,
       "    360m > Hangup             "},
      {"Esc in the date", by_minutes_hangup, {"x", "d", "3112", kEsc}, by_minutes_hangup, ""},
      {"Esc in a year-2000 date keeps it",
       {9, MakeStamp(2000, 1, 1), 0, 0},
       {"x", "d", kEsc},
       {9, MakeStamp(2000, 1, 1), 0, 0},
       "01/01/00 > Hangup             "},
      {"Esc in the minutes", by_date_hangup, {"x", "t", "99", kEsc}, by_date_hangup, ""},
      {"Esc on the list of levels keeps the flags and the level",
       by_minutes_hangup,
       {"x", "d", "311299", kEnter, "d", kDown, kEsc},
       {10, kNewYearsEve, 360, 20},
       "    360m > Hangup             "},
      {"Esc on the list of levels keeps a level of no class",
       {0, {}, 0, 35},
       {"x", "d", "311299", kEnter, "d", kEsc},
       {0, kNewYearsEve, 0, 35},
       "None                          "},
      {"Esc on the action after a date",
       by_minutes_hangup,
       {"x", "d", "311299", kEnter, kEsc},
       {10, kNewYearsEve, 360, 20},
       ""},
      {"Esc on the action after minutes",
       by_date_hangup,
       {"x", "t", kCtrlEnd, "99", kEnter, kEsc},
       {9, kOldDate, 99, 0},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UserRecord user = UserWithExpiry(c.start);
    WriteTree(user);
    Run(c.keys);
    // The record counts as changed exactly when one of the four fields differs, so going through
    // the stages with the same answers must leave it unmodified.
    EXPECT_EQ(h->tev.rec.ModifiedFlag, !(c.expected == c.start));
    if (!c.line.empty()) {
      EXPECT_EQ(h->Text(10, 49, 30), c.line);
    }
    // The prompts of the stages differ in length, so the plain label has to be drawn again at the
    // end, on Esc too.
    EXPECT_EQ(h->Text(10, 40, 9), "EXpire:  ");
    UserRecord expected = UserWithExpiry(c.expected);
    // Compares against the former contents with the expected user put in, so a stray change to
    // another field fails as well.
    EXPECT_EQ(WrittenBack(), BeforeWith(expected));
  }
}

TEST_F(ExpiryCommandTest, DateIsTypedInTheDateFormatOrder) {
  struct Case {
    int date_format;
    std::string typed, shown;
  } cases[] = {{0, "311299", "31/12/99"}, {1, "123199", "12/31/99"}, {2, "991231", "99/12/31"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date_format);
    WriteTree(UserWithExpiry({}), {kColor2, c.date_format, false});
    Run({"x", "d", c.typed, kEnter, "h"});
    EXPECT_EQ(h->Text(10, 49, 17), c.shown + " > Hangup");
    // The format affects typing and display; the stored stamp is the same for the three orders.
    EXPECT_EQ(h->tev.rec.record.expiryDate(), kNewYearsEve);
  }
}

// What row 10 shows at each stage, and in which colours.
TEST_F(ExpiryCommandTest, EachStageRewritesTheExpiryLine) {
  // Colours are named by role and not by number, so one table of stages serves the three schemes.
  struct Probe {
    int column;
    Role role;
  };
  struct Stage {
    std::string name;
    Keys keys;
    // Padded with blanks to 39 cells, so the remains of a longer prompt would show. The minutes
    // field has seven places, 65 to 71, with a filler character in the unused ones.
    std::string text;  // row 10, columns 40-78
    // The columns sit at the edges of the coloured areas. At the trigger "None" fills 52 to 55 and
    // the bar takes one blank on either side, so 51 and 56 are lit and 57 is menu again.
    std::vector<Probe> probes;
  } stages[] = {
      {"trigger",
       {"x"},
       "EXpire by:  None  Date  Time           ",
       {{46, Role::kLabel},
        {51, Role::kHighlight},
        {56, Role::kHighlight},
        {57, Role::kMenu},
        {58, Role::kHot},
        {59, Role::kMenu},
        {64, Role::kHot},
        {69, Role::kMenuOnScreen},
        {78, Role::kMenuOnScreen}}},
      {"trigger moved right",
       {"x", kRight},
       "EXpire by:  None  Date  Time           ",
       {{51, Role::kMenu}, {52, Role::kHot}, {57, Role::kHighlight}, {58, Role::kHighlight}}},
      {"date",
       {"x", "d"},
       "EXpiration date:  dd/mm/yy             ",
       {{45, Role::kLabel},
        {56, Role::kLabel},
        {57, Role::kHighlight},
        {58, Role::kHighlight},
        {66, Role::kHighlight},
        {67, Role::kLabel}}},
      {"minutes",
       {"x", "t"},
       "EXpiration time (mins):  0\xF9\xF9\xF9\xF9\xF9\xF9       ",
       {{63, Role::kLabel},
        {64, Role::kHighlight},
        {65, Role::kHighlight},
        {71, Role::kHighlight},
        {72, Role::kHighlight},
        {73, Role::kLabel}}},
      {"action",
       {"x", "d", "311299", kEnter},
       "EXpire action:  None  Demote  Hangup   ",
       {{45, Role::kLabel},
        {55, Role::kHighlight},
        {61, Role::kMenu},
        {62, Role::kHot},
        {63, Role::kMenu},
        {70, Role::kHot},
        {76, Role::kMenu}}},
      {"demote to",
       {"x", "d", "311299", kEnter, "d"},
       "EXpire demote to:  Transient           ",
       {{47, Role::kLabel}, {58, Role::kHighlight}, {68, Role::kHighlight}, {69, Role::kLabel}}},
      {"done",
       {"x", kEsc},
       "EXpire:  None                          ",
       {{45, Role::kLabel}, {49, Role::kPlain}, {78, Role::kPlain}}},
  };
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    // One tree serves the whole list of stages, because none of the scripts writes the record
    // back.
    WriteTree(UserWithExpiry({}), {scheme, 0, false});
    for (const Stage& stage : stages) {
      SCOPED_TRACE(stage.name);
      Run(stage.keys);
      EXPECT_EQ(h->Text(10, 40, 39), stage.text);
      for (const Probe& p : stage.probes) ExpectColours(10, p.column, p.role);
    }
  }
}

}  // namespace
}  // namespace tev::testing
