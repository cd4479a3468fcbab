/*
 * Turns one field of a record into text whose character order is the order wanted for that field.
 * SortKey gets the text from UntrimmedKey and cuts its trailing blanks. Numbers and area names are
 * padded with zeros on the left, dates are turned round to start with the year, and the other
 * texts are taken as stored. The label table serves the dialog and the hot keys; a label's
 * position is its field number, so the table must keep the order of SortField.
 */
#include "maintenance/sort_keys.h"

#include <cstdint>

#include "platform/text.h"
#include "toolkit/value_format.h"
#include "userfile/user_record.h"

namespace tev {
namespace {

constexpr DateOrder kMonthDayYear = DateOrder::kMonthDayYear;  // the date keys are built from it
constexpr std::size_t kAreaKeyWidth = 12;
// Wide enough for every 32-bit count, so that keys of any size order as
// their numbers do (keys of up to 8 digits order as with 8).
constexpr std::size_t kKilobyteKeyWidth = 10;

// Text already at or over the width is returned unchanged, so a width must cover the longest
// number for keys to compare correctly: "42" at width 5 becomes "00042".
std::string ZeroPadded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

std::string NumberKey(std::uint32_t value, std::size_t width) {
  return ZeroPadded(std::to_string(value), width);
}

// A negative count gets a "-", which orders before every digit, and then
// its distance from the lowest count, so that -10 orders before -5.
std::string SignedNumberKey(std::int32_t value, std::size_t width) {
  if (value >= 0) return NumberKey(static_cast<std::uint32_t>(value), width);
  // Worked in unsigned arithmetic, which cannot overflow: -10 gives 2147483638 and -5 gives
  // 2147483643, so -10 comes first. The lowest count itself gives 0.
  constexpr std::uint32_t kLowest = std::uint32_t{1} << 31;
  return "-" + NumberKey(static_cast<std::uint32_t>(value) - kLowest, width);
}

// A name without a blank is returned whole, since find then yields npos. The view points into the
// caller's text and must be copied before that goes away.
std::string_view FirstName(std::string_view name) {
  return name.substr(0, name.find(' '));
}

// Takes what follows the last blank, so "Ann van Berg" gives "Berg".
std::string_view LastName(std::string_view name) {
  const std::size_t blank = name.rfind(' ');
  return blank == std::string_view::npos ? name : name.substr(blank + 1);
}

// Area names are padded on the left, so that 2 sorts before 10.
std::string AreaKey(std::string_view field) {
  // Blanks must go before the padding, or they would count towards the width: "2   " becomes
  // eleven zeros and a 2. An empty field becomes twelve zeros.
  return ZeroPadded(TrimRight(UpToNul(field).substr(0, kAreaKeyWidth)), kAreaKeyWidth);
}

// "MM/DD/YY" as year, month and day; an unknown date first.
std::string DateKey(const std::string& month_day_year) {
  if (month_day_year.starts_with("Unknown")) return "000000";
  // "03/15/97" becomes "970315". The fixed positions need the month first, and substr throws on
  // text shorter than 6 characters.
  return month_day_year.substr(6, 2) + month_day_year.substr(0, 2) + month_day_year.substr(3, 2);
}

std::string LastCallKey(RecordView record) {
  const std::uint32_t words = record.Long(UserField::lastCallStamp);
  // The low 16 bits fill the first half of the stamp and the high 16 bits the second.
  const DateStamp stamp{static_cast<std::uint16_t>(words), static_cast<std::uint16_t>(words >> 16)};
  // Eight characters hold the whole date and are still enough for DateKey to recognise "Unknown".
  return DateKey(FormatStamp(stamp, kMonthDayYear).substr(0, 8));
}

std::string UntrimmedKey(RecordView record, SortField field) {
  using F = UserField;
  switch (field) {
    case SortField::kNone:
      return {};
    case SortField::kFirstName:
      return std::string(FirstName(UpToNul(record.Text(F::userName))));
    case SortField::kLastName:
      return std::string(LastName(UpToNul(record.Text(F::userName))));
    case SortField::kAccessLevel:
      // Five digits hold 65535, the largest 16-bit value.
      return NumberKey(record.Word(F::accessLevel), 5);
    case SortField::kCity:
      return std::string(UpToNul(record.Text(F::city)));
    case SortField::kPhone:
      return std::string(UpToNul(record.Text(F::phone)));
    case SortField::kDataPhone:
      return std::string(UpToNul(record.Text(F::dataPhone)));
    case SortField::kFileArea:
      return AreaKey(record.Text(F::fileArea));
    case SortField::kMsgArea:
      return AreaKey(record.Text(F::msgArea));
    case SortField::kBirthDate:
      return DateKey(FormatBirthDate(UserRecord(record), kMonthDayYear));
    case SortField::kAlias:
      return std::string(UpToNul(record.Text(F::alias)));
    case SortField::kLastCall:
      return LastCallKey(record);
    case SortField::kCalls:
      return NumberKey(record.Word(F::callCount), 5);
    case SortField::kDownloaded:
      // The cast makes stored values from 2147483648 up negative, so they order before zero.
      return SignedNumberKey(static_cast<std::int32_t>(record.Long(F::kbDownloaded)),
                             kKilobyteKeyWidth);
    case SortField::kUploaded:
      return SignedNumberKey(static_cast<std::int32_t>(record.Long(F::kbUploaded)),
                             kKilobyteKeyWidth);
  }
  return {};
}

}  // namespace

const std::array<SortFieldLabel, kSortFieldCount>& SortFieldLabels() {
  // The odd capitals mark hot keys placed inside a label because an earlier letter serves another
  // field, as T in "DaTa  Num". They must stay distinct and upper case: SortFieldOfKey compares
  // exactly and returns the first match.
  static constexpr std::array<SortFieldLabel, kSortFieldCount> kLabels = {{
      {"No Sort  ", 0},
      {"1st  Name", 0},
      {"Last Name", 0},
      {"AccessLvl", 0},
      {"City     ", 0},
      {"Phone Num", 0},
      {"DaTa  Num", 2},
      {"File Area", 0},
      {"Msg. Area", 0},
      {"DOB      ", 2},
      {"AlIas    ", 2},
      {"LaSt Call", 2},
      {"# Calls  ", 0},
      {"DnLoad Kb", 0},
      {"UpLoad Kb", 0},
  }};
  return kLabels;
}

// The position found is the field number: 'B' matches "DOB      " and gives 9.
std::optional<int> SortFieldOfKey(char key) {
  const auto& labels = SortFieldLabels();
  for (std::size_t field = 0; field < labels.size(); ++field) {
    if (labels[field].HotKey() == key) return static_cast<int>(field);
  }
  return std::nullopt;
}

std::string SortKey(RecordView record, SortField field) {
  std::string key = UntrimmedKey(record, field);
  // For an empty or all-blank key the search yields npos, and adding 1 wraps to 0, so everything
  // is erased.
  key.erase(key.find_last_not_of(' ') + 1);
  return key;
}

}  // namespace tev
