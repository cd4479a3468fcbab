// The values of the current record on the record screen.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "screen/flag_block.h"
#include "screen/record_screen.h"
#include "screen/value_places.h"
#include "state/colours.h"
#include "toolkit/box_drawing.h"
#include "toolkit/value_format.h"

namespace tev {

namespace {

// Palette colour k on the background the values use.
Colours OnValueBackground(const Tev& tev, int k) {
  return {tev.palette[k], ValueColours(tev).background};
}

// One value as drawn: its text already brought to its width and followed by
// the blanks up to its clearing column.
struct DrawnValue {
  std::optional<RecordValue> value;  // nothing for a flag value
  int row, column;
  std::string text;  // nothing stands for the description lines
  Colours colours;
};

DrawnValue Placed(RecordValue value, std::string text, Colours colours) {
  const ValuePlace& place = PlaceOf(value);
  return {value, place.row, place.column, std::move(text), colours};
}

// Fits the value's text and clears after it up to and including clear_to.
std::string Cleared(const std::string& text, RecordValue value, int clear_to) {
  return FitText(text, static_cast<std::size_t>(clear_to - PlaceOf(value).column + 1));
}

std::string LanguageText(const BbsTables& tables, std::uint8_t language) {
  return language < tables.LanguageNames.size() ? tables.LanguageNames[language] : "";
}

std::string DatePart(DateStamp stamp, DateOrder date_order) {
  return FormatStamp(stamp, date_order).substr(0, 8);
}

std::string TimePart(DateStamp stamp, DateOrder date_order) {
  return FormatStamp(stamp, date_order).substr(8);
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

DrawnValue StateMarkValue(const Tev& tev) {
  const StateText mark = StateMark(tev.rec.record.recordState());
  const Palette& p = tev.palette;
  Colours colours{p[12], p.BackScreen};
  if (mark.highlighted) colours = HighlightColours(tev);
  return Placed(RecordValue::kStateMark, mark.text, colours);
}

// The box line under the title, and on it "ON-LINE" and the node in the
// alert colours of the state marks, right-aligned under the record count.
constexpr int kOnlineMarkEnd = 76, kOnlineLineWidth = 20;

std::vector<DrawnValue> OnlineMarkValues(const Tev& tev) {
  const Palette& p = tev.palette;
  const ValuePlace& place = PlaceOf(RecordValue::kOnlineMark);
  std::vector<DrawnValue> values = {
      Placed(RecordValue::kOnlineMark, Rule(kOnlineLineWidth), {p.LabelText, p.BackScreen})};
  if (tev.rec.OnlineNode) {
    const std::string mark = " ON-LINE node " + std::to_string(*tev.rec.OnlineNode) + " ";
    values.push_back({std::nullopt, place.row, kOnlineMarkEnd + 1 - static_cast<int>(mark.size()),
                      mark, Colours{p[12], p.BackScreen}});
  }
  return values;
}

// Every value in drawing order; the value regions select runs of this list.
std::vector<DrawnValue> RecordValues(const Tev& tev) {
  const UserRecord& r = tev.rec.record;
  const BbsTables& t = tev.bbs;
  const DateOrder df = tev.config.DateFormat;
  const Colours v = ValueColours(tev);
  const Colours title = OnValueBackground(tev, 15);
  const Colours dim = OnValueBackground(tev, 7);
  const std::string first_call_date = DatePart(r.firstCallStamp(), df);
  const std::string first_call_time =
      first_call_date == "Unknown " ? std::string(8, ' ') : TimePart(r.firstCallStamp(), df);
  const auto number = [](std::int64_t value, int width) { return FormatNumber(value, width); };
  const auto screen_size = [](std::uint8_t value) { return "     " + FormatNumber(value, 3); };

  using V = RecordValue;
  std::vector<DrawnValue> values = {
      Placed(V::kRecordNumber, number(std::int64_t{tev.rec.CurrentRecord} + 1, 5), title),
      Placed(V::kRecordCount, number(std::int64_t{tev.rec.LastRecord} + 1, 5), title),
      Placed(V::kUserName, FieldToText(r.userName()), v),
      Placed(V::kPassword, ShownPassword(tev), v),
      StateMarkValue(tev),
      Placed(V::kCity, FieldToText(r.city()), v),
      Placed(V::kPasswordChange,
             Cleared(DatePart(r.passwordChangeStamp(), df), V::kPasswordChange, 60), dim),
      Placed(V::kNulls, Cleared(std::to_string(r.nulls()), V::kNulls, 78), v),
      Placed(V::kAlias, Cleared(FieldToText(r.alias()), V::kAlias, 38), v),
      Placed(V::kAccess, Cleared(ClassName(t, r.accessLevel()), V::kAccess, 60), v),
      Placed(V::kLanguage, FitText(LanguageText(t, r.language()), 8), v),
      Placed(V::kPhone, Cleared(r.phone(), V::kPhone, 38), v),
      Placed(V::kHelpLevel, FitText(HelpLevelName(r.helpLevel()), 12), v),
      Placed(V::kVideoMode, FitText(VideoModeName(r.videoMode(), r.flags1()), 8), v),
      Placed(V::kDataPhone, Cleared(TextToField(r.dataPhone(), 19), V::kDataPhone, 38), v),
      Placed(V::kFileArea, TextToField(r.fileArea(), 12), v),
      Placed(V::kArchiver, FitText(t.ArchiverNames[r.compressor()], 8), v),
      Placed(V::kBirthDate, FormatBirthDate(r, df), v),
      Placed(V::kSex, SexName(r.sex()) + " ", v),
      Placed(V::kMsgArea, TextToField(r.msgArea(), 12), v),
      Placed(V::kProtocol, FitText(t.ProtocolNames[r.protocol()], 8), v),
      Placed(V::kFirstCallDate, first_call_date, v),
      Placed(V::kFirstCallTime, first_call_time, v),
      Placed(V::kExpiry, Cleared(FormatExpiry(r, t, df), V::kExpiry, 78), v),
      Placed(V::kLastCallDate, DatePart(r.lastCallStamp(), df), v),
      Placed(V::kLastCallTime, TimePart(r.lastCallStamp(), df), v),
      Placed(V::kKeys, FitText(tev.rec.KeysText, 32), v),
      Placed(V::kFilesToday, number(r.filesDownloadedToday(), 8), v),
      Placed(V::kKbToday, number(r.kbDownloadedToday(), 8), v),
      Placed(V::kMatrixCredit, FormatHundredths(r.matrixCredit(), 6), v),
      Placed(V::kCallCount, number(r.callCount(), 5), v),
      Placed(V::kMsgsRead, number(r.msgsRead(), 8), v),
      Placed(V::kFilesDown, number(r.filesDownloaded(), 8), v),
      Placed(V::kKbDown, number(r.kbDownloaded(), 8), v),
      Placed(V::kMatrixDebit, FormatHundredths(r.matrixDebit(), 6), v),
      Placed(V::kCallsToday, number(r.callsToday(), 5), v),
      Placed(V::kMsgsWritten, number(r.msgsWritten(), 8), v),
      Placed(V::kFilesUp, number(r.filesUploaded(), 8), v),
      Placed(V::kKbUp, number(r.kbUploaded(), 8), v),
      Placed(V::kPointCredit, number(r.pointCredit(), 8), v),
      Placed(V::kTimeToday, number(r.timeToday(), 5), v),
      Placed(V::kScreenWidth, screen_size(r.screenWidth()), v),
      Placed(V::kLastFileScan, DatePart(r.lastFileScanStamp(), df), v),
      Placed(V::kPointDebit, number(r.pointDebit(), 8), v),
      Placed(V::kTimeCredit, number(r.timeCredit(), 5), v),
      Placed(V::kScreenLength, screen_size(r.screenLength()), v),
      Placed(V::kDescription, "", v),
  };
  // The mark follows the record count, in the order of the places.
  const std::vector<DrawnValue> mark = OnlineMarkValues(tev);
  values.insert(values.begin() + 2, mark.begin(), mark.end());
  for (int row = 0; row < kFlagRows; ++row) {
    for (int block = 0; block < 2; ++block) {
      values.push_back({std::nullopt, kFlagFirstRow + row, kFlagValueColumn[block],
                        std::string(1, ShownFlag(tev.rec, kFlagCells[block][row])), v});
    }
  }
  return values;
}

// The first and the last value a region draws; without a last one the run
// goes on through the flag values.
struct ValueRun {
  RecordValue first;
  std::optional<RecordValue> last;
};

ValueRun ValueRunOf(ValueRegion region) {
  using V = RecordValue;
  using R = ValueRegion;
  switch (region) {
    case R::kTitleToKeys:
      return {V::kRecordNumber, V::kKeys};
    case R::kAliasToMsgArea:
      return {V::kAlias, V::kMsgArea};
    case R::kAliasToKeys:
      return {V::kAlias, V::kKeys};
    case R::kAliasToPointCredit:
      return {V::kAlias, V::kPointCredit};
    case R::kFromAlias:
      return {V::kAlias, std::nullopt};
    case R::kCityToDescription:
      return {V::kCity, V::kDescription};
    case R::kCounters:
      return {V::kMatrixCredit, V::kPointDebit};
    case R::kAll:
      break;
  }
  return {V::kRecordNumber, std::nullopt};
}

void Draw(Tev& tev, const DrawnValue& value) {
  SetColours(tev, value.colours);
  tev.screen.PrintAt(value.row, value.column, value.text);
}

}  // namespace

void SetValueColours(Tev& tev) {
  SetColours(tev, ValueColours(tev));
}

bool PasswordTextMasked(const Tev& tev) {
  const bool sysop = tev.rec.record.accessLevel() == tev.bbs.SysopLevel;
  return sysop || !tev.config.ShowPassword;
}

bool PasswordMasked(const Tev& tev) {
  const bool encrypted = tev.rec.Flags1Text[6] != 'N';
  return encrypted || PasswordTextMasked(tev);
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
  const ValuePlace& place = PlaceOf(RecordValue::kDescription);
  int row = place.row;
  for (const std::string& line : tev.rec.DescriptionLines) {
    tev.screen.PrintAt(row++, place.column, FitText(line, 55));
  }
}

void DrawRecord(Tev& tev, ValueRegion region) {
  const ValueRun run = ValueRunOf(region);
  bool drawing = false;
  for (const DrawnValue& value : RecordValues(tev)) {
    drawing = drawing || value.value == run.first;
    if (!drawing) continue;
    if (value.value == RecordValue::kDescription) {
      DrawDescriptionLines(tev);
    } else {
      Draw(tev, value);
    }
    if (run.last && value.value == run.last) break;
  }
}

}  // namespace tev
