#include "commands/record_grid.h"

#include <algorithm>
#include <array>

#include "screen/record_screen.h"
#include "state/colours.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

using F = UserField;
using K = FieldKind;

using V = RecordValue;

// A field edited where the record screen shows its value, lead columns into
// the value's picture.
constexpr GridField Field(RecordValue value, FieldKind kind, UserField field, int width,
                          int lead = 0) {
  const ValuePlace& place = PlaceOf(value);
  return {value, {place.row, place.column + lead}, kind, field, width};
}

// The screen sizes are pictures of five blanks and three digits.
constexpr int kScreenSizeLead = 5;

constexpr std::array kGrid = {
    Field(V::kUserName, K::kText, F::userName, 36),
    Field(V::kPassword, K::kPassword, F::password, 16),
    Field(V::kCity, K::kText, F::city, 36),
    Field(V::kAlias, K::kText, F::alias, 21),
    Field(V::kPhone, K::kText, F::phone, 15),
    Field(V::kDataPhone, K::kText, F::dataPhone, 19),
    Field(V::kBirthDate, K::kBirthDate, F::dobDay, 6),
    Field(V::kSex, K::kSex, F::sex, 1),
    Field(V::kFirstCallDate, K::kDatePart, F::firstCallStamp, 6),
    Field(V::kFirstCallTime, K::kTimePartOrBlank, F::firstCallStamp, 6),
    Field(V::kLastCallDate, K::kDatePart, F::lastCallStamp, 6),
    Field(V::kLastCallTime, K::kTimePart, F::lastCallStamp, 6),
    Field(V::kFilesToday, K::kLong, F::filesDownloadedToday, 8),
    Field(V::kKbToday, K::kLong, F::kbDownloadedToday, 8),
    Field(V::kMatrixCredit, K::kHundredths, F::matrixCredit, 5),
    Field(V::kCallCount, K::kWord, F::callCount, 5),
    Field(V::kMsgsRead, K::kLong, F::msgsRead, 8),
    Field(V::kFilesDown, K::kLong, F::filesDownloaded, 8),
    Field(V::kKbDown, K::kLong, F::kbDownloaded, 8),
    Field(V::kMatrixDebit, K::kHundredths, F::matrixDebit, 5),
    Field(V::kCallsToday, K::kWord, F::callsToday, 5),
    Field(V::kMsgsWritten, K::kLong, F::msgsWritten, 8),
    Field(V::kFilesUp, K::kLong, F::filesUploaded, 8),
    Field(V::kKbUp, K::kLong, F::kbUploaded, 8),
    Field(V::kPointCredit, K::kLong, F::pointCredit, 8),
    Field(V::kTimeToday, K::kWord, F::timeToday, 5),
    Field(V::kScreenWidth, K::kByte, F::screenWidth, 3, kScreenSizeLead),
    Field(V::kLastFileScan, K::kDatePartStampNow, F::lastFileScanStamp, 6),
    Field(V::kPointDebit, K::kLong, F::pointDebit, 8),
    Field(V::kTimeCredit, K::kWord, F::timeCredit, 5),
    Field(V::kScreenLength, K::kByte, F::screenLength, 3, kScreenSizeLead),
    GridField{V::kDescription,
              {kDescriptionLabelRow, kDescriptionLabelColumn},
              K::kDescription,
              F::descriptionOffset,
              12},
};

const GridField& FieldOf(RecordValue value) {
  return *std::find_if(kGrid.begin(), kGrid.end(),
                       [&](const GridField& field) { return field.value == value; });
}

Colours CursorColours(const Tev& tev) {
  const Palette& p = tev.palette;
  return tev.config.ColourScheme == kMono ? Colours{0, p[2]} : Colours{p[15], p[2]};
}

// The label belongs to the frame: where the values stand on black, it keeps
// the frame's background.
Colours DescriptionLabelColours(const Tev& tev) {
  const Colours plain = ValueColours(tev);
  return plain.background == 0 ? Colours{tev.palette[14], tev.palette.BackScreen} : plain;
}

void Print(Tev& tev, GridCell cell, Colours colours, const std::string& text) {
  SetColours(tev, colours);
  tev.screen.PrintAt(cell.row, cell.column, text);
}

}  // namespace

std::span<const GridField> GridFields() {
  return kGrid;
}

const GridField& FieldAt(GridCell cell) {
  const auto at = std::find_if(kGrid.begin(), kGrid.end(),
                               [&](const GridField& field) { return field.cell == cell; });
  return at == kGrid.end() ? kGrid.back() : *at;
}

std::string ShownValue(const Tev& tev, const GridField& field) {
  const UserRecord& r = tev.rec.record;
  const DateOrder date_order = tev.config.DateFormat;
  const auto stamp = [&] { return FormatStamp(r.Stamp(field.field), date_order); };
  const auto date = [&] { return stamp().substr(0, 8); };
  switch (field.kind) {
    case K::kText:
      return FieldToText(r.Text(field.field));
    case K::kPassword:
      return ShownPassword(tev);
    case K::kBirthDate:
      return FormatBirthDate(r, date_order);
    case K::kSex:
      return SexName(r.sex()) + " ";
    case K::kDatePart:
    case K::kDatePartStampNow:
      return date();
    case K::kTimePart:
      return stamp().substr(8);
    case K::kTimePartOrBlank:
      return date() == "Unknown " ? std::string(8, ' ') : stamp().substr(8);
    case K::kLong:
      return FormatNumber(static_cast<std::int32_t>(r.Long(field.field)), 8);
    case K::kWord:
      return FormatNumber(r.Word(field.field), 5);
    case K::kHundredths:
      return FormatHundredths(r.Word(field.field), 6);
    case K::kByte:
      return FormatNumber(r.Byte(field.field), 3);
    case K::kDescription:
      return "Description:";
  }
  return "";
}

void DrawGridField(Tev& tev, const GridField& field, bool highlighted) {
  Colours colours = highlighted ? CursorColours(tev) : ValueColours(tev);
  if (field.kind == K::kDescription && !highlighted) colours = DescriptionLabelColours(tev);
  Print(tev, field.cell, colours, ShownValue(tev, field));
  if (field.value == V::kFirstCallDate) {
    const GridField& time = FieldOf(V::kFirstCallTime);
    Print(tev, time.cell, ValueColours(tev), ShownValue(tev, time));
  }
}

}  // namespace tev
