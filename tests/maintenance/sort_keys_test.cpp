/*
 * Checks the text that each sort field yields for a record. The keys are built so that comparing
 * them as text gives the wanted order, which is why numbers have a fixed width, areas are padded
 * and dates start with the year. The cases set fields on an empty record and compare the whole
 * key, once per record layout. The last test ties the hot keys and labels of the dialog to the
 * field numbers.
 */
#include "maintenance/sort_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bbs_builder/bbs_tree.h"
#include "userfile/user_record.h"

namespace tev {
namespace {

using builder::MakeStamp;
using F = SortField;

// One expectation: what to set on a new record, the field to sort by and the exact key.
struct KeyCase {
  const char* name;
  std::function<void(UserRecord&)> set;
  SortField field;
  std::string key;
};

// Each case in both record layouts: the keys are read through the layout's
// field table.
void ExpectKeys(std::initializer_list<KeyCase> cases) {
  for (const RecordLayout* layout : {&kDosLayout, &kLinuxLayout}) {
    for (const KeyCase& c : cases) {
      // A new record for each case, so nothing set by an earlier case can reach the key.
      UserRecord record(*layout);
      c.set(record);
      EXPECT_EQ(SortKey(record.view(), c.field), c.key) << c.name << ", " << layout->name;
    }
  }
}

// The city is built with an explicit length of 11, since a plain literal would end at the NUL and
// "junk" would never reach the record. The key stops at the NUL first and then loses the two
// blanks, which leaves "Oslo".
TEST(SortKey, NamesAndTextsAsStoredUpToTheirNulWithoutTrailingBlanks) {
  ExpectKeys({
      {"first name: before the first blank", [](UserRecord& r) { r.setUserName("Mary Ann Evans"); },
       F::kFirstName, "Mary"},
      {"last name: after the last blank", [](UserRecord& r) { r.setUserName("Mary Ann Evans"); },
       F::kLastName, "Evans"},
      {"a name without blanks is both", [](UserRecord& r) { r.setUserName("Prince"); },
       F::kFirstName, "Prince"},
      {"a name without blanks is both", [](UserRecord& r) { r.setUserName("Prince"); },
       F::kLastName, "Prince"},
      {"the city ends at its NUL",
       [](UserRecord& r) { r.setCity(std::string("Oslo  \0junk", 11)); }, F::kCity, "Oslo"},
      {"phone", [](UserRecord& r) { r.setPhone("613-555-0100"); }, F::kPhone, "613-555-0100"},
      {"data phone", [](UserRecord& r) { r.setDataPhone("612-555-0177"); }, F::kDataPhone,
       "612-555-0177"},
      {"alias, case kept", [](UserRecord& r) { r.setAlias("DarkStar "); }, F::kAlias, "DarkStar"},
      {"no sort has no key", [](UserRecord& r) { r.setUserName("Anyone"); }, F::kNone, ""},
  });
}

// The width is that of the largest value: five digits for 16-bit fields, ten for the kilobyte
// counts. A negative count becomes a minus and its distance from -2147483648, so -5 gives
// 2147483643 and -10 gives 2147483638. The smaller number thus has the smaller text, and the minus
// sorts before every digit.
TEST(SortKey, NumbersAreZeroPaddedSoThatTheyOrderAsNumbers) {
  ExpectKeys({
      {"access level 10", [](UserRecord& r) { r.setAccessLevel(10); }, F::kAccessLevel, "00010"},
      {"access level 65535", [](UserRecord& r) { r.setAccessLevel(65535); }, F::kAccessLevel,
       "65535"},
      {"calls", [](UserRecord& r) { r.setCallCount(7); }, F::kCalls, "00007"},
      {"kilobytes down", [](UserRecord& r) { r.setKbDownloaded(12345); }, F::kDownloaded,
       "0000012345"},
      {"kilobytes up beyond eight digits", [](UserRecord& r) { r.setKbUploaded(2'000'000'000); },
       F::kUploaded, "2000000000"},
      {"a negative count: a minus and the distance from the lowest",
       [](UserRecord& r) { r.setKbUploaded(-5); }, F::kUploaded, "-2147483643"},
  });
}

// The area is cut to twelve characters, then trailing blanks go, then zeros fill the left side.
// Area 2 therefore comes before area 10, and a shorter name before a longer one: LOCAL with seven
// zeros before GENERAL with five.
TEST(SortKey, AreasArePaddedOnTheLeftToTwelve) {
  ExpectKeys({
      {"file area 2", [](UserRecord& r) { r.setFileArea("2"); }, F::kFileArea, "000000000002"},
      {"file area 10", [](UserRecord& r) { r.setFileArea("10"); }, F::kFileArea, "000000000010"},
      {"message area LOCAL", [](UserRecord& r) { r.setMsgArea("LOCAL"); }, F::kMsgArea,
       "0000000LOCAL"},
      {"message area GENERAL", [](UserRecord& r) { r.setMsgArea("GENERAL"); }, F::kMsgArea,
       "00000GENERAL"},
      {"blanks within the first twelve go before the padding",
       [](UserRecord& r) { r.setMsgArea("NET    "); }, F::kMsgArea, "000000000NET"},
      {"only the first twelve characters count",
       [](UserRecord& r) { r.setFileArea("PROGRAMMING.DOS.UTILS"); }, F::kFileArea, "PROGRAMMING."},
  });
}

// The time of day is not part of the last-call key, so calls on one day are equal. A birth date
// without a day counts as unknown as a whole and gives six zeros, even with month and year set.
TEST(SortKey, DatesAreYearMonthDayInTwoDigitsEach) {
  ExpectKeys({
      {"birth date", [](UserRecord& r) { r.setDobDay(22), r.setDobMonth(11), r.setDobYear(1990); },
       F::kBirthDate, "901122"},
      {"a birth year of 2005",
       [](UserRecord& r) { r.setDobDay(3), r.setDobMonth(4), r.setDobYear(2005); }, F::kBirthDate,
       "050403"},
      {"an unknown birth date", [](UserRecord& r) { r.setDobMonth(4), r.setDobYear(1970); },
       F::kBirthDate, "000000"},
      {"last call", [](UserRecord& r) { r.setLastCallStamp(MakeStamp(1996, 7, 9, 23, 59, 58)); },
       F::kLastCall, "960709"},
      {"never called", [](UserRecord&) {}, F::kLastCall, "000000"},
  });
}

TEST(SortFieldOfKey, TheDialogsHotKeysInFieldOrder) {
  // The place of a character is its field number: N is 0, L is 2 and U is 14. A new field must go
  // to the same place here, in the enumeration and among the labels.
  const std::string keys = "N1LACPTFMBIS#DU";
  for (std::size_t field = 0; field < keys.size(); ++field) {
    EXPECT_EQ(SortFieldOfKey(keys[field]), static_cast<int>(field)) << keys[field];
    EXPECT_EQ(SortFieldLabels()[field].HotKey(), keys[field]);
    // Labels of equal width keep the closing marker of the dialog in one column.
    EXPECT_EQ(SortFieldLabels()[field].label.size(), 9u);
  }
  // Lower-case letters are not accepted here, so a caller that wants "n" to work has to convert it
  // first.
  for (const char other : {'Z', 'n', ' ', '\r'}) EXPECT_FALSE(SortFieldOfKey(other)) << other;
}

}  // namespace
}  // namespace tev
