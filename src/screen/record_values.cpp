// The values of the current record on the record screen.
#include <string>
#include <vector>

#include "platform/text.h"
#include "screen/flag_block.h"
#include "screen/record_screen.h"
#include "state/colours.h"
#include "toolkit/value_format.h"

namespace tev {

namespace {

// Palette colour k on the background the values use.
Colours OnValueBackground(const Tev& tev, int k) {
  return {tev.palette[k], ValueColours(tev).background};
}

// One value as drawn: its text already brought to its width and followed by
// the blanks up to its clearing column.
struct ShownValue {
  int row, column;
  std::string text;
  Colours colours;
  bool description = false;  // stands for the description lines
};

// Fits the text and clears after it up to and including clear_to.
std::string Cleared(const std::string& text, int column, int clear_to) {
  return FitText(text, static_cast<std::size_t>(clear_to - column + 1));
}

std::string LanguageText(const BbsTables& tables, std::uint8_t language) {
  return language < tables.LanguageNames.size() ? tables.LanguageNames[language] : "";
}

std::string DatePart(DateStamp stamp, int date_format) {
  return FormatStamp(stamp, date_format).substr(0, 8);
}

std::string TimePart(DateStamp stamp, int date_format) {
  return FormatStamp(stamp, date_format).substr(8);
}

struct StateText {
  std::string text;
  bool highlighted;
};

StateText StateMark(std::uint16_t state) {
  switch (state) {
    case kStateDeleted:
      return {"  DELETED", false};
    case kStatePermanent:
      return {"PERMANENT", false};
    case kStateTagged:
      return {" TAGGED! ", true};
    default:
      return {std::string(9, ' '), false};
  }
}

ShownValue StateMarkValue(const Tev& tev) {
  const StateText mark = StateMark(tev.rec.record.recordState());
  const Palette& p = tev.palette;
  Colours colours{p[12], p.BackScreen};
  if (mark.highlighted) colours = HighlightColours(tev);
  return {4, 70, mark.text, colours};
}

// Every value in drawing order; the region codes select runs of this list.
std::vector<ShownValue> RecordValues(const Tev& tev) {
  const UserRecord& r = tev.rec.record;
  const BbsTables& t = tev.bbs;
  const int df = tev.config.DateFormat;
  const Colours v = ValueColours(tev);
  const Colours title = OnValueBackground(tev, 15);
  const Colours dim = OnValueBackground(tev, 7);
  const std::string first_call_date = DatePart(r.firstCallStamp(), df);
  const std::string first_call_time =
      first_call_date == "Unknown " ? std::string(8, ' ') : TimePart(r.firstCallStamp(), df);
  const auto number = [](std::int64_t value, int width) { return FormatNumber(value, width); };
  const auto screen_size = [](std::uint8_t value) { return "     " + FormatNumber(value, 3); };

  std::vector<ShownValue> values = {
      {2, 63, number(std::int64_t{tev.rec.CurrentRecord} + 1, 5), title},
      {2, 72, number(std::int64_t{tev.rec.LastRecord} + 1, 5), title},
      {4, 3, FieldToText(r.userName()), v},
      {4, 49, ShownPassword(tev), v},
      StateMarkValue(tev),
      {5, 3, FieldToText(r.city()), v},
      {5, 49, Cleared(DatePart(r.passwordChangeStamp(), df), 49, 60), dim},
      {5, 71, Cleared(std::to_string(r.nulls()), 71, 78), v},
      {6, 10, Cleared(FieldToText(r.alias()), 10, 38), v},
      {6, 49, Cleared(ClassName(t, r.accessLevel()), 49, 60), v},
      {6, 71, FitText(LanguageText(t, r.language()), 8), v},
      {7, 10, Cleared(r.phone(), 10, 38), v},
      {7, 49, FitText(HelpLevelName(r.helpLevel()), 12), v},
      {7, 71, FitText(VideoModeName(r.videoMode(), r.flags1()), 8), v},
      {8, 10, Cleared(TextToField(r.dataPhone(), 19), 10, 38), v},
      {8, 49, TextToField(r.fileArea(), 12), v},
      {8, 71, FitText(t.ArchiverNames[r.compressor()], 8), v},
      {9, 10, FormatBirthDate(r, df), v},
      {9, 24, SexName(r.sex()) + " ", v},
      {9, 49, TextToField(r.msgArea(), 12), v},
      {9, 71, FitText(t.ProtocolNames[r.protocol()], 8), v},
      {10, 10, first_call_date, v},
      {10, 24, first_call_time, v},
      {10, 49, Cleared(FormatExpiry(r, t, df), 49, 78), v},
      {11, 10, DatePart(r.lastCallStamp(), df), v},
      {11, 24, TimePart(r.lastCallStamp(), df), v},
      {11, 47, FitText(tev.rec.KeysText, 32), v},
      {13, 12, number(r.filesDownloadedToday(), 8), v},
      {13, 21, number(r.kbDownloadedToday(), 8), v},
      {13, 41, FormatHundredths(r.matrixCredit(), 6), v},
      {13, 58, number(r.callCount(), 5), v},
      {13, 71, number(r.msgsRead(), 8), v},
      {14, 12, number(r.filesDownloaded(), 8), v},
      {14, 21, number(r.kbDownloaded(), 8), v},
      {14, 41, FormatHundredths(r.matrixDebit(), 6), v},
      {14, 58, number(r.callsToday(), 5), v},
      {14, 71, number(r.msgsWritten(), 8), v},
      {15, 12, number(r.filesUploaded(), 8), v},
      {15, 21, number(r.kbUploaded(), 8), v},
      {15, 39, number(r.pointCredit(), 8), v},
      {15, 58, number(r.timeToday(), 5), v},
      {15, 71, screen_size(r.screenWidth()), v},
      {16, 21, DatePart(r.lastFileScanStamp(), df), v},
      {16, 39, number(r.pointDebit(), 8), v},
      {16, 58, number(r.timeCredit(), 5), v},
      {16, 71, screen_size(r.screenLength()), v},
      {18, 3, "", v, true},
  };
  for (int row = 0; row < kFlagRows; ++row) {
    for (int block = 0; block < 2; ++block) {
      values.push_back({kFlagFirstRow + row, kFlagValueColumn[block],
                        std::string(1, ShownFlag(tev.rec, kFlagCells[block][row])), v});
    }
  }
  return values;
}

// The first and the last value a region draws, by their places.
struct ValueRun {
  int first_row, first_column, last_row, last_column;
};

ValueRun ValueRunOf(ValueRegion region) {
  switch (static_cast<int>(region)) {
    case 1:
    case 2:
      return {2, 63, 11, 47};
    case 3:
    case 5:
      return {6, 10, 11, 47};
    case 4:
      return {6, 10, 9, 49};
    case 6:
      return {6, 10, 23, 78};
    case 10:
      return {6, 10, 15, 39};
    case 11:
      return {13, 41, 16, 39};
    case 12:
      return {5, 3, 18, 3};
    default:
      return {2, 63, 23, 78};
  }
}

bool At(const ShownValue& value, int row, int column) {
  return value.row == row && value.column == column;
}

void Draw(Tev& tev, const ShownValue& value) {
  SetColours(tev, value.colours);
  tev.screen.PrintAt(value.row, value.column, value.text);
}

}  // namespace

void SetValueColours(Tev& tev) {
  SetColours(tev, ValueColours(tev));
}

bool PasswordMasked(const Tev& tev) {
  const bool encrypted = tev.rec.Flags1Text[6] != 'N';
  const bool sysop = tev.rec.record.accessLevel() == tev.bbs.SysopLevel;
  return encrypted || sysop || !tev.config.ShowPassword;
}

std::string ShownPassword(const Tev& tev) {
  return PasswordMasked(tev) ? std::string(16, '*') : tev.rec.record.password();
}

void DrawWholeRecordScreen(Tev& tev) {
  SetValueColours(tev);
  tev.screen.Clear();
  DrawFrame(tev, FrameRegion::kAll);
  DrawRecord(tev, ValueRegion::kAll);
}

void DrawStateMark(Tev& tev) {
  Draw(tev, StateMarkValue(tev));
}

void DrawDescriptionLines(Tev& tev) {
  if (tev.rec.RestoreMode) {
    RestoreBanner(tev);
    return;
  }
  tev.screen.SetColours(tev.palette[13], ValueColours(tev).background);
  int row = 18;
  for (const std::string& line : tev.rec.DescriptionLines)
    tev.screen.PrintAt(row++, 3, FitText(line, 55));
}

void DrawRecord(Tev& tev, ValueRegion region) {
  const ValueRun r = ValueRunOf(region);
  bool drawing = false;
  for (const ShownValue& value : RecordValues(tev)) {
    drawing = drawing || At(value, r.first_row, r.first_column);
    if (!drawing) continue;
    if (value.description) {
      DrawDescriptionLines(tev);
    } else {
      Draw(tev, value);
    }
    if (At(value, r.last_row, r.last_column)) break;
  }
}

}  // namespace tev
