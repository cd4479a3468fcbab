#include "userfile/field_forms.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>

#include "platform/clock.h"
#include "platform/text.h"
#include "userfile/flag_labels.h"
#include "userfile/record_text.h"

namespace tev::forms {
namespace {

using Error = std::optional<FieldError>;

FieldError Bad(const NamedField& field, std::string_view value, std::string_view takes) {
  return {"bad value for " + std::string(field.name) + ": '" + Cp437ToUtf8(value) + "' (" +
          std::string(takes) + ")"};
}

std::string Stored(RecordView user, UserField field) {
  return TrimRight(UpToNul(user.Text(field)));
}

// Letter by letter, without a copy: a change of many users compares each
// one's value with the class names.
bool SameCaseIgnored(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

std::optional<std::int64_t> WholeNumber(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

std::size_t WidthOf(const NamedField& field, const UserRecord& record) {
  return record.layout()[field.stored].width;
}

// --- Texts ---

FieldValue TextValue(const NamedField& f, RecordView user, const FieldContext&) {
  return {0, Stored(user, f.stored)};
}
std::string TextText(const NamedField& f, RecordView user, const FieldContext&) {
  return Stored(user, f.stored);
}
std::optional<FieldValue> TextLiteral(const NamedField&, std::string_view text,
                                      const FieldContext&) {
  return FieldValue{0, std::string(text)};
}

// A text as typed: none of the control characters, which the BBS would send
// to its callers as they are, and no longer than the field.
Error CheckText(const NamedField& f, std::string_view v, std::size_t width) {
  for (char c : v) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F) return Bad(f, v, "a control character");
  }
  if (v.size() > width) {
    return Bad(f, v, "at most " + std::to_string(width) + " characters");
  }
  return std::nullopt;
}

Error SetText(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  if (Error e = CheckText(f, v, WidthOf(f, change.record))) return e;
  change.record.SetText(f.stored, v);
  return std::nullopt;
}

Error SetName(const NamedField& f, std::string_view v, UserChange& change,
              const FieldContext& context) {
  if (Trim(v).empty()) return Bad(f, v, "a user needs a name");
  return SetText(f, v, change, context);
}

// --- Numbers ---

struct Range {
  std::int64_t least, most;
};

Range RangeOf(std::size_t width) {
  switch (width) {
    case 1:
      return {0, 255};
    case 2:
      return {0, 65535};
    default:
      return {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
  }
}

std::int64_t StoredNumber(RecordView user, UserField field) {
  switch (user.layout()[field].width) {
    case 1:
      return user.Byte(field);
    case 2:
      return user.Word(field);
    default:
      return static_cast<std::int32_t>(user.Long(field));
  }
}

void StoreNumber(UserRecord& record, UserField field, std::int64_t n) {
  switch (record.layout()[field].width) {
    case 1:
      record.SetByte(field, static_cast<std::uint8_t>(n));
      break;
    case 2:
      record.SetWord(field, static_cast<std::uint16_t>(n));
      break;
    default:
      record.SetLong(field, static_cast<std::uint32_t>(static_cast<std::int32_t>(n)));
  }
}

std::string RangeText(Range range) {
  return "a whole number " + std::to_string(range.least) + " to " + std::to_string(range.most);
}

FieldValue NumberValue(const NamedField& f, RecordView user, const FieldContext&) {
  return {StoredNumber(user, f.stored), {}};
}
std::string NumberText(const NamedField& f, RecordView user, const FieldContext&) {
  return std::to_string(StoredNumber(user, f.stored));
}
std::optional<FieldValue> NumberLiteral(const NamedField&, std::string_view text,
                                        const FieldContext&) {
  const std::optional<std::int64_t> n = WholeNumber(text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}

Error SetNumber(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const Range range = RangeOf(WidthOf(f, change.record));
  const std::optional<std::int64_t> n = WholeNumber(v);
  if (!n || *n < range.least || *n > range.most) return Bad(f, v, RangeText(range));
  StoreNumber(change.record, f.stored, *n);
  return std::nullopt;
}

FieldValue RecordNumberValue(const NamedField&, RecordView, const FieldContext& context) {
  return {context.record, {}};
}
std::string RecordNumberText(const NamedField&, RecordView, const FieldContext& context) {
  return std::to_string(context.record);
}

// --- Dates and times ---

bool HoldsDate(DateStamp stamp) {
  return stamp.Day() != 0 && stamp.Month() >= 1 && stamp.Month() <= 12;
}

char* PutTwoDigits(char* at, int n) {
  *at++ = static_cast<char>('0' + n / 10 % 10);
  *at++ = static_cast<char>('0' + n % 10);
  return at;
}

std::string TwoDigits(int n) {
  char digits[2];
  PutTwoDigits(digits, n);
  return {digits, 2};
}

// Written in place: a list or an export writes one for every user.
std::string IsoDate(int year, int month, int day) {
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
  if (text.size() >= 2 && (text[0] == '-' || text[0] == '+') &&
      (text.back() == 'd' || text.back() == 'D')) {
    const std::optional<std::int64_t> days = WholeNumber(text.substr(1, text.size() - 2));
    if (!days || *days < 0 || *days > 100000) return std::nullopt;
    return CivilOf(context.today + (text[0] == '-' ? -*days : *days));
  }
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto y = WholeNumber(text.substr(0, 4)), m = WholeNumber(text.substr(5, 2)),
             d = WholeNumber(text.substr(8, 2));
  if (!y || !m || !d) return std::nullopt;
  using namespace std::chrono;
  const year_month_day date{year{static_cast<int>(*y)}, month{static_cast<unsigned>(*m)},
                            day{static_cast<unsigned>(*d)}};
  if (!date.ok()) return std::nullopt;
  return CivilDate{static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d)};
}

constexpr std::string_view kDateTakes = "YYYY-MM-DD, today, -Nd or +Nd, or empty for none";

std::int64_t StampDay(DateStamp stamp) {
  return HoldsDate(stamp) ? DayNumber(stamp.Year(), stamp.Month(), stamp.Day()) : NoDateDay();
}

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
  DateStamp stamp = change.record.Stamp(f.stored);
  if (v.empty()) {
    stamp.date = 0;
  } else {
    const std::optional<CivilDate> date = ReadDate(v, context);
    if (!date || date->year < 1980 || date->year > 2107) {
      return Bad(f, v, std::string(kDateTakes) + ", 1980 to 2107");
    }
    stamp.date =
        static_cast<std::uint16_t>((date->year - 1980) << 9 | date->month << 5 | date->day);
  }
  change.record.SetStamp(f.stored, stamp);
  return std::nullopt;
}

// "HH:MM:SS" or "HH:MM"; nothing else.
std::optional<int> ReadTime(std::string_view text) {
  if (text.size() != 5 && text.size() != 8) return std::nullopt;
  if (text[2] != ':' || (text.size() == 8 && text[5] != ':')) return std::nullopt;
  const auto h = WholeNumber(text.substr(0, 2)), m = WholeNumber(text.substr(3, 2));
  const auto s = text.size() == 8 ? WholeNumber(text.substr(6, 2)) : std::optional<std::int64_t>(0);
  if (!h || !m || !s || *h < 0 || *h > 23 || *m < 0 || *m > 59 || *s < 0 || *s > 59) {
    return std::nullopt;
  }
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
  stamp.time = static_cast<std::uint16_t>(h << 11 | m << 5 | s / 2);
  change.record.SetStamp(f.stored, stamp);
  return std::nullopt;
}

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
  CivilDate date{1980, 0, 0};
  if (!v.empty()) {
    const std::optional<CivilDate> read = ReadDate(v, context);
    if (!read || read->year < 1900 || read->year > 2099) {
      return Bad(f, v, "YYYY-MM-DD from 1900 to 2099, or empty for none");
    }
    date = *read;
  }
  change.record.setDobYear(static_cast<std::uint16_t>(date.year));
  change.record.setDobMonth(static_cast<std::uint8_t>(date.month));
  change.record.setDobDay(static_cast<std::uint8_t>(date.day));
  return std::nullopt;
}

// --- Levels and classes ---

const ValueNames::Class* ClassOfLevel(const FieldContext& context, std::int64_t level) {
  if (context.names == nullptr) return nullptr;
  for (const ValueNames::Class& c : context.names->classes) {
    if (c.level == level) return &c;
  }
  return nullptr;
}

const ValueNames::Class* ClassNamed(const FieldContext& context, std::string_view name) {
  if (context.names == nullptr) return nullptr;
  for (const ValueNames::Class& c : context.names->classes) {
    if (SameCaseIgnored(c.name, name)) return &c;
  }
  return nullptr;
}

// The BBS takes the compatibility level of the last class of a level.
std::uint16_t OldLevelOf(const FieldContext& context, std::uint16_t level) {
  std::uint16_t old_level = 0;
  if (context.names == nullptr) return old_level;
  for (const ValueNames::Class& c : context.names->classes) {
    if (c.level == level) old_level = c.oldLevel;
  }
  return old_level;
}

std::optional<std::int64_t> ReadLevel(std::string_view text, const FieldContext& context) {
  if (const ValueNames::Class* c = ClassNamed(context, text)) return c->level;
  return WholeNumber(text);
}

void StoreLevel(const NamedField& f, UserRecord& record, std::uint16_t level,
                const FieldContext& context) {
  record.SetWord(f.stored, level);
  if (f.stored == UserField::accessLevel) record.setClassOldLevel(OldLevelOf(context, level));
}

std::optional<FieldValue> LevelLiteral(const NamedField&, std::string_view text,
                                       const FieldContext& context) {
  const std::optional<std::int64_t> level = ReadLevel(text, context);
  if (!level) return std::nullopt;
  return FieldValue{*level, {}};
}

Error SetLevel(const NamedField& f, std::string_view v, UserChange& change,
               const FieldContext& context) {
  const std::optional<std::int64_t> level = ReadLevel(v, context);
  if (!level || *level < 0 || *level > 65535) {
    return Bad(f, v, "a whole number 0 to 65535 or an access class name");
  }
  StoreLevel(f, change.record, static_cast<std::uint16_t>(*level), context);
  return std::nullopt;
}

std::string ClassText(const NamedField& f, RecordView user, const FieldContext& context) {
  const ValueNames::Class* c = ClassOfLevel(context, user.Word(f.stored));
  return c != nullptr ? c->name : "";
}
FieldValue ClassValue(const NamedField& f, RecordView user, const FieldContext& context) {
  return {0, ClassText(f, user, context)};
}

Error SetClass(const NamedField& f, std::string_view v, UserChange& change,
               const FieldContext& context) {
  const ValueNames::Class* c = ClassNamed(context, v);
  if (c == nullptr) return Bad(f, v, "the name of an access class");
  StoreLevel(f, change.record, c->level, context);
  return std::nullopt;
}

// --- Hundredths ---

std::optional<std::int64_t> ReadHundredths(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
  if (whole.empty() || whole[0] == '-' || whole[0] == '+' || part.size() > 2) return std::nullopt;
  if (point != std::string_view::npos && part.empty()) return std::nullopt;
  const std::optional<std::int64_t> units = WholeNumber(whole);
  std::optional<std::int64_t> cents = part.empty() ? 0 : WholeNumber(part);
  if (!units || !cents || (!part.empty() && part[0] == '+')) return std::nullopt;
  if (part.size() == 1) *cents *= 10;
  return *units * 100 + *cents;
}

std::string HundredthsText(const NamedField& f, RecordView user, const FieldContext&) {
  const std::uint16_t n = user.Word(f.stored);
  return std::to_string(n / 100) + "." + TwoDigits(n % 100);
}
std::optional<FieldValue> HundredthsLiteral(const NamedField&, std::string_view text,
                                            const FieldContext&) {
  const std::optional<std::int64_t> n = ReadHundredths(text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
Error SetHundredths(const NamedField& f, std::string_view v, UserChange& change,
                    const FieldContext&) {
  const std::optional<std::int64_t> n = ReadHundredths(v);
  if (!n || *n > 65535) return Bad(f, v, "0.00 to 655.35");
  change.record.SetWord(f.stored, static_cast<std::uint16_t>(*n));
  return std::nullopt;
}

// --- Choices ---

struct Choice {
  std::string_view name;
  std::int64_t value;
};

template <std::size_t N>
std::string ChoicesText(const Choice (&choices)[N]) {
  std::string text = "one of";
  for (const Choice& c : choices) text += " " + std::string(c.name);
  return text;
}

template <std::size_t N>
std::optional<std::int64_t> ChoiceNamed(const Choice (&choices)[N], std::string_view name) {
  for (const Choice& c : choices) {
    if (SameCaseIgnored(c.name, name)) return c.value;
  }
  return std::nullopt;
}

template <std::size_t N>
std::string ChoiceName(const Choice (&choices)[N], std::int64_t value) {
  for (const Choice& c : choices) {
    if (c.value == value) return std::string(c.name);
  }
  return std::to_string(value);
}

// A byte or word whose values have names; a stored value without one is
// shown, and may be given, as its number.
template <const auto& kChoices>
FieldValue NamedNumberValue(const NamedField& f, RecordView user, const FieldContext&) {
  return {StoredNumber(user, f.stored), {}};
}
template <const auto& kChoices>
std::string NamedNumberText(const NamedField& f, RecordView user, const FieldContext&) {
  return ChoiceName(kChoices, StoredNumber(user, f.stored));
}
template <const auto& kChoices>
std::optional<FieldValue> NamedNumberLiteral(const NamedField&, std::string_view text,
                                             const FieldContext&) {
  std::optional<std::int64_t> n = ChoiceNamed(kChoices, text);
  if (!n) n = WholeNumber(text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
template <const auto& kChoices>
Error SetNamedNumber(const NamedField& f, std::string_view v, UserChange& change,
                     const FieldContext& context) {
  const Range range = RangeOf(WidthOf(f, change.record));
  const std::optional<FieldValue> n = NamedNumberLiteral<kChoices>(f, v, context);
  if (!n || n->number < range.least || n->number > range.most) {
    return Bad(f, v, ChoicesText(kChoices));
  }
  StoreNumber(change.record, f.stored, n->number);
  return std::nullopt;
}

template <const auto& kChoices>
constexpr FieldForm NamedNumberForm() {
  return {NamedNumberValue<kChoices>, NamedNumberText<kChoices>, SetNamedNumber<kChoices>,
          NamedNumberLiteral<kChoices>};
}

constexpr Choice kHelpLevels[] = {{"expert", 2}, {"regular", 4}, {"novice", 6}};
constexpr Choice kSexes[] = {{"unknown", 0}, {"male", 1}, {"female", 2}};

// The record state: anything but deleted or permanent is a normal user.
constexpr Choice kStates[] = {
    {"normal", kStateNormal}, {"deleted", kStateDeleted}, {"permanent", kStatePermanent}};

std::int64_t StateOf(std::uint16_t stored) {
  return stored == kStateDeleted || stored == kStatePermanent ? stored : kStateNormal;
}
FieldValue StateValue(const NamedField&, RecordView user, const FieldContext&) {
  return {StateOf(user.Word(UserField::recordState)), {}};
}
std::string StateText(const NamedField&, RecordView user, const FieldContext&) {
  return ChoiceName(kStates, StateOf(user.Word(UserField::recordState)));
}
std::optional<FieldValue> StateLiteral(const NamedField&, std::string_view text,
                                       const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kStates, text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
Error SetState(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kStates, v);
  if (!n) return Bad(f, v, ChoicesText(kStates));
  change.record.setRecordState(static_cast<std::uint16_t>(*n));
  return std::nullopt;
}

// "rip" is no mode byte of its own: ANSI with the RIP and hot-key bits set.
constexpr Choice kVideoModes[] = {{"tty", 0}, {"ansi", 1}, {"avatar", 2}, {"rip", 3}};
constexpr std::uint8_t kAnsi = 1;
constexpr std::int64_t kRip = 3;

std::int64_t VideoModeOf(RecordView user) {
  const std::uint8_t mode = user.Byte(UserField::videoMode);
  if (mode == kAnsi && (user.Byte(UserField::flags1) & kRipBit) != 0) return kRip;
  return mode > 2 ? 2 : mode;
}
FieldValue VideoModeValue(const NamedField&, RecordView user, const FieldContext&) {
  return {VideoModeOf(user), {}};
}
std::string VideoModeText(const NamedField&, RecordView user, const FieldContext&) {
  return ChoiceName(kVideoModes, VideoModeOf(user));
}
std::optional<FieldValue> VideoModeLiteral(const NamedField&, std::string_view text,
                                           const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kVideoModes, text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
Error SetVideoMode(const NamedField& f, std::string_view v, UserChange& change,
                   const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kVideoModes, v);
  if (!n) return Bad(f, v, ChoicesText(kVideoModes));
  UserRecord& r = change.record;
  if (*n == kRip) {
    r.setVideoMode(kAnsi);
    r.setFlags1(static_cast<std::uint8_t>(r.flags1() | kRipBit | kHotKeysBit));
  } else {
    r.setVideoMode(static_cast<std::uint8_t>(*n));
    r.setFlags1(static_cast<std::uint8_t>(r.flags1() & ~kRipBit));
  }
  return std::nullopt;
}

// Two choices share the expiry's flag byte: what it counts, and what
// happens then.
constexpr std::uint8_t kExpiryByMask = 0x03, kExpiryActionMask = 0x0C;
constexpr Choice kExpiryByChoices[] = {{"none", 0}, {"date", 1}, {"minutes", 2}};
constexpr Choice kExpiryActionChoices[] = {{"none", 0}, {"demote", 4}, {"hang_up", 8}};

template <const auto& kChoices, std::uint8_t kMask>
FieldValue MaskValue(const NamedField&, RecordView user, const FieldContext&) {
  return {user.Byte(UserField::expiryFlags) & kMask, {}};
}
template <const auto& kChoices, std::uint8_t kMask>
std::string MaskText(const NamedField& f, RecordView user, const FieldContext& context) {
  return ChoiceName(kChoices, MaskValue<kChoices, kMask>(f, user, context).number);
}
template <const auto& kChoices, std::uint8_t kMask>
std::optional<FieldValue> MaskLiteral(const NamedField&, std::string_view text,
                                      const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kChoices, text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}
template <const auto& kChoices, std::uint8_t kMask>
Error SetMask(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<std::int64_t> n = ChoiceNamed(kChoices, v);
  if (!n) return Bad(f, v, ChoicesText(kChoices));
  const std::uint8_t kept = change.record.expiryFlags() & static_cast<std::uint8_t>(~kMask);
  change.record.setExpiryFlags(static_cast<std::uint8_t>(kept | *n));
  return std::nullopt;
}
template <const auto& kChoices, std::uint8_t kMask>
constexpr FieldForm MaskForm() {
  return {MaskValue<kChoices, kMask>, MaskText<kChoices, kMask>, SetMask<kChoices, kMask>,
          MaskLiteral<kChoices, kMask>};
}

// --- Names from the configuration ---

const std::vector<std::string>* ConfiguredNames(const NamedField& f, const FieldContext& context) {
  if (context.names == nullptr) return nullptr;
  switch (f.stored) {
    case UserField::language:
      return &context.names->languages;
    case UserField::protocol:
      return &context.names->protocols;
    default:
      return &context.names->archivers;
  }
}

std::string ConfiguredText(const NamedField& f, RecordView user, const FieldContext& context) {
  const std::uint8_t n = user.Byte(f.stored);
  const std::vector<std::string>* names = ConfiguredNames(f, context);
  if (names != nullptr && n < names->size()) {
    const std::string name = Trim((*names)[n]);
    if (!name.empty()) return name;
  }
  return std::to_string(n);
}
std::optional<FieldValue> ConfiguredLiteral(const NamedField& f, std::string_view text,
                                            const FieldContext& context) {
  if (const std::vector<std::string>* names = ConfiguredNames(f, context)) {
    for (std::size_t i = 0; i < names->size(); ++i) {
      const std::string name = Trim((*names)[i]);
      if (!name.empty() && SameCaseIgnored(name, text)) {
        return FieldValue{static_cast<std::int64_t>(i), {}};
      }
    }
  }
  return NumberLiteral(f, text, context);
}
Error SetConfigured(const NamedField& f, std::string_view v, UserChange& change,
                    const FieldContext& context) {
  const std::optional<FieldValue> n = ConfiguredLiteral(f, v, context);
  if (!n || n->number < 0 || n->number > 255) return Bad(f, v, "a name the BBS gives, or 0 to 255");
  change.record.SetByte(f.stored, static_cast<std::uint8_t>(n->number));
  return std::nullopt;
}

// --- Sets of flags and keys ---

// How a set is given: exactly these ("A B", "=A B"), or these added and
// those taken away ("+A -B").
struct SetEdit {
  std::int64_t add = 0, remove = 0;
  bool whole = true;
};

// Reads blank- or comma-separated items (flags) or runs of characters
// (keys) through `bit_of`, which gives nothing for an unknown one.
template <class BitOf>
std::optional<SetEdit> ReadSetEdit(std::string_view text, bool items_are_words, BitOf bit_of) {
  SetEdit edit;
  if (!text.empty() && text[0] == '=') text.remove_prefix(1);
  char sign = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == ' ' || c == ',') {
      ++at;
      sign = 0;
      continue;
    }
    if (c == '+' || c == '-') {
      sign = c;
      edit.whole = false;
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    if (items_are_words) {
      while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != '+' &&
             text[end] != '-') {
        ++end;
      }
    }
    const std::optional<std::int64_t> bit = bit_of(text.substr(at, end - at));
    if (!bit) return std::nullopt;
    (sign == '-' ? edit.remove : edit.add) |= *bit;
    at = end;
  }
  // "+A B" mixes the two ways: B is taken as added.
  return edit;
}

std::int64_t Applied(const SetEdit& edit, std::int64_t current) {
  return ((edit.whole ? 0 : current) | edit.add) & ~edit.remove;
}

std::optional<std::int64_t> FlagBit(std::string_view label) {
  for (std::size_t i = 0; i < kFlagLabels.size(); ++i) {
    if (SameCaseIgnored(kFlagLabels[i].name, label)) return std::int64_t{1} << i;
  }
  return std::nullopt;
}

std::int64_t ShownFlags(RecordView user) {
  std::int64_t shown = 0;
  const unsigned flags1 = user.Byte(UserField::flags1), flags2 = user.Word(UserField::flags2);
  for (std::size_t i = 0; i < kFlagLabels.size(); ++i) {
    const FlagLabel& label = kFlagLabels[i];
    const unsigned bits = label.word == FlagWord::kFlags1 ? flags1 : flags2;
    if (((bits >> label.bit & 1) != 0) != label.inverted) shown |= std::int64_t{1} << i;
  }
  return shown;
}

std::string FlagsTextOf(std::int64_t shown) {
  std::string text;
  for (std::size_t i = 0; i < kFlagLabels.size(); ++i) {
    if ((shown >> i & 1) == 0) continue;
    if (!text.empty()) text += ' ';
    text += kFlagLabels[i].name;
  }
  return text;
}

std::string FlagsTakes() {
  return "flag labels, as \"A B\", \"+A -B\" or empty: " + FlagsTextOf((1 << 12) - 1);
}

FieldValue FlagsValue(const NamedField&, RecordView user, const FieldContext&) {
  return {ShownFlags(user), {}};
}
std::string FlagsText(const NamedField&, RecordView user, const FieldContext&) {
  return FlagsTextOf(ShownFlags(user));
}
std::optional<FieldValue> FlagsLiteral(const NamedField&, std::string_view text,
                                       const FieldContext&) {
  const std::optional<SetEdit> edit = ReadSetEdit(text, true, FlagBit);
  if (!edit || !edit->whole) return std::nullopt;
  return FieldValue{edit->add, {}};
}

// Only the labelled bits change; a RIP caller keeps hot keys.
Error SetFlags(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<SetEdit> edit = ReadSetEdit(v, true, FlagBit);
  if (!edit) return Bad(f, v, FlagsTakes());
  UserRecord& r = change.record;
  const std::int64_t shown = Applied(*edit, ShownFlags(r.view()));
  unsigned flags1 = r.flags1(), flags2 = r.flags2();
  for (std::size_t i = 0; i < kFlagLabels.size(); ++i) {
    const FlagLabel& label = kFlagLabels[i];
    unsigned& bits = label.word == FlagWord::kFlags1 ? flags1 : flags2;
    const bool stored = ((shown >> i & 1) != 0) != label.inverted;
    bits = stored ? bits | 1u << label.bit : bits & ~(1u << label.bit);
  }
  if ((flags1 & kRipBit) != 0 && (flags1 & kHotKeysBit) == 0) {
    return Bad(f, v, "a RIP caller keeps HotKy");
  }
  r.setFlags1(static_cast<std::uint8_t>(flags1));
  r.setFlags2(static_cast<std::uint16_t>(flags2));
  return std::nullopt;
}

std::optional<std::int64_t> KeyBit(std::string_view character) {
  const char c = UpperChar(character[0]);
  for (int key = 0; key < 32; ++key) {
    if (KeyCharacter(key) == c) return std::int64_t{1} << key;
  }
  return std::nullopt;
}

std::string KeysLetters(std::uint32_t keys) {
  std::string text;
  for (int key = 0; key < 32; ++key) {
    if ((keys >> key & 1) != 0) text += KeyCharacter(key);
  }
  return text;
}

FieldValue KeysValue(const NamedField&, RecordView user, const FieldContext&) {
  return {user.Long(UserField::keys), {}};
}
std::string KeysText(const NamedField&, RecordView user, const FieldContext&) {
  return KeysLetters(user.Long(UserField::keys));
}
std::optional<FieldValue> KeysLiteral(const NamedField&, std::string_view text,
                                      const FieldContext&) {
  const std::optional<SetEdit> edit = ReadSetEdit(text, false, KeyBit);
  if (!edit || !edit->whole) return std::nullopt;
  return FieldValue{edit->add, {}};
}
Error SetKeys(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  const std::optional<SetEdit> edit = ReadSetEdit(v, false, KeyBit);
  if (!edit) return Bad(f, v, "keys 1-8 and A-X, as \"AB\", \"+AB -C\" or empty");
  change.record.setKeys(static_cast<std::uint32_t>(Applied(*edit, change.record.keys())));
  return std::nullopt;
}

// --- Yes or no ---

template <bool (*kHolds)(RecordView)>
FieldValue YesNoValue(const NamedField&, RecordView user, const FieldContext&) {
  return {kHolds(user) ? 1 : 0, {}};
}
template <bool (*kHolds)(RecordView)>
std::string YesNoText(const NamedField&, RecordView user, const FieldContext&) {
  return kHolds(user) ? "yes" : "no";
}
std::optional<FieldValue> YesNoLiteral(const NamedField&, std::string_view text,
                                       const FieldContext&) {
  if (SameCaseIgnored(text, "yes") || SameCaseIgnored(text, "true")) return FieldValue{1, {}};
  if (SameCaseIgnored(text, "no") || SameCaseIgnored(text, "false")) return FieldValue{0, {}};
  return std::nullopt;
}

bool IsEncrypted(RecordView user) {
  return (user.Byte(UserField::flags1) & kEncryptedPassword) != 0;
}
bool HasPassword(RecordView user) {
  return !UpToNul(user.Text(UserField::password)).empty();
}

// --- Description lines ---

DescriptionLines LinesOf(RecordView user, const FieldContext& context) {
  return SplitDescription(context.description ? context.description(user) : "");
}

template <std::size_t kLine>
FieldValue LineValue(const NamedField&, RecordView user, const FieldContext& context) {
  return {0, TrimRight(LinesOf(user, context)[kLine])};
}
template <std::size_t kLine>
std::string LineText(const NamedField&, RecordView user, const FieldContext& context) {
  return TrimRight(LinesOf(user, context)[kLine]);
}
template <std::size_t kLine>
Error SetLine(const NamedField& f, std::string_view v, UserChange& change,
              const FieldContext& context) {
  if (Error e = CheckText(f, v, kDescriptionLineWidth)) return e;
  if (!change.description) change.description = LinesOf(change.record.view(), context);
  (*change.description)[kLine] = std::string(v);
  return std::nullopt;
}
template <std::size_t kLine>
constexpr FieldForm LineForm() {
  return {LineValue<kLine>, LineText<kLine>, SetLine<kLine>, TextLiteral};
}

}  // namespace

std::int64_t NoDateDay() {
  return DayNumber(1980, 1, 1) - 1;
}

const FieldForm kText{TextValue, TextText, SetText, TextLiteral};
const FieldForm kName{TextValue, TextText, SetName, TextLiteral};
const FieldForm kNumber{NumberValue, NumberText, SetNumber, NumberLiteral};
const FieldForm kReadOnlyNumber{NumberValue, NumberText, nullptr, NumberLiteral};
const FieldForm kRecordNumber{RecordNumberValue, RecordNumberText, nullptr, NumberLiteral};
const FieldForm kDaysSinceCall{DaysSinceCallValue, DaysSinceCallText, nullptr, NumberLiteral};
const FieldForm kLevel{NumberValue, NumberText, SetLevel, LevelLiteral};
const FieldForm kClass{ClassValue, ClassText, SetClass, TextLiteral};
const FieldForm kHundredths{NumberValue, HundredthsText, SetHundredths, HundredthsLiteral};
const FieldForm kDate{DateValue, DateText, SetDate, DateLiteral};
const FieldForm kTime{TimeValue, TimeText, SetTime, TimeLiteral};
const FieldForm kBirthDate{BirthDateValue, BirthDateText, SetBirthDate, DateLiteral};
const FieldForm kState{StateValue, StateText, SetState, StateLiteral};
const FieldForm kHelpLevel = NamedNumberForm<kHelpLevels>();
const FieldForm kSex = NamedNumberForm<kSexes>();
const FieldForm kVideoMode{VideoModeValue, VideoModeText, SetVideoMode, VideoModeLiteral};
const FieldForm kExpiryBy = MaskForm<kExpiryByChoices, kExpiryByMask>();
const FieldForm kExpiryAction = MaskForm<kExpiryActionChoices, kExpiryActionMask>();
const FieldForm kConfiguredName{NumberValue, ConfiguredText, SetConfigured, ConfiguredLiteral};
const FieldForm kFlags{FlagsValue, FlagsText, SetFlags, FlagsLiteral};
const FieldForm kKeys{KeysValue, KeysText, SetKeys, KeysLiteral};
const FieldForm kEncrypted{YesNoValue<IsEncrypted>, YesNoText<IsEncrypted>, nullptr, YesNoLiteral};
const FieldForm kHasPassword{YesNoValue<HasPassword>, YesNoText<HasPassword>, nullptr,
                             YesNoLiteral};
const FieldForm kDescription1 = LineForm<0>();
const FieldForm kDescription2 = LineForm<1>();
const FieldForm kDescription3 = LineForm<2>();

}  // namespace tev::forms
