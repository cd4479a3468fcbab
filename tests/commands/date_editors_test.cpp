// The stamp and sex editors on their own, as the expiry command and the
// full-record editor call them.
#include "commands/date_editors.h"

#include <gtest/gtest.h>

#include "bbs_builder/bbs_tree.h"
#include "platform/keyboard.h"
#include "support/harness.h"
#include "support/key_names.h"
#include "support/sample_state.h"
#include "support/screen_script.h"

namespace tev::testing {
namespace {

using builder::MakeStamp;

constexpr DateTime kNow{2026, 3, 14, 9, 26, 52, 0};
const DateStamp kKnown = MakeStamp(2001, 5, 6, 7, 8, 10);
// No date, but a time of day in the time word.
const DateStamp kNoDate{0, MakeStamp(1980, 1, 1, 10, 20, 30).time};
// Stamps that do not survive the trip through their digits.
const DateStamp kYear2000 = MakeStamp(2000, 6, 15, 22, 41, 8);
const DateStamp kYear2085 = MakeStamp(2085, 6, 1, 9, 0, 0);
// With its bits all set the time word gives hour 31 from five bits, minute 63 from six and second
// 2 * 31 = 62 from the last five, which the clamp on typed digits would not let through.
const DateStamp kBadTime{MakeStamp(2001, 5, 6).date, 0xFFFF};  // 31:63:62

// Compares the whole stamp, so the part that was not edited is checked as well. A part whose
// digits end up as they began comes back as the stored word, not repacked from the digits; that is
// how year 2000, year 2085 and time 0xFFFF come through Enter.
TEST(EditStamp, PacksTheEditedPart) {
  constexpr StampPart kDate = StampPart::kDate, kTime = StampPart::kTime;
  // kFromClock replaces the time of day while the date is edited, on Esc too: 7:08:10 becomes
  // 9:26:52 even when the digits typed before Esc are thrown away.
  constexpr StampTime kStored = StampTime::kAsStored, kClock = StampTime::kFromClock;
  struct Case {
    std::string name;
    int date_format;
    DateStamp start;
    StampPart part;
    StampTime time;
    // Digits overwrite the field from its start and Ctrl-End empties the rest. For the time,
    // "257099" is clamped pair by pair to 23:59:59, and "7" with the rest emptied is first filled
    // up with zeros to 70:00:00 and then clamped to 23:00:00, not read as seven o'clock.
    Keys keys;
    // An incomplete or impossible date gives date word 0 with the time word left as it was. A new
    // date over date word 0 starts at time 0, while over a known date it keeps the time, as
    // 7:08:10 does.
    DateStamp expected;
    EditExit exit;
  } cases[] = {
      {"time clamped",
       0,
       kKnown,
       kTime,
       kStored,
       {"257099", kEnter},
       MakeStamp(2001, 5, 6, 23, 59, 59),
       EditExit::kEnter},
      {"short time completed with zeros",
       0,
       kKnown,
       kTime,
       kStored,
       {"12", kCtrlEnd, kEnter},
       MakeStamp(2001, 5, 6, 12, 0, 0),
       EditExit::kEnter},
      {"short time completed, then clamped",
       0,
       kKnown,
       kTime,
       kStored,
       {"7", kCtrlEnd, kEnter},
       MakeStamp(2001, 5, 6, 23, 0, 0),
       EditExit::kEnter},
      {"time of a stamp without date keeps day 0",
       0,
       kNoDate,
       kTime,
       kStored,
       {"1230", kEnter},
       {0, MakeStamp(1980, 1, 1, 12, 30, 0).time},
       EditExit::kEnter},
      {"date, day first",
       0,
       kKnown,
       kDate,
       kStored,
       {"311299", kEnter},
       MakeStamp(1999, 12, 31, 7, 8, 10),
       EditExit::kEnter},
      {"date, month first",
       1,
       kKnown,
       kDate,
       kStored,
       {"123199", kEnter},
       MakeStamp(1999, 12, 31, 7, 8, 10),
       EditExit::kEnter},
      {"date, year first",
       2,
       kKnown,
       kDate,
       kStored,
       {"991231", kEnter},
       MakeStamp(1999, 12, 31, 7, 8, 10),
       EditExit::kEnter},
      {"date typed over an unknown one starts at midnight",
       0,
       kNoDate,
       kDate,
       kStored,
       {"311299", kEnter},
       MakeStamp(1999, 12, 31),
       EditExit::kEnter},
      {"partial date is void",
       0,
       kKnown,
       kDate,
       kStored,
       {kCtrlEnd, "3112", kEnter},
       {0, kKnown.time},
       EditExit::kEnter},
      {"day 0 is void",
       0,
       kKnown,
       kDate,
       kStored,
       {"001299", kEnter},
       {0, kKnown.time},
       EditExit::kEnter},
      {"month 13 is void",
       0,
       kKnown,
       kDate,
       kStored,
       {"311399", kEnter},
       {0, kKnown.time},
       EditExit::kEnter},
      {"Enter alone keeps the stamp",
       0,
       kKnown,
       kDate,
       kStored,
       {kEnter},
       kKnown,
       EditExit::kEnter},
      // What the digits cannot say survives a part left as it was.
      {"Enter keeps a year-2000 date",
       0,
       kYear2000,
       kDate,
       kStored,
       {kEnter},
       kYear2000,
       EditExit::kEnter},
      {"Enter keeps a date past 2079",
       0,
       kYear2085,
       kDate,
       kStored,
       {kEnter},
       kYear2085,
       EditExit::kEnter},
      {"digits typed as they stood keep the stamp",
       0,
       kYear2000,
       kDate,
       kStored,
       {"150600", kEnter},
       kYear2000,
       EditExit::kEnter},
      {"Enter keeps an out-of-range time",
       0,
       kBadTime,
       kTime,
       kStored,
       {kEnter},
       kBadTime,
       EditExit::kEnter},
      {"Enter on the time keeps a stamp without date",
       0,
       kNoDate,
       kTime,
       kStored,
       {kEnter},
       kNoDate,
       EditExit::kEnter},
      {"a new time keeps a year-2000 date",
       0,
       kYear2000,
       kTime,
       kStored,
       {"1230", kEnter},
       {kYear2000.date, MakeStamp(2000, 6, 15, 12, 30, 8).time},
       EditExit::kEnter},
      {"a new date keeps an out-of-range time",
       0,
       kBadTime,
       kDate,
       kStored,
       {"311299", kEnter},
       {MakeStamp(1999, 12, 31).date, kBadTime.time},
       EditExit::kEnter},
      {"Esc after typing a date",
       0,
       kKnown,
       kDate,
       kStored,
       {"311299", kEsc},
       kKnown,
       EditExit::kEsc},
      {"Esc keeps a year-2000 date",
       0,
       MakeStamp(2000, 1, 1, 7, 8, 10),
       kDate,
       kStored,
       {kEsc},
       MakeStamp(2000, 1, 1, 7, 8, 10),
       EditExit::kEsc},
      {"Esc keeps the time of a stamp without date",
       0,
       kNoDate,
       kTime,
       kStored,
       {"1111", kEsc},
       kNoDate,
       EditExit::kEsc},
      {"option C takes the time from the clock",
       0,
       kKnown,
       kDate,
       kClock,
       {kEnter},
       MakeStamp(2001, 5, 6, 9, 26, 52),
       EditExit::kEnter},
      {"option C also on Esc",
       0,
       kKnown,
       kDate,
       kClock,
       {"3112", kEsc},
       MakeStamp(2001, 5, 6, 9, 26, 52),
       EditExit::kEsc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    FillSampleState(h.tev, kColor1);
    // The format has to be in place before the edit, since it decides how the six digits are
    // split: 311299, 123199 and 991231 mean 31 December 1999 under formats 0, 1 and 2.
    h.tev.config.DateFormat = static_cast<DateOrder>(c.date_format);
    h.clock.Set(kNow);
    Script(h, c.keys);
    const EditedStamp result = EditStamp(h.tev, c.start, 10, 58, 15, 4, c.part, c.time);
    EXPECT_EQ(result.stamp, c.expected) << result.stamp.date << " " << result.stamp.time;
    EXPECT_EQ(result.exit, c.exit);
    // A full field must wait for Enter. If the edit ended on the sixth digit, the Enter would
    // still be queued here.
    EXPECT_TRUE(h.keys.Empty());
  }
}

// These scripts have no closing key, so the field is examined while the edit is still going on.
TEST(EditStamp, EditsInTheTemplateInTheGivenColours) {
  constexpr StampPart kDate = StampPart::kDate, kTime = StampPart::kTime;
  struct Case {
    int date_format;
    DateStamp start;
    StampPart part;
    // Typing 12 replaces the first pair and the rest shows what the field started with. A stamp
    // without date starts from the letters of the template, and its time from 00:00:00 although
    // the time word holds 10:20:30.
    std::string shown;
  } cases[] = {
      {1, kNoDate, kDate, "12/dd/yy"},
      {0, kKnown, kDate, "12/05/01"},
      {0, kNoDate, kTime, "12:00:00"},
      {2, kKnown, kTime, "12:08:10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Harness h;
    FillSampleState(h.tev, kColor1);
    h.tev.config.DateFormat = static_cast<DateOrder>(c.date_format);
    Script(h, {"12"});
    EXPECT_TRUE(RunUntilKeysRunOut([&] { EditStamp(h.tev, c.start, 10, 58, 14, 2, c.part); }));
    EXPECT_EQ(h.Text(10, 58, 8), c.shown);
    EXPECT_EQ(h.Foreground(10, 58), 14);
    // The field is eight cells wide, so column 65 is its last one: the colours must reach past the
    // two typed digits.
    EXPECT_EQ(h.Background(10, 65), 2);
  }
}

// The choices form a ring in the order Male 1, Female 2, Unknown 0. A letter chooses and ends the
// edit without Enter, and Esc gives back the starting value wherever the cursor stands.
TEST(EditSex, ChoosesByLetterOrByMoving) {
  struct Case {
    std::string name;
    // Value 7 is a byte outside the three codes. The cursor treats it as Unknown, so Right leads
    // to Male, yet Enter without a move returns 7 and not 0.
    int start;
    Keys keys;
    int expected;
  } cases[] = {
      {"m", 0, {"m"}, 1},
      {"F", 0, {"F"}, 2},
      {"u", 2, {"u"}, 0},
      {"Enter keeps", 2, {kEnter}, 2},
      {"Right from Male", 1, {kRight, kEnter}, 2},
      {"Right twice from Male", 1, {kRight, kRight, kEnter}, 0},
      {"Right wraps round", 1, {kRight, kRight, kRight, kEnter}, 1},
      {"Left from Male", 1, {kLeft, kEnter}, 0},
      {"Left twice from Male", 1, {kLeft, kLeft, kEnter}, 2},
      {"Esc after moving", 2, {kRight, kRight, kEsc}, 2},
      {"other keys ignored", 1, {"x", "1", " ", ExtendedKey(scan::kUp), kEnter}, 1},
      {"an unknown byte stays unless changed", 7, {kEnter}, 7},
      {"an unknown byte moves as Unknown does", 7, {kRight, kEnter}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    FillSampleState(h.tev, kColor1);
    Script(h, c.keys);
    EXPECT_EQ(EditSex(h.tev, static_cast<std::uint8_t>(c.start)), c.expected);
    EXPECT_TRUE(h.keys.Empty());
  }
}

TEST(EditSex, DrawsTheChoicesAtRowNine) {
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    SCOPED_TRACE(scheme);
    Harness h;
    FillSampleState(h.tev, scheme);
    const Palette& p = h.tev.palette;
    const auto colours = [&](int column) {
      return std::pair(h.Foreground(9, column), h.Background(9, column));
    };
    // No keys are scripted yet, so the editor stops at its first read with the starting choice,
    // Female, lit.
    EXPECT_TRUE(RunUntilKeysRunOut([&] { EditSex(h.tev, 0x02); }));
    EXPECT_EQ(h.Text(9, 24, 15), " M  F  Unknown ");
    EXPECT_EQ(colours(25), std::pair(p[9], p.BackMenu));
    EXPECT_EQ(colours(28), std::pair(p[15], p.BackInput));
    EXPECT_EQ(colours(31), std::pair(p[9], p.BackMenu));
    EXPECT_EQ(colours(33), std::pair(p.MenuText, p.BackMenu));

    Script(h, {kRight});
    EXPECT_TRUE(RunUntilKeysRunOut([&] { EditSex(h.tev, 0x02); }));
    EXPECT_EQ(colours(28), std::pair(p[9], p.BackMenu));
    // The bar covers the blanks on both sides of the word, 30 and 38, and also hides the hot
    // letter's own colour at 31.
    for (int column : {30, 31, 38}) EXPECT_EQ(colours(column), std::pair(p[15], p.BackInput));

    Script(h, {kEnter});
    EditSex(h.tev, 0x02);
    // Ending the edit wipes the eight cells from column 31, the word Unknown and the blank after
    // it, while the letters M and F stay on the screen.
    EXPECT_EQ(h.Text(9, 24, 15), " M  F  " + std::string(8, ' '));
    for (int column : {31, 38}) EXPECT_EQ(colours(column), std::pair(p[15], p.BackScreen));
  }
}

}  // namespace
}  // namespace tev::testing
