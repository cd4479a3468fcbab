#include "commands/record_grid.h"

#include <algorithm>
#include <array>

#include "screen/record_screen.h"
#include "state/colours.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

using K = FieldKind;
using V = RecordValue;

// The digits of the widest byte, which end a byte value's cells.
constexpr int kByteDigits = 3;

// A field edited where the record screen shows its value; a byte from the
// first of its digits.
constexpr GridField Field(RecordValue value, FieldKind kind) {
  const ValuePlace& place = PlaceOf(value);
  const int lead = kind == K::kByte ? place.width - kByteDigits : 0;
  return {value, {place.row, place.column + lead}, kind};
}

constexpr std::array kGrid = {
    Field(V::kUserName, K::kText),
    Field(V::kPassword, K::kPassword),
    Field(V::kCity, K::kText),
    Field(V::kAlias, K::kText),
    Field(V::kPhone, K::kText),
    Field(V::kDataPhone, K::kText),
    Field(V::kBirthDate, K::kBirthDate),
    Field(V::kSex, K::kSex),
    Field(V::kFirstCallDate, K::kDatePart),
    Field(V::kFirstCallTime, K::kTimePartOrBlank),
    Field(V::kLastCallDate, K::kDatePart),
    Field(V::kLastCallTime, K::kTimePart),
    Field(V::kFilesToday, K::kLong),
    Field(V::kKbToday, K::kLong),
    Field(V::kMatrixCredit, K::kHundredths),
    Field(V::kCallCount, K::kWord),
    Field(V::kMsgsRead, K::kLong),
    Field(V::kFilesDown, K::kLong),
    Field(V::kKbDown, K::kLong),
    Field(V::kMatrixDebit, K::kHundredths),
    Field(V::kCallsToday, K::kWord),
    Field(V::kMsgsWritten, K::kLong),
    Field(V::kFilesUp, K::kLong),
    Field(V::kKbUp, K::kLong),
    Field(V::kPointCredit, K::kLong),
    Field(V::kTimeToday, K::kWord),
    Field(V::kScreenWidth, K::kByte),
    Field(V::kLastFileScan, K::kDatePartStampNow),
    Field(V::kPointDebit, K::kLong),
    Field(V::kTimeCredit, K::kWord),
    Field(V::kScreenLength, K::kByte),
    GridField{V::kDescription, {kDescriptionLabelRow, kDescriptionLabelColumn}, K::kDescription},
};

// The kinds that show and edit one record field.
constexpr bool ShowsField(FieldKind kind) {
  switch (kind) {
    case K::kPassword:
    case K::kBirthDate:
    case K::kSex:
    case K::kDescription:
      return false;
    default:
      return true;
  }
}

// Each of those finds its field in the value table.
constexpr bool FieldsNamed() {
  for (const GridField& field : kGrid) {
    if (ShowsField(field.kind) && !PlaceOf(field.value).field) return false;
  }
  return true;
}
static_assert(FieldsNamed());

const GridField& GridFieldOf(RecordValue value) {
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

// The span views the static table, so it and the references FieldAt returns stay valid for the
// whole run.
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
  const int width = WidthOf(field.value);
  const auto stamp = [&] { return FormatStamp(r.Stamp(FieldOf(field.value)), date_order); };
  const auto date = [&] { return stamp().substr(0, 8); };
  switch (field.kind) {
    case K::kText:
      return FieldToText(r.Text(FieldOf(field.value)));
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
      return FormatNumber(static_cast<std::int32_t>(r.Long(FieldOf(field.value))), width);
    case K::kWord:
      return FormatNumber(r.Word(FieldOf(field.value)), width);
    case K::kHundredths:
      return FormatHundredths(r.Word(FieldOf(field.value)), width);
    case K::kByte:
      return FormatNumber(r.Byte(FieldOf(field.value)), kByteDigits);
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
    const GridField& time = GridFieldOf(V::kFirstCallTime);
    Print(tev, time.cell, ValueColours(tev), ShownValue(tev, time));
  }
}

}  // namespace tev
