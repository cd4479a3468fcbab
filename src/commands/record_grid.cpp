#include "commands/record_grid.h"

#include <algorithm>
#include <array>

#include "state/colours.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

namespace f = user_field;
using K = FieldKind;

constexpr std::array kGrid = {
    GridField{{4, 3}, K::kText, f::userName, 36},
    GridField{{5, 3}, K::kText, f::city, 36},
    GridField{{6, 10}, K::kText, f::alias, 21},
    GridField{{7, 10}, K::kText, f::phone, 15},
    GridField{{8, 10}, K::kText, f::dataPhone, 19},
    GridField{{9, 10}, K::kBirthDate, f::dobDay, 6},
    GridField{{9, 24}, K::kSex, f::sex, 1},
    GridField{{10, 10}, K::kDatePart, f::firstCallStamp, 6},
    GridField{{10, 24}, K::kTimePartOrBlank, f::firstCallStamp, 6},
    GridField{{11, 10}, K::kDatePart, f::lastCallStamp, 6},
    GridField{{11, 24}, K::kTimePart, f::lastCallStamp, 6},
    GridField{{13, 12}, K::kLong, f::filesDownloadedToday, 8},
    GridField{{13, 21}, K::kLong, f::kbDownloadedToday, 8},
    GridField{{13, 41}, K::kHundredths, f::matrixCredit, 5},
    GridField{{13, 58}, K::kWord, f::callCount, 5},
    GridField{{13, 71}, K::kLong, f::msgsRead, 8},
    GridField{{14, 12}, K::kLong, f::filesDownloaded, 8},
    GridField{{14, 21}, K::kLong, f::kbDownloaded, 8},
    GridField{{14, 41}, K::kHundredths, f::matrixDebit, 5},
    GridField{{14, 58}, K::kWord, f::callsToday, 5},
    GridField{{14, 71}, K::kLong, f::msgsWritten, 8},
    GridField{{15, 12}, K::kLong, f::filesUploaded, 8},
    GridField{{15, 21}, K::kLong, f::kbUploaded, 8},
    GridField{{15, 39}, K::kLong, f::pointCredit, 8},
    GridField{{15, 58}, K::kWord, f::timeToday, 5},
    GridField{{15, 76}, K::kByte, f::screenWidth, 3},
    GridField{{16, 21}, K::kDatePartStampNow, f::lastFileScanStamp, 6},
    GridField{{16, 39}, K::kLong, f::pointDebit, 8},
    GridField{{16, 58}, K::kWord, f::timeCredit, 5},
    GridField{{16, 76}, K::kByte, f::screenLength, 3},
    GridField{{17, 25}, K::kDescription, 0, 12},
};

constexpr GridCell kFirstCallTime{10, 24};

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

const GridField& FieldAt(GridCell cell) {
  const auto at = std::find_if(kGrid.begin(), kGrid.end(),
                               [&](const GridField& field) { return field.cell == cell; });
  return at == kGrid.end() ? kGrid.back() : *at;
}

std::string ShownValue(const Tev& tev, const GridField& field) {
  const UserRecord& r = tev.rec.record;
  const int date_format = tev.config.DateFormat;
  const std::string stamp = FormatStamp(r.Stamp(field.offset), date_format);
  const std::string date = stamp.substr(0, 8);
  switch (field.kind) {
    case K::kText:
      return FieldToText(r.Text(field.offset, static_cast<std::size_t>(field.width)));
    case K::kBirthDate:
      return FormatBirthDate(r, date_format);
    case K::kSex:
      return SexName(r.sex()) + " ";
    case K::kDatePart:
    case K::kDatePartStampNow:
      return date;
    case K::kTimePart:
      return stamp.substr(8);
    case K::kTimePartOrBlank:
      return date == "Unknown " ? std::string(8, ' ') : stamp.substr(8);
    case K::kLong:
      return FormatNumber(static_cast<std::int32_t>(r.Long(field.offset)), 8);
    case K::kWord:
      return FormatNumber(r.Word(field.offset), 5);
    case K::kHundredths:
      return FormatHundredths(r.Word(field.offset), 6);
    case K::kByte:
      return FormatNumber(r.Byte(field.offset), 3);
    case K::kDescription:
      return "Description:";
  }
  return "";
}

void DrawGridField(Tev& tev, const GridField& field, bool highlighted) {
  Colours colours = highlighted ? CursorColours(tev) : ValueColours(tev);
  if (field.kind == K::kDescription && !highlighted) colours = DescriptionLabelColours(tev);
  Print(tev, field.cell, colours, ShownValue(tev, field));
  if (field.cell == GridCell{10, 10}) {
    const GridField& time = FieldAt(kFirstCallTime);
    Print(tev, time.cell, ValueColours(tev), ShownValue(tev, time));
  }
}

}  // namespace tev
