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

// One value as drawn: its text already brought to the value's cells.
struct DrawnValue {
  std::optional<RecordValue> value;  // nothing for a flag value
  int row, column;
  std::string text;  // nothing stands for the description lines
  Colours colours;
};

// Position and width come from the place table, so a short text is filled up to the value's full
// width and wipes whatever a longer one left in those cells.
DrawnValue Placed(RecordValue value, std::string_view text, Colours colours) {
  const ValuePlace& place = PlaceOf(value);
  return {value, place.row, place.column, FitText(text, static_cast<std::size_t>(place.width)),
          colours};
}

// A language code past the end of the name list gives an empty text, which Placed turns into
// blanks.
std::string LanguageText(const BbsTables& tables, std::uint8_t language) {
  return language < tables.LanguageNames.size() ? tables.LanguageNames[language] : "";
}

// DatePart and TimePart split one FormatStamp text after its eighth character, so the date of any
// order must take exactly eight.
std::string DatePart(DateStamp stamp, DateOrder date_order) {
  return FormatStamp(stamp, date_order).substr(0, 8);
}

// substr throws std::out_of_range on a text shorter than eight characters, so FormatStamp must
// return at least that many for an unset stamp too.
std::string TimePart(DateStamp stamp, DateOrder date_order) {
  return FormatStamp(stamp, date_order).substr(8);
}

// The values that show the record field the value table names for them.
struct FieldValues {
  // Held by reference: a FieldValues must not outlive the record it reads.
  const UserRecord& r;
  DateOrder date_order;
  Colours colours;

  DrawnValue Text(RecordValue value) const { return Shown(value, FieldToText(Stored(value))); }
  // The bytes as stored, NULs included.
  DrawnValue Bytes(RecordValue value) const { return Shown(value, Stored(value)); }
  // Cut at a NUL and blank-padded when one stands before the trailing
  // blanks, else as stored.
  DrawnValue Padded(RecordValue value) const {
    const std::string stored = Stored(value);
    return Shown(value, TextToField(stored, stored.size()));
  }
  DrawnValue Date(RecordValue value) const {
    return Shown(value, DatePart(r.Stamp(FieldOf(value)), date_order));
  }
  DrawnValue Time(RecordValue value) const {
    return Shown(value, TimePart(r.Stamp(FieldOf(value)), date_order));
  }
  DrawnValue Long(RecordValue value) const {
    // The cast makes the number signed, so a stored 0xFFFFFFFF shows as -1 rather than 4294967295,
    // which would not fit eight cells.
    return Number(value, static_cast<std::int32_t>(r.Long(FieldOf(value))));
  }
  DrawnValue Word(RecordValue value) const { return Number(value, r.Word(FieldOf(value))); }
  DrawnValue Byte(RecordValue value) const { return Number(value, r.Byte(FieldOf(value))); }
  DrawnValue Hundredths(RecordValue value) const {
    return Shown(value, FormatHundredths(r.Word(FieldOf(value)), WidthOf(value)));
  }

 private:
  // FieldOf throws std::bad_optional_access for a value whose table entry names no field. Such
  // values, the password or the access class for instance, are built with Placed from a ready text
  // instead.
  std::string Stored(RecordValue value) const { return r.Text(FieldOf(value)); }
  DrawnValue Shown(RecordValue value, std::string_view text) const {
    return Placed(value, text, colours);
  }
  DrawnValue Number(RecordValue value, std::int64_t number) const {
    return Shown(value, FormatNumber(number, WidthOf(value)));
  }
};

struct StateText {
  std::string text;
  bool highlighted;
};

// Each text is nine characters, the full width of the mark, so that one mark replaces another
// completely. A state that is none of the three gives nine blanks, which erase the mark of the
// record shown before.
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

// Unlike the other values, an ordinary mark stands on BackScreen and not on the value background;
// the tagged one takes the highlight colours. DrawStateMark draws this same value alone.
DrawnValue StateMarkValue(const Tev& tev) {
  const StateText mark = StateMark(tev.rec.record.recordState());
  const Palette& p = tev.palette;
  Colours colours{p[12], p.BackScreen};
  if (mark.highlighted) colours = HighlightColours(tev);
  return Placed(RecordValue::kStateMark, mark.text, colours);
}

// The box line under the title, and on it "ON-LINE" and the node in the
// alert colours of the state marks, right-aligned under the record count.
constexpr int kOnlineMarkEnd = 76;

std::vector<DrawnValue> OnlineMarkValues(const Tev& tev) {
  const Palette& p = tev.palette;
  const ValuePlace& place = PlaceOf(RecordValue::kOnlineMark);
  // The plain box line goes first and over all 20 cells, so it removes the mark of a record shown
  // earlier when this one has no node.
  std::vector<DrawnValue> values = {
      Placed(RecordValue::kOnlineMark, Rule(place.width), {p.LabelText, p.BackScreen})};
  if (tev.rec.OnlineNode) {
    const std::string mark = " ON-LINE node " + std::to_string(*tev.rec.OnlineNode) + " ";
    // For node 5 the mark is 16 characters long and starts at column 76 + 1 - 16 = 61, ending at
    // column 76 like the record count. A three-digit node starts at 59, the first cell of the box
    // line drawn under it; a longer one would reach left of the cells that line restores.
    values.push_back({std::nullopt, place.row, kOnlineMarkEnd + 1 - static_cast<int>(mark.size()),
                      mark, Colours{p[12], p.BackScreen}});
  }
  return values;
}

// Every value in drawing order; the value regions select runs of this list.
std::vector<DrawnValue> RecordValues(const Tev& tev) {
  using V = RecordValue;
  // The whole list is built on each call, even when DrawRecord then draws just a short run of it.
  const UserRecord& r = tev.rec.record;
  const BbsTables& t = tev.bbs;
  const DateOrder df = tev.config.DateFormat;
  const Colours v = ValueColours(tev);
  const FieldValues f{r, df, v};
  // The record number and the count, from one.
  const auto one_based = [&](V value, std::int32_t index) {
    // CurrentRecord and LastRecord count from zero: index 0 shows as 1, and the last index plus
    // one is the number of records. Widening before the addition keeps the largest 32-bit index
    // from overflowing.
    return Placed(value, FormatNumber(std::int64_t{index} + 1, WidthOf(value)),
                  OnValueBackground(tev, 15));
  };
  const DrawnValue first_call_date = f.Date(V::kFirstCallDate);
  DrawnValue first_call_time = f.Time(V::kFirstCallTime);
  // The date is compared after it was fitted to eight cells, hence the trailing blank. The time of
  // an unknown date is replaced by as many blanks, not by an empty text, so that the previous
  // record's time is still overwritten.
  if (first_call_date.text == "Unknown ") {
    first_call_time.text.assign(first_call_time.text.size(), ' ');
  }
  const ValuePlace& description = PlaceOf(V::kDescription);

  // The order must follow RecordValue, since DrawRecord draws everything between the first and
  // last value of a run. The static_assert in value_places.h checks the table but not this list,
  // so a new value has to be put in its place in both.
  std::vector<DrawnValue> values = {
      one_based(V::kRecordNumber, tev.rec.CurrentRecord),
      one_based(V::kRecordCount, tev.rec.LastRecord),
      f.Text(V::kUserName),
      Placed(V::kPassword, ShownPassword(tev), v),
      StateMarkValue(tev),
      f.Text(V::kCity),
      FieldValues{r, df, OnValueBackground(tev, 7)}.Date(V::kPasswordChange),
      Placed(V::kNulls, std::to_string(r.Byte(FieldOf(V::kNulls))), v),
      f.Text(V::kAlias),
      Placed(V::kAccess, ClassName(t, r.accessLevel()), v),
      Placed(V::kLanguage, LanguageText(t, r.language()), v),
      f.Bytes(V::kPhone),
      Placed(V::kHelpLevel, HelpLevelName(r.helpLevel()), v),
      Placed(V::kVideoMode, VideoModeName(r.videoMode(), r.flags1()), v),
      f.Padded(V::kDataPhone),
      f.Padded(V::kFileArea),
      Placed(V::kArchiver, t.ArchiverNames[r.compressor()], v),
      Placed(V::kBirthDate, FormatBirthDate(r, df), v),
      Placed(V::kSex, SexName(r.sex()), v),
      f.Padded(V::kMsgArea),
      Placed(V::kProtocol, t.ProtocolNames[r.protocol()], v),
      first_call_date,
      first_call_time,
      Placed(V::kExpiry, FormatExpiry(r, t, df), v),
      f.Date(V::kLastCallDate),
      f.Time(V::kLastCallTime),
      Placed(V::kKeys, tev.rec.KeysText, v),
      f.Long(V::kFilesToday),
      f.Long(V::kKbToday),
      f.Hundredths(V::kMatrixCredit),
      f.Word(V::kCallCount),
      f.Long(V::kMsgsRead),
      f.Long(V::kFilesDown),
      f.Long(V::kKbDown),
      f.Hundredths(V::kMatrixDebit),
      f.Word(V::kCallsToday),
      f.Long(V::kMsgsWritten),
      f.Long(V::kFilesUp),
      f.Long(V::kKbUp),
      f.Long(V::kPointCredit),
      f.Word(V::kTimeToday),
      f.Byte(V::kScreenWidth),
      f.Date(V::kLastFileScan),
      f.Long(V::kPointDebit),
      f.Word(V::kTimeCredit),
      f.Byte(V::kScreenLength),
      {V::kDescription, description.row, description.column, "", v},
  };
  // The mark follows the record count, in the order of the places.
  const std::vector<DrawnValue> mark = OnlineMarkValues(tev);
  // The offset 2 skips the record number and the count; it must change if a value is ever put
  // before or between them.
  values.insert(values.begin() + 2, mark.begin(), mark.end());
  // The flags come after the description, so a run that ends with the description leaves them out
  // and a run without a last value includes them.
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
  // kAll starts at the first entry of the list and has no last value, so it draws everything.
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
  // Any character but 'N' counts as encrypted, so an unexpected one hides the password rather than
  // showing it.
  const bool encrypted = tev.rec.Flags1Text[6] != 'N';
  return encrypted || PasswordTextMasked(tev);
}

std::string ShownPassword(const Tev& tev) {
  // The mask has a fixed length, which fills the value's 16 cells and tells nothing about the
  // length of the real password.
  return PasswordMasked(tev) ? std::string(16, '*') : tev.rec.record.password();
}

void DrawWholeRecordScreen(Tev& tev) {
  SetValueColours(tev);
  tev.screen.Clear();
  // The frame has to come before the values: its title row covers the cells of the record number
  // and count, and its divider those of the on-line mark. It also resets CommandsDimmed, so in
  // restore mode the banner drawn with the values dims the command words again.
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
    // Padding to 55 cells lets an empty line clear the old one. The lines fill rows 18 to 20; a
    // fourth would overwrite the divider on row 21.
    tev.screen.PrintAt(row++, place.column, FitText(line, static_cast<std::size_t>(place.width)));
  }
}

void DrawRecord(Tev& tev, ValueRegion region) {
  const ValueRun run = ValueRunOf(region);
  bool drawing = false;
  for (const DrawnValue& value : RecordValues(tev)) {
    // Once on, drawing stays on. Entries without a RecordValue, the node text and the flags, never
    // match run.first, so they are drawn just when the run has already begun before them.
    drawing = drawing || value.value == run.first;
    if (!drawing) continue;
    // The description's entry has an empty text and merely marks its turn in the order.
    if (value.value == RecordValue::kDescription) {
      DrawDescriptionLines(tev);
    } else {
      Draw(tev, value);
    }
    // Tested after drawing, so the last value is drawn too. The check of run.last itself is needed
    // because two empty optionals compare equal: without it an open-ended run would stop at the
    // first entry that has no RecordValue, such as the node text or the first flag.
    if (run.last && value.value == run.last) break;
  }
}

}  // namespace tev
