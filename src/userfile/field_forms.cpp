/*
 * Holds the parsing, range and storage helpers that the field forms share, and the forms for
 * texts, numbers, levels, classes, hundredths, yes-or-no facts and description lines. The value
 * function and the literal function of a form fill the same half of a FieldValue, the number or
 * the text, so typed input can be compared with what a user has. Setters check first and then
 * write to the record of the UserChange; description lines go into the change's own description
 * instead. Setting a level and setting a class both end in StoreLevel, which keeps the
 * compatibility level in step with the access level.
 */
#include "userfile/field_forms.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <limits>

#include "platform/clock.h"
#include "platform/text.h"
#include "userfile/flag_labels.h"
#include "userfile/form_parts.h"
#include "userfile/record_text.h"

namespace tev::forms {

// Puts the field, the refused value and what the field takes into one message. The value is
// converted from CP437, as the message is UTF-8.
FieldError Bad(const NamedField& field, std::string_view value, std::string_view takes) {
  return {"bad value for " + std::string(field.name) + ": '" + Cp437ToUtf8(value) + "' (" +
          std::string(takes) + ")"};
}

// Cuts at the NUL before trimming: bytes after it are no part of the text, and blanks in front of
// it would not be at the end otherwise.
std::string Stored(RecordView user, UserField field) {
  return TrimRight(UpToNul(user.Text(field)));
}

// Letter by letter, without a copy: a change of many users compares each
// one's value with the class names.
bool SameCaseIgnored(std::string_view a, std::string_view b) {
  // Only A to Z are folded; accented CP437 letters must match byte for byte.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

// Takes the whole text or nothing. std::from_chars reads a minus but no plus, so a leading plus is
// dropped first.
std::optional<std::int64_t> WholeNumber(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  std::int64_t n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // "12a" stops before the end and is refused, as are blanks, empty text and a number too large
  // for 64 bits.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The width comes from the record's own layout, so the limits and the store follow the record
// being changed.
std::size_t WidthOf(const NamedField& field, const UserRecord& record) {
  return record.layout()[field.stored].width;
}

// Bytes and words are unsigned, anything wider is a signed 32-bit number. StoredNumber and
// StoreNumber split the widths the same way and must change together with this.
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
      // The cast brings back the sign: a stored 0xFFFFFFFF reads as -1.
      return static_cast<std::int32_t>(user.Long(field));
  }
}

// The casts cut without warning, a word turning 65536 into 0, so the caller must have held the
// number against RangeOf first.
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

// No range is checked, since the number is only read here and not stored: 300 is a valid literal
// for a byte field.
std::optional<FieldValue> NumberLiteral(const NamedField&, std::string_view text,
                                        const FieldContext&) {
  const std::optional<std::int64_t> n = WholeNumber(text);
  if (!n) return std::nullopt;
  return FieldValue{*n, {}};
}

// Writes two characters with no NUL and returns the place after them, so calls can be chained
// through one buffer. Only the last two digits are kept, 123 giving "23", and n must not be
// negative.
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

FieldValue NumberValue(const NamedField& f, RecordView user, const FieldContext&) {
  return {StoredNumber(user, f.stored), {}};
}

namespace {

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
    // The char may be signed: without the cast, CP437 letters from 0x80 up would be negative and
    // be refused as control characters.
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F) return Bad(f, v, "a control character");
  }
  // A text may fill the field to its last byte, with no room left for a NUL.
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
  // A name of nothing but blanks is refused as well; the text is then stored as typed, not
  // trimmed.
  if (Trim(v).empty()) return Bad(f, v, "a user needs a name");
  return SetText(f, v, change, context);
}

// --- Numbers ---

std::string NumberText(const NamedField& f, RecordView user, const FieldContext&) {
  return std::to_string(StoredNumber(user, f.stored));
}
Error SetNumber(const NamedField& f, std::string_view v, UserChange& change, const FieldContext&) {
  // The limits follow the stored width, which makes the cast in StoreNumber exact: a byte field
  // refuses 256.
  const Range range = RangeOf(WidthOf(f, change.record));
  const std::optional<std::int64_t> n = WholeNumber(v);
  if (!n || *n < range.least || *n > range.most) return Bad(f, v, RangeText(range));
  StoreNumber(change.record, f.stored, *n);
  return std::nullopt;
}

// The number is taken from the context and not from the record, so the context must be set to the
// user at hand.
FieldValue RecordNumberValue(const NamedField&, RecordView, const FieldContext& context) {
  return {context.record, {}};
}
std::string RecordNumberText(const NamedField&, RecordView, const FieldContext& context) {
  return std::to_string(context.record);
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
    // Goes on after a match on purpose: with two classes of one level and old levels 1 and 5, the
    // result is 5. A level without a class gives 0.
    if (c.level == level) old_level = c.oldLevel;
  }
  return old_level;
}

// A class name goes before a number, so a class called "100" wins over level 100.
std::optional<std::int64_t> ReadLevel(std::string_view text, const FieldContext& context) {
  if (const ValueNames::Class* c = ClassNamed(context, text)) return c->level;
  return WholeNumber(text);
}

void StoreLevel(const NamedField& f, UserRecord& record, std::uint16_t level,
                const FieldContext& context) {
  record.SetWord(f.stored, level);
  // The record keeps the compatibility level beside the access level, and a change of one alone
  // would leave them at odds. Other level fields have no such companion and leave it untouched.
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
  // The test runs before the cast to a word, which would turn 65536 into level 0.
  if (!level || *level < 0 || *level > 65535) {
    return Bad(f, v, "a whole number 0 to 65535 or an access class name");
  }
  StoreLevel(f, change.record, static_cast<std::uint16_t>(*level), context);
  return std::nullopt;
}

// The record holds a level and no class name, so the name is looked up each time; it is empty when
// no class has that level.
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
  // Only the level is stored. If an earlier class has the same level, the field shows that one's
  // name afterwards.
  StoreLevel(f, change.record, c->level, context);
  return std::nullopt;
}

// --- Hundredths ---

std::optional<std::int64_t> ReadHundredths(std::string_view text) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
  // ".5" has no units and is refused, as are a signed whole part and more than two decimals.
  if (whole.empty() || whole[0] == '-' || whole[0] == '+' || part.size() > 2) return std::nullopt;
  // A point with nothing after it, as in "12.", is refused too.
  if (point != std::string_view::npos && part.empty()) return std::nullopt;
  const std::optional<std::int64_t> units = WholeNumber(whole);
  std::optional<std::int64_t> cents = part.empty() ? 0 : WholeNumber(part);
  if (!units || !cents || (!part.empty() && part[0] == '+')) return std::nullopt;
  // A single decimal counts tenths: the 5 of "12.5" becomes 50.
  if (part.size() == 1) *cents *= 10;
  return *units * 100 + *cents;
}

std::string HundredthsText(const NamedField& f, RecordView user, const FieldContext&) {
  const std::uint16_t n = user.Word(f.stored);
  // The padding matters: 1205 must show as "12.05", not "12.5", which would read back as 1250.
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
  // 655.35 is 65535 hundredths, the most a word holds.
  if (!n || *n > 65535) return Bad(f, v, "0.00 to 655.35");
  change.record.SetWord(f.stored, static_cast<std::uint16_t>(*n));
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
  // The text is not trimmed, so a password made of blanks still counts as one.
  return !UpToNul(user.Text(UserField::password)).empty();
}

// --- Description lines ---

DescriptionLines LinesOf(RecordView user, const FieldContext& context) {
  // A context without a description reader gives the lines of an empty description.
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
  // This is 1979-12-31, one day before the first date a stamp can hold, so users without a date
  // sort before all stamped ones.
  return DayNumber(1980, 1, 1) - 1;
}

const FieldForm kText{TextValue, TextText, SetText, TextLiteral};
const FieldForm kName{TextValue, TextText, SetName, TextLiteral};
const FieldForm kNumber{NumberValue, NumberText, SetNumber, NumberLiteral};
// The forms with a null setter can be shown and compared but offer nothing to change them by.
const FieldForm kReadOnlyNumber{NumberValue, NumberText, nullptr, NumberLiteral};
const FieldForm kRecordNumber{RecordNumberValue, RecordNumberText, nullptr, NumberLiteral};
const FieldForm kLevel{NumberValue, NumberText, SetLevel, LevelLiteral};
// Levels compare as numbers and classes as texts, though both forms read and write the same kind
// of level word.
const FieldForm kClass{ClassValue, ClassText, SetClass, TextLiteral};
const FieldForm kHundredths{NumberValue, HundredthsText, SetHundredths, HundredthsLiteral};
const FieldForm kEncrypted{YesNoValue<IsEncrypted>, YesNoText<IsEncrypted>, nullptr, YesNoLiteral};
const FieldForm kHasPassword{YesNoValue<HasPassword>, YesNoText<HasPassword>, nullptr,
                             YesNoLiteral};
const FieldForm kDescription1 = LineForm<0>();
const FieldForm kDescription2 = LineForm<1>();
const FieldForm kDescription3 = LineForm<2>();

}  // namespace tev::forms
