/*
 * Shows, compares and sets the dates and times of a user: stamps made of a date word and a time
 * word, the birth date in its three fields, and the days since the last call. Dates compare as day
 * numbers and times as seconds since midnight. Typed text goes through ReadDate or ReadTime both
 * for setting and for comparing, and setters write only once it has passed. A missing date counts
 * as NoDateDay, the same number that empty typed text gives, so the two compare as equal.
 */
#include <chrono>

#include "platform/clock.h"
#include "platform/text.h"
#include "userfile/field_forms.h"
#include "userfile/form_parts.h"

namespace tev::forms {
namespace {

// --- Dates and times ---

bool HoldsDate(DateStamp stamp) {
  // The month bits can hold 13 to 15 and the day bits 0, which are no date. The day is not held
  // against the length of the month: a stored 31 February counts as a date and shows as it stands.
  return stamp.Day() != 0 && stamp.Month() >= 1 && stamp.Month() <= 12;
}

// Written in place: a list or an export writes one for every user.
std::string IsoDate(int year, int month, int day) {
  // Exactly the ten characters, without a NUL, so the string is built with a length. A year above
  // 9999, which the birth year's word can hold, shows its last four digits: 12345 gives "2345".
  char text[10];
  char* at = PutTwoDigits(PutTwoDigits(text, year / 100), year % 100);
  *at++ = '-';
  at = PutTwoDigits(at, month);
  *at++ = '-';
  PutTwoDigits(at, day);
  return {text, sizeof text};
}

struct CivilDate {
  int year, month, day;
};

// Day 0 is 1970-01-01, as sys_days counts, so the context's today must count from there too: 31
// gives 1970-02-01.
std::optional<CivilDate> CivilOf(std::int64_t day_number) {
  using namespace std::chrono;
  const year_month_day date{sys_days{days{day_number}}};
  if (!date.ok()) return std::nullopt;
  return CivilDate{static_cast<int>(date.year()), static_cast<int>(unsigned(date.month())),
                   static_cast<int>(unsigned(date.day()))};
}

// "YYYY-MM-DD" of a real day; "today", "-30d" or "+7d" from today.
std::optional<CivilDate> ReadDate(std::string_view text, const FieldContext& context) {
  if (SameCaseIgnored(text, "today")) return CivilOf(context.today);
  // The length test comes first, as the number is cut out with size - 2. A bare "+d" gets this far
  // and fails as an empty number.
  if (text.size() >= 2 && (text[0] == '-' || text[0] == '+') &&
      (text.back() == 'd' || text.back() == 'D')) {
    const std::optional<std::int64_t> days = WholeNumber(text.substr(1, text.size() - 2));
    // The sign has been taken off already, so a negative number here means a doubled one, as in
    // "--5d". The limit keeps the sum with today small.
    if (!days || *days < 0 || *days > 100000) return std::nullopt;
    // With today at 20000, "-30d" gives day 19970 and "+7d" day 20007.
    return CivilOf(context.today + (text[0] == '-' ? -*days : *days));
  }
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = WholeNumber(text.substr(0, 4)), m = WholeNumber(text.substr(5, 2)),
             d = WholeNumber(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{year{static_cast<int>(*y)}, month{static_cast<unsigned>(*m)},
                            day{static_cast<unsigned>(*d)}};
  // Refuses days the calendar lacks: 2023-02-29 fails, 2024-02-29 passes.
  if (!date.ok()) return std::nullopt;
  return CivilDate{static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d)};
}

constexpr std::string_view kDateTakes = "YYYY-MM-DD, today, -Nd or +Nd, or empty for none";

std::int64_t StampDay(DateStamp stamp) {
  return HoldsDate(stamp) ? DayNumber(stamp.Year(), stamp.Month(), stamp.Day()) : NoDateDay();
}

// The time of day is left out, so two stamps of one day compare as equal.
FieldValue DateValue(const NamedField& f, RecordView user, const FieldContext&) {
  return {StampDay(user.Stamp(f.stored)), {}};
}
std::string DateText(const NamedField& f, RecordView user, const FieldContext&) {
  const DateStamp stamp = user.Stamp(f.stored);
  return HoldsDate(stamp) ? IsoDate(stamp.Year(), stamp.Month(), stamp.Day()) : "";
}
std::optional<FieldValue> DateLiteral(const NamedField&, std::string_view text,
                                      const FieldContext& context) {
  if (text.empty()) return FieldValue{NoDateDay(), {}};
  const std::optional<CivilDate> date = ReadDate(text, context);
  if (!date) return std::nullopt;
  return FieldValue{DayNumber(date->year, date->month, date->day), {}};
}

// Only the date word changes: the time of day stays as stored.
Error SetDate(const NamedField& f, std::string_view v, UserChange& change,
              const FieldContext& context) {
  // Starts from the stored stamp, so that writing it back keeps the time word.
  DateStamp stamp = change.record.Stamp(f.stored);
  if (v.empty()) {
    // A zero word has day 0 and month 0, which HoldsDate reads as no date.
    stamp.date = 0;
  } else {
    const std::optional<CivilDate> date = ReadDate(v, context);
    // The year has seven bits counted from 1980, so 2107 is the last that fits. The limit also
    // covers "today" and the relative forms.
    if (!date || date->year < 1980 || date->year > 2107) {
      return Bad(f, v, std::string(kDateTakes) + ", 1980 to 2107");
    }
    // Year, month and day are packed from the top bit down: 2024-03-15 gives 44 << 9 | 3 << 5 |
    // 15, which is 22639.
    stamp.date =
        static_cast<std::uint16_t>((date->year - 1980) << 9 | date->month << 5 | date->day);
  }
  change.record.SetStamp(f.stored, stamp);
  return std::nullopt;
}

// "HH:MM:SS" or "HH:MM"; nothing else.
std::optional<int> ReadTime(std::string_view text) {
  // The length is settled before any character is looked at, so positions 2 and 5 exist where they
  // are tested.
  if (text.size() != 5 && text.size() != 8) return std::nullopt;
  if (text[2] != ':' || (text.size() == 8 && text[5] != ':')) return std::nullopt;
  const auto h = WholeNumber(text.substr(0, 2)), m = WholeNumber(text.substr(3, 2));
  const auto s = text.size() == 8 ? WholeNumber(text.substr(6, 2)) : std::optional<std::int64_t>(0);
  if (!h || !m || !s || *h < 0 || *h > 23 || *m < 0 || *m > 59 || *s < 0 || *s > 59) {
    return std::nullopt;
  }
  // 13:45:30 gives 46800 + 2700 + 30 = 49530.
  return static_cast<int>(*h * 3600 + *m * 60 + *s);
}

FieldValue TimeValue(const NamedField& f, RecordView user, const FieldContext&) {
  const DateStamp stamp = user.Stamp(f.stored);
  return {stamp.Hours() * 3600 + stamp.Minutes() * 60 + stamp.Seconds(), {}};
}
std::string TimeText(const NamedField& f, RecordView user, const FieldContext&) {
  const DateStamp stamp = user.Stamp(f.stored);
  char text[8];
  char* at = PutTwoDigits(text, stamp.Hours());
  *at++ = ':';
  at = PutTwoDigits(at, stamp.Minutes());
  *at++ = ':';
  PutTwoDigits(at, stamp.Seconds());
  return {text, sizeof text};
}
std::optional<FieldValue> TimeLiteral(const NamedField&, std::string_view text,
                                      const FieldContext&) {
  const std::optional<int> seconds = ReadTime(text);
  if (!seconds) return std::nullopt;
  return FieldValue{*seconds, {}};
}

// Only the time word changes. A stamp keeps seconds in twos: an odd second
// goes down to the even one before it.
Error SetTime(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<int> seconds = ReadTime(v);
  if (!seconds) return Bad(f, v, "HH:MM:SS");
  DateStamp stamp = change.record.Stamp(f.stored);
  const int h = *seconds / 3600, m = *seconds / 60 % 60, s = *seconds % 60;
  // Five bits of hours, six of minutes, five of half seconds: 13:45:31 gives 26624 + 1440 + 15 =
  // 28079, which reads back as 13:45:30.
  stamp.time = static_cast<std::uint16_t>(h << 11 | m << 5 | s / 2);
  change.record.SetStamp(f.stored, stamp);
  return std::nullopt;
}

// A user without a last call counts from NoDateDay and so gets a very large number, as if the call
// were long ago. A stamp later than today gives a negative one.
FieldValue DaysSinceCallValue(const NamedField&, RecordView user, const FieldContext& context) {
  return {context.today - StampDay(user.Stamp(UserField::lastCallStamp)), {}};
}
std::string DaysSinceCallText(const NamedField& f, RecordView user, const FieldContext& context) {
  return std::to_string(DaysSinceCallValue(f, user, context).number);
}

// --- Birth date: three fields of their own ---

bool HoldsBirthDate(RecordView user) {
  const int month = user.Byte(UserField::dobMonth);
  return user.Byte(UserField::dobDay) != 0 && month >= 1 && month <= 12;
}

FieldValue BirthDateValue(const NamedField&, RecordView user, const FieldContext&) {
  if (!HoldsBirthDate(user)) return {NoDateDay(), {}};
  return {DayNumber(user.Word(UserField::dobYear), user.Byte(UserField::dobMonth),
                    user.Byte(UserField::dobDay)),
          {}};
}
std::string BirthDateText(const NamedField&, RecordView user, const FieldContext&) {
  if (!HoldsBirthDate(user)) return "";
  return IsoDate(user.Word(UserField::dobYear), user.Byte(UserField::dobMonth),
                 user.Byte(UserField::dobDay));
}

// No birth date is day 0 and month 0 of 1980, as the BBS keeps it.
Error SetBirthDate(const NamedField& f, std::string_view v, UserChange& change,
                   const FieldContext& context) {
  // Empty text skips the reading below and stores these values, which HoldsBirthDate takes for
  // none.
  CivilDate date{1980, 0, 0};
  if (!v.empty()) {
    const std::optional<CivilDate> read = ReadDate(v, context);
    if (!read || read->year < 1900 || read->year > 2099) {
      return Bad(f, v, "YYYY-MM-DD from 1900 to 2099, or empty for none");
    }
    date = *read;
  }
  // All three fields are written after the last check, so a refused date cannot leave a mix of old
  // and new parts.
  change.record.setDobYear(static_cast<std::uint16_t>(date.year));
  change.record.setDobMonth(static_cast<std::uint8_t>(date.month));
  change.record.setDobDay(static_cast<std::uint8_t>(date.day));
  return std::nullopt;
}

}  // namespace

// There is no setter, as the number is worked out from today and the last call and has no field of
// its own.
const FieldForm kDaysSinceCall{DaysSinceCallValue, DaysSinceCallText, nullptr, NumberLiteral};
const FieldForm kDate{DateValue, DateText, SetDate, DateLiteral};
const FieldForm kTime{TimeValue, TimeText, SetTime, TimeLiteral};
// DateLiteral serves here as well, because BirthDateValue gives day numbers on the same scale.
const FieldForm kBirthDate{BirthDateValue, BirthDateText, SetBirthDate, DateLiteral};

}  // namespace tev::forms
