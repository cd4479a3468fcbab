/*
 * Turns record values into texts for the screen and edited texts back into record fields, without
 * keeping any state. The date functions share ArrangeDate for the order of the parts and TwoDigits
 * for their width, and FormatExpiry builds on FormatStamp. The number functions meet in
 * RightAligned, which decides what happens when a value is too wide.
 */
#include "toolkit/value_format.h"

#include <algorithm>

#include "platform/text.h"
#include "userfile/flag_labels.h"

namespace tev {

namespace {

// Day, month and two-digit year in the order of the DateFormat setting.
std::string ArrangeDate(const std::string& dd, const std::string& mm, const std::string& yy,
                        DateOrder date_order) {
  switch (date_order) {
    case DateOrder::kMonthDayYear:
      return mm + "/" + dd + "/" + yy;
    case DateOrder::kYearMonthDay:
      return yy + "/" + mm + "/" + dd;
    default:
      return dd + "/" + mm + "/" + yy;
  }
}

// Eight characters, as long as a date, so the time in FormatStamp starts in the same column either
// way and FormatExpiry can recognise a missing date by comparing the first eight.
const char kUnknownDate[] = "Unknown ";

std::string RightAligned(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  if (text.size() > w) return std::string(w, '*');
  return std::string(w - text.size(), ' ') + text;
}

}  // namespace

std::string FieldToText(std::string_view field) {
  std::string text(UpToNul(field));
  text.resize(field.size(), ' ');
  return text;
}

std::string TextToField(std::string_view text, std::size_t width) {
  // For a text of blanks alone the search returns npos, and npos + 1 is 0, so the trimmed text is
  // empty.
  const std::string_view trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
  const std::string_view before_nul = UpToNul(trimmed);
  std::string field;
  // A NUL inside the trimmed text selects blank padding: "AB", NUL, "C" at width 6 becomes "AB"
  // and four blanks. Without one, "AB" at width 4 gets two NULs.
  if (before_nul.size() < trimmed.size()) {
    field = std::string(before_nul);
    field.resize(std::max(width, field.size()), ' ');
  } else {
    // Takes the untrimmed text, so trailing blanks that were typed are stored as blanks in front
    // of the NULs.
    field = std::string(text);
    if (field.size() < width) field.resize(width, '\0');
  }
  // Both branches have padded to at least the width, so this can only cut.
  field.resize(width);
  return field;
}

std::string TwoDigits(int value) {
  // The added "0" guarantees two characters to cut from: 7 gives "07", and 123 gives "0123" and
  // then "23".
  const std::string digits = "0" + std::to_string(value);
  return digits.substr(digits.size() - 2);
}

std::string FormatStamp(DateStamp stamp, DateOrder date_order) {
  const std::string date = stamp.Day() == 0
                               ? kUnknownDate
                               : ArrangeDate(TwoDigits(stamp.Day()), TwoDigits(stamp.Month()),
                                             TwoDigits(stamp.Year()), date_order);
  return date + TwoDigits(stamp.Hours()) + ":" + TwoDigits(stamp.Minutes()) + ":" +
         TwoDigits(stamp.Seconds());
}

std::string FormatBirthDate(const UserRecord& record, DateOrder date_order) {
  if (record.dobDay() == 0) return kUnknownDate;
  // A year below 10 keeps the blank in front of its single digit.
  const std::string year = " " + std::to_string(record.dobYear());
  // A year of 5 gives " 5" and one of 85 gives "85", where FormatStamp would show the first as
  // "05".
  return ArrangeDate(TwoDigits(record.dobDay()), TwoDigits(record.dobMonth()),
                     year.substr(year.size() - 2), date_order);
}

std::string FormatExpiry(const UserRecord& record, const BbsTables& tables, DateOrder date_order) {
  const std::string date = FormatStamp(record.expiryDate(), date_order).substr(0, 8);
  const bool has_date = date != kUnknownDate;
  const bool has_minutes = record.expiryMinutes() > 0;
  std::string minutes = std::to_string(record.expiryMinutes());
  // Seven columns and the "m" make eight, the width of the date that can stand in the same place.
  if (minutes.size() < 7) minutes.insert(0, 7 - minutes.size(), ' ');
  minutes += "m";
  const std::string demote = " > Demote > " + ClassName(tables, record.expiryDemoteLevel());
  const std::string hangup = " > Hangup" + std::string(12, ' ');

  // The flags are matched as whole values, not bit by bit. 5 and 9 need a date, 6 and 10 need
  // minutes above zero; when that is missing, or for another value, the result is "None".
  switch (record.expiryFlags()) {
    case 5:
      if (has_date) return date + demote;
      break;
    case 6:
      if (has_minutes) return minutes + demote;
      break;
    case 9:
      if (has_date) return date + hangup;
      break;
    case 10:
      if (has_minutes) return minutes + hangup;
      break;
  }
  // 29 characters, the same as a date with the hangup text: 8 + 9 + 12.
  return "None" + std::string(25, ' ');
}

std::string FormatNumber(std::int64_t value, int width) {
  return RightAligned(std::to_string(value), width);
}

std::string FormatHundredths(std::uint32_t hundredths, int width) {
  return RightAligned(
      std::to_string(hundredths / 100) + "." + TwoDigits(static_cast<int>(hundredths % 100)),
      width);
}

std::string SexName(std::uint8_t sex) {
  switch (sex) {
    case 1:
      return "Male   ";
    case 2:
      return "Female ";
    default:
      return "Unknown";
  }
}

std::string VideoModeName(std::uint8_t mode, std::uint8_t flags1) {
  switch (mode) {
    case 0:
      return "TTY";
    case 1:
      return (flags1 & kRipBit) != 0 ? "Rip" : "ANSI";
    default:
      return "Avatar";
  }
}

std::string HelpLevelName(std::uint8_t level) {
  switch (level) {
    case 2:
      return "Expert";
    case 4:
      return "Regular";
    case 6:
      return "Novice";
    default:
      return "";
  }
}

}  // namespace tev
