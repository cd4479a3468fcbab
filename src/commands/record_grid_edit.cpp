/*
 * Runs the editor for one field of the grid in the field's own cells and puts the result into the
 * record buffer, tev.rec.record. EditGridField sets the input colours and picks a helper by the
 * field's kind. The text, number and stamp helpers find the stored field with FieldOf, read it,
 * hand the value to a toolkit editor at the cell's row and column and store what comes back. Birth
 * date and sex are read straight from the record, and the password and description go to editors
 * of their own.
 */
#include "commands/record_grid_edit.h"

#include <string>

#include "commands/date_editors.h"
#include "commands/description_editor.h"
#include "commands/password_expiry.h"
#include "toolkit/field_editor.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

using K = FieldKind;

// Every byte of the stored text is edited.
void EditText(Tev& tev, const GridField& field) {
  const UserField stored = FieldOf(field.value);
  const std::string before = tev.rec.record.Text(stored);
  const std::optional<std::string> text =
      EditRecordText(tev, before, field.cell.row, field.cell.column, EditMode::kRecordText,
                     static_cast<int>(before.size()), kFillShade);
  // No text back means there is nothing to store, so the field's bytes stay as they were.
  if (text) tev.rec.record.SetText(stored, *text);
}

// "dd/mm/yy" and the like without the separators.
constexpr int kBirthDateDigits = 6;

// The digits of the date as shown; nothing for "Unknown ".
std::string BirthDateDigits(const Tev& tev) {
  const std::string shown = FormatBirthDate(tev.rec.record, tev.config.DateFormat);
  if (shown == "Unknown ") return "";
  // The separators at positions 2 and 5 are skipped, whatever they are: "15/03/84" gives "150384".
  // The shown date must have its full eight characters, since substr throws when it starts past
  // the end.
  return shown.substr(0, 2) + shown.substr(3, 2) + shown.substr(6, 2);
}

// Characters other than digits are skipped, not refused: "1 " gives 1 and two blanks give 0. The
// caller makes sure that the text reaches as far as `at`.
int TwoDigitNumber(const std::string& digits, std::size_t at) {
  int n = 0;
  for (char c : digits.substr(at, 2)) {
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  }
  return n;
}

// The defaults stand for no date: day 0, month 0 and, once the century is added, the year 1980.
struct BirthDate {
  int day = 0, month = 0, year = 80;  // "Unknown "
};

// Six digits in the order of the date format; anything else, or a day or
// month out of range, is no date.
BirthDate ReadBirthDate(const std::string& digits, DateOrder date_order) {
  if (digits.size() < 6) return {};
  const int first = TwoDigitNumber(digits, 0), middle = TwoDigitNumber(digits, 2),
            last = TwoDigitNumber(digits, 4);
  BirthDate date;
  switch (date_order) {
    case DateOrder::kMonthDayYear:
      date = {middle, first, last};
      break;
    case DateOrder::kYearMonthDay:
      date = {last, middle, first};
      break;
    default:
      date = {first, middle, last};
  }
  // The limits are tested after the parts are put in order, as the same digits can be a date in
  // one order and none in another: "251284" is 25 December 84 with the day first, but has month 25
  // under kMonthDayYear.
  if (date.day > 31 || date.month > 12) return {};
  return date;
}

// Only the cell's position comes from `field`; the date is read from the record and stored as
// three separate numbers.
void EditBirthDate(Tev& tev, const GridField& field) {
  const std::string before = BirthDateDigits(tev);
  const EditResult digits = EditField(tev, before, field.cell.row, field.cell.column,
                                      EditMode::kDate, kBirthDateDigits, "");
  // A cancelled or unchanged edit keeps the stored date: a year like 1910
  // would not survive the two-digit round trip.
  if (digits.exit == EditExit::kEsc || digits.text == before) return;
  const BirthDate date = ReadBirthDate(digits.text, tev.config.DateFormat);
  UserRecord& r = tev.rec.record;
  // Two digits up to 15 belong to the 2000s and the rest to the 1900s: 15 becomes 2015, 16 becomes
  // 1916.
  r.setDobYear(static_cast<std::uint16_t>(date.year + (date.year <= 15 ? 2000 : 1900)));
  r.setDobDay(static_cast<std::uint8_t>(date.day));
  r.setDobMonth(static_cast<std::uint8_t>(date.month));
}

void EditSexField(Tev& tev) {
  tev.rec.record.setSex(EditSex(tev, tev.rec.record.sex()));
}

void EditStampPart(Tev& tev, const GridField& field, StampPart part,
                   StampTime time = StampTime::kAsStored) {
  UserRecord& r = tev.rec.record;
  const UserField stored = FieldOf(field.value);
  const DateStamp stamp = r.Stamp(stored);
  // Day 0 means there is no date, and a time is not edited without one.
  if (part == StampPart::kTime && stamp.Day() == 0) return;
  // The whole stamp goes to the editor and comes back, though `part` names the half being edited.
  r.SetStamp(stored, EditStamp(tev, stamp, field.cell.row, field.cell.column, tev.palette[15],
                               tev.palette.BackInput, part, time)
                         .stamp);
}

// A number is edited in the value's cells.
void EditLong(Tev& tev, const GridField& field) {
  const UserField stored = FieldOf(field.value);
  // The stored 32 bits are edited as a signed number and cast back unchanged: 0xFFFFFFFF is
  // offered as -1 and, if kept, stored as 0xFFFFFFFF again.
  const auto before = static_cast<std::int32_t>(tev.rec.record.Long(stored));
  const std::int32_t value =
      EditLongField(tev, before, field.cell.row, field.cell.column, WidthOf(field.value)).value;
  tev.rec.record.SetLong(stored, static_cast<std::uint32_t>(value));
}

// The width is a parameter because EditHundredths edits in one cell less than the value is drawn
// in.
void EditWord(Tev& tev, const GridField& field, int width) {
  const UserField stored = FieldOf(field.value);
  const std::uint16_t before = tev.rec.record.Word(stored);
  tev.rec.record.SetWord(
      stored, EditWordField(tev, before, field.cell.row, field.cell.column, width).value);
}

// The value's cells but the last are edited, and the last is cleared: it
// would keep a stale digit.
void EditHundredths(Tev& tev, const GridField& field) {
  // A value six cells wide is edited in the first five, and the blank goes to the cell at column +
  // 5.
  const int width = WidthOf(field.value) - 1;
  tev.screen.PrintAt(field.cell.row, field.cell.column + width, " ");
  EditWord(tev, field, width);
}

void EditByte(Tev& tev, const GridField& field) {
  const UserField stored = FieldOf(field.value);
  const std::uint8_t value = tev.rec.record.Byte(stored);
  const EditedByte edited = EditByteField(tev, value, field.cell.row, field.cell.column);
  tev.rec.record.SetByte(stored, edited.value);
}

}  // namespace

void EditGridField(Tev& tev, const GridField& field) {
  // Set before the choice of editor, since helpers such as EditHundredths print in whatever
  // colours are current.
  tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
  switch (field.kind) {
    case K::kText:
      return EditText(tev, field);
    case K::kPassword:
      PasswordCommand(tev);
      return;
    case K::kBirthDate:
      return EditBirthDate(tev, field);
    case K::kSex:
      return EditSexField(tev);
    case K::kDatePart:
      return EditStampPart(tev, field, StampPart::kDate);
    case K::kTimePart:
    case K::kTimePartOrBlank:
      return EditStampPart(tev, field, StampPart::kTime);
    case K::kDatePartStampNow:
      return EditStampPart(tev, field, StampPart::kDate, StampTime::kFromClock);
    case K::kLong:
      return EditLong(tev, field);
    case K::kWord:
      return EditWord(tev, field, WidthOf(field.value));
    case K::kHundredths:
      return EditHundredths(tev, field);
    case K::kByte:
      return EditByte(tev, field);
    case K::kDescription:
      return EditDescription(tev);
  }
}

}  // namespace tev
