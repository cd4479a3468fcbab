/*
 * Checks the conversions between the values of a user record and the text an operator sees and
 * types: eight flags as Y and N, 32 keys as characters or bullets, and date and time digits packed
 * into a stamp. Flags and keys are tested in both directions, so that text made from a value gives
 * that value back. The last test fills a blank record with the values of a new user in each layout
 * and then looks at every remaining byte, which must still be 0.
 */
#include "userfile/record_text.h"

#include <gtest/gtest.h>

#include <set>

namespace tev {
namespace {

// A run of clear keys. KeysText gives 32 characters whatever the value, so the expected texts
// below are filled up with these.
std::string Bullets(int n) {
  return std::string(static_cast<std::size_t>(n), kKeyClear);
}

TEST(FlagText, CharacterOneStandsForBitZero) {
  EXPECT_EQ(FlagText(0x00), "NNNNNNNN");
  // 0x02 is bit 1 and shows as the second character: the text runs from the lowest bit to the
  // highest, the reverse of a written binary number.
  EXPECT_EQ(FlagText(0x02), "NYNNNNNN");
  EXPECT_EQ(FlagText(0x81), "YNNNNNNY");
  EXPECT_EQ(FlagText(0xFF), "YYYYYYYY");
}

TEST(FlagText, BitsAboveSevenOfTheWordDoNotShow) {
  // Of 0x0180 only 0x80 lies in the low byte, so the eighth character alone is Y; bit 8 has no
  // place in the text.
  EXPECT_EQ(FlagText(0x0180), "NNNNNNNY");
  EXPECT_EQ(FlagText(0xFF00), "NNNNNNNN");
}

TEST(FlagValue, EveryCharacterButNCountsAsSet) {
  EXPECT_EQ(FlagValue("NYNNNNNN"), 0x02);
  EXPECT_EQ(FlagValue("NNNNNNNY"), 0x80);
  // Position picks the bit and the character only says set or clear, so even a blank counts as
  // set: the first and eighth give 0x01 and 0x80.
  EXPECT_EQ(FlagValue("xNNNNNN "), 0x81);
  EXPECT_EQ(FlagValue("NNNNNNNNY"), 0x00);  // a ninth character has no bit
}

TEST(FlagValue, UndoesFlagTextForEveryByte) {
  for (std::uint16_t v = 0; v < 256; ++v) EXPECT_EQ(FlagValue(FlagText(v)), v);
}

TEST(Keys, CharactersRunFromOneToEightThenAToX) {
  EXPECT_EQ(KeyCharacter(0), '1');
  EXPECT_EQ(KeyCharacter(7), '8');
  EXPECT_EQ(KeyCharacter(8), 'A');
  // Eight digits and 24 letters make up the 32 keys, so bit 31 is letter 23 counted from A, which
  // is X.
  EXPECT_EQ(KeyCharacter(31), 'X');
}

TEST(Keys, TextShowsSetKeysAndBulletsForClearOnes) {
  EXPECT_EQ(KeysText(0), Bullets(32));
  // 0x101 has bits 0 and 8 set: the first digit, seven bullets, the first letter, and 23 bullets
  // to fill 32 places.
  EXPECT_EQ(KeysText(0x101), "1" + Bullets(7) + "A" + Bullets(23));
  EXPECT_EQ(KeysText(0xFFFFFFFFu), "12345678ABCDEFGHIJKLMNOPQRSTUVWX");
  EXPECT_EQ(KeysText(0x80000000u), Bullets(31) + "X");
}

TEST(Keys, ValueTakesAnyCharacterButTheBulletAsSet) {
  // A blank in place 0 and a z in place 8 set bits 0 and 8. The key characters themselves are not
  // read here, only their places.
  EXPECT_EQ(KeysValue(" " + Bullets(7) + "z" + Bullets(23)), 0x101u);
  for (std::uint32_t v : {0u, 0x101u, 0x80000001u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    EXPECT_EQ(KeysValue(KeysText(v)), v);
  }
}

// One row of typed digits and the parts expected from the packed stamp. The format number gives
// the order of the date digits: 0 for day first, 1 for month first, 2 for year first.
struct StampCase {
  std::string date, time;
  int format;
  int year, month, day;  // day 0: the date word is 0
  // The stamp counts seconds in steps of two, so 59 seconds are held as 29.
  int hours, minutes, two_seconds;
};

class PackStampTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(PackStampTest, PacksTheDateAndTimeWords) {
  const StampCase& c = GetParam();
  const DateStamp s = PackStampParts(c.date, c.time, static_cast<DateOrder>(c.format));
  // A void date has no year, month or day to compare, only a zero date word. Its time is still
  // checked below.
  if (c.day == 0) {
    EXPECT_EQ(s.date, 0);
  } else {
    EXPECT_EQ(s.Year(), c.year);
    EXPECT_EQ(s.Month(), c.month);
    EXPECT_EQ(s.Day(), c.day);
  }
  EXPECT_EQ(s.Hours(), c.hours);
  EXPECT_EQ(s.Minutes(), c.minutes);
  // The low five bits of the time word hold the two-second count, read raw here.
  EXPECT_EQ(s.time & 0x1F, c.two_seconds);
}

// A short time is filled up with zeros on the right: a lone 1 is read as 100000, which is ten
// o'clock and not one.
INSTANTIATE_TEST_SUITE_P(Dates, PackStampTest,
                         ::testing::Values(
                             // The same last second of 1999 in each DateFormat order.
                             StampCase{"311299", "235959", 0, 1999, 12, 31, 23, 59, 29},
                             StampCase{"123199", "235959", 1, 1999, 12, 31, 23, 59, 29},
                             StampCase{"991231", "235959", 2, 1999, 12, 31, 23, 59, 29},
                             // Two-digit years below 80 are this century; 80 is the first year.
                             StampCase{"010180", "000000", 0, 1980, 1, 1, 0, 0, 0},
                             StampCase{"010179", "000000", 0, 2079, 1, 1, 0, 0, 0},
                             StampCase{"150626", "101530", 0, 2026, 6, 15, 10, 15, 15},
                             // Void dates still carry their time.
                             StampCase{"290200", "120000", 0, 0, 0, 0, 12, 0, 0},
                             StampCase{"000199", "013000", 0, 0, 0, 0, 1, 30, 0},
                             StampCase{"010099", "000000", 0, 0, 0, 0, 0, 0, 0},
                             StampCase{"320199", "000000", 0, 0, 0, 0, 0, 0, 0},
                             StampCase{"011399", "000000", 0, 0, 0, 0, 0, 0, 0},
                             StampCase{"311299", "000000", 1, 0, 0, 0, 0, 0,
                                       0},  // month 31 in MM/DD/YY
                             // Partial input: a short date is void, a short time gains zeros.
                             StampCase{"3112", "235959", 0, 0, 0, 0, 23, 59, 29},
                             StampCase{"", "000000", 0, 0, 0, 0, 0, 0, 0},
                             StampCase{"311299", "1230", 0, 1999, 12, 31, 12, 30, 0},
                             StampCase{"311299", "1", 0, 1999, 12, 31, 10, 0, 0},
                             StampCase{"311299", "", 0, 1999, 12, 31, 0, 0, 0}));

TEST(CurrentStamp, HoldsTodayAndTheTimeOfDay) {
  const DateStamp s = CurrentStamp(DateTime{2026, 12, 21, 10, 30, 45, 999});
  EXPECT_EQ(s.Year(), 2026);
  EXPECT_EQ(s.Month(), 12);
  EXPECT_EQ(s.Day(), 21);
  EXPECT_EQ(s.Hours(), 10);
  EXPECT_EQ(s.Minutes(), 30);
  // An odd second is lost in the two-second steps: 45 is stored as 22 and reads back as 44.
  EXPECT_EQ(s.Seconds(), 44);
}

// The new user's values land at the places of the record's own layout; the
// 460-byte record keeps a stride above its size in its length byte.
TEST(InitialiseNewRecord, SetsTheNewUserValuesAndNothingElse) {
  const struct Case {
    const RecordLayout& layout;
    std::uint32_t stride;
    // The stride in units of 20 bytes, rounded down: 480 gives 24, and 468 gives 23 with 8 bytes
    // left over.
    std::uint8_t length20;
  } cases[] = {{kDosLayout, 480, 24}, {kLinuxLayout, 468, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout.name);
    UserRecord r(c.layout);
    const DateStamp now = CurrentStamp(DateTime{2026, 12, 21, 10, 30, 0, 0});
    InitialiseNewRecord(r, {.lastReadIndex = 7,
                            .stride = c.stride,
                            .msgArea = "1",
                            .fileArea = "UTIL",
                            .accessLevel = 20,
                            .classOldLevel = 1,
                            .now = now});

    // The 25 characters of the name and 11 NULs make up the full 36-byte field.
    EXPECT_EQ(r.userName(), std::string("New Record Created by TEV") + std::string(11, '\0'));
    EXPECT_EQ(r.lastReadIndex(), 7);
    EXPECT_EQ(r.helpLevel(), 6);
    EXPECT_EQ(r.flags1(), 0x02);
    EXPECT_EQ(r.flags2(), 0x80);
    EXPECT_EQ(r.recordLength20(), c.length20);
    EXPECT_EQ(r.screenWidth(), 80);
    EXPECT_EQ(r.screenLength(), 25);
    EXPECT_EQ(r.protocol(), 255);
    EXPECT_EQ(r.firstCallStamp(), now);
    EXPECT_EQ(r.passwordChangeStamp(), now);
    EXPECT_EQ(r.lastCallStamp(), now);
    // The length is given because the literal holds a NUL, at which a plain C string would end.
    // The NUL shows that the area name is ended.
    EXPECT_EQ(r.msgArea().substr(0, 2), std::string("1\0", 2));
    EXPECT_EQ(r.fileArea().substr(0, 5), std::string("UTIL\0", 5));
    EXPECT_EQ(r.accessLevel(), 20);
    EXPECT_EQ(r.classOldLevel(), 1);

    // Every other byte stays 0.
    using F = UserField;
    // Collects the offsets of the fields checked above, taken from the layout in use. A value
    // newly set for new users needs its field in this list too, or the scan below fails on its
    // bytes.
    std::set<std::size_t> touched;
    for (F field :
         {F::userName, F::lastReadIndex, F::helpLevel, F::flags1, F::flags2, F::classOldLevel,
          F::recordLength20, F::screenWidth, F::screenLength, F::lastCallStamp, F::protocol,
          F::firstCallStamp, F::passwordChangeStamp, F::msgArea, F::fileArea, F::accessLevel}) {
      const FieldPlace& place = c.layout[field];
      for (std::size_t i = 0; i < place.width; ++i) touched.insert(place.offset + i);
    }
    ASSERT_EQ(r.image().size(), c.layout.recordSize);
    for (std::size_t i = 0; i < r.image().size(); ++i) {
      if (!touched.contains(i)) {
        EXPECT_EQ(r.image()[i], 0) << "offset " << i;
      }
    }
  }
}

}  // namespace
}  // namespace tev
