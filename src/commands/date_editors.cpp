#include "commands/date_editors.h"

#include <array>

#include "platform/keyboard.h"
#include "toolkit/field_editor.h"
#include "toolkit/key_text.h"
#include "toolkit/value_format.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

// The typed forms of a stamp: 6 date digits in the date order and 6 time
// digits hhmmss.
struct StampDigits {
  std::string date, time;
};

std::string PartDigits(const std::string& shown) {
  return shown.substr(0, 2) + shown.substr(3, 2) + shown.substr(6, 2);
}

StampDigits DigitsOf(DateStamp stamp, DateOrder date_order) {
  const std::string shown = FormatStamp(stamp, date_order);
  if (stamp.Day() == 0) return {"", "000000"};
  return {PartDigits(shown.substr(0, 8)), PartDigits(shown.substr(8))};
}

std::string ClockDigits(const DateTime& now) {
  return TwoDigits(now.hour) + TwoDigits(now.minute) + TwoDigits(now.second);
}

// A short time is completed with zeros before the clamp, so that "7" is
// 07:00:00 read as 70 hours and clamped rather than packed out of range.
std::string ClampTime(std::string digits) {
  digits.resize(6, '0');
  static constexpr std::array<const char*, 3> kHighest = {"23", "59", "59"};
  for (std::size_t pair = 0; pair < 3; ++pair) {
    if (digits.compare(pair * 2, 2, kHighest[pair]) > 0)
      digits.replace(pair * 2, 2, kHighest[pair]);
  }
  return digits;
}

// Sex choices from left to right; Left and Right move along this ring.
constexpr std::array<int, 3> kSexRing = {1, 2, 0};

struct SexChoice {
  int column;
  std::string hot, rest;  // the hot part drawn in palette colour 9
};

SexChoice SexChoiceOf(int value) {
  switch (value) {
    case 1:
      return {24, " M ", ""};
    case 2:
      return {27, " F ", ""};
    default:
      return {30, " U", "nknown "};
  }
}

std::size_t RingIndex(int value) {
  for (std::size_t i = 0; i < kSexRing.size(); ++i) {
    if (kSexRing[i] == value) return i;
  }
  return 2;  // any other byte stands where Unknown does
}

void DrawSexChoice(Tev& tev, int value, bool highlighted) {
  const SexChoice c = SexChoiceOf(value);
  if (highlighted) {
    tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
    tev.screen.PrintAt(9, c.column, c.hot + c.rest);
    return;
  }
  tev.screen.SetColours(tev.palette[9], tev.palette.BackMenu);
  tev.screen.PrintAt(9, c.column, c.hot);
  tev.screen.SetColours(tev.palette.MenuText, tev.palette.BackMenu);
  tev.screen.Print(c.rest);
}

// The value a finishing key gives, or -1 when the key does not finish.
int FinishedSex(const std::string& key, int choice, int start) {
  if (key == std::string{ascii::kEnter}) return choice;
  if (key == std::string{ascii::kEsc}) return start;
  if (key == "F") return 2;
  if (key == "M") return 1;
  if (key == "U") return 0;
  return -1;
}

}  // namespace

EditedStamp EditStamp(Tev& tev, DateStamp stamp, int row, int column, int foreground,
                      int background, StampPart part, StampTime time) {
  const DateOrder date_order = tev.config.DateFormat;
  StampDigits digits = DigitsOf(stamp, date_order);
  const bool from_clock = time == StampTime::kFromClock;
  if (from_clock) digits.time = ClockDigits(tev.console.clock().Now());

  const bool time_part = part == StampPart::kTime;
  std::string& edited = time_part ? digits.time : digits.date;
  const std::string before = edited;
  tev.screen.SetColours(foreground, background);
  const EditResult result =
      EditField(tev, edited, row, column, time_part ? EditMode::kTime : EditMode::kDate, 6, "");
  edited = result.text;

  // Only digits the operator changed go through the packing: the digits
  // cannot express everything a stamp holds (the year 2000 and years past
  // 2079, the time of a stamp without a date, out-of-range fields), so a
  // part left as it was, or a cancelled edit, keeps its stored word.
  if (result.exit == EditExit::kEsc || edited == before) {
    if (from_clock) stamp.time = PackStampParts("", digits.time, date_order).time;
    return {stamp, result.exit};
  }
  if (time_part) edited = ClampTime(edited);
  const DateStamp packed = PackStampParts(digits.date, digits.time, date_order);
  if (time_part) return {{stamp.date, packed.time}, result.exit};
  // The time of an unknown date is not shown, so a new date starts at the
  // time its digits give; a shown time stays as stored.
  return {{packed.date, stamp.Day() == 0 || from_clock ? packed.time : stamp.time}, result.exit};
}

std::uint8_t EditSex(Tev& tev, std::uint8_t value) {
  const int start = value;
  tev.screen.SetColours(tev.palette[9], tev.palette.BackMenu);
  tev.screen.PrintAt(9, 24, " M  F  U");
  tev.screen.SetColours(tev.palette.MenuText, tev.palette.BackMenu);
  tev.screen.Print("nknown ");
  int choice = start;
  DrawSexChoice(tev, choice, true);

  int result = -1;
  while (result < 0) {
    const std::string key = UpperKey(tev.console.ReadKey());
    if (key == ExtendedKey(scan::kLeft) || key == ExtendedKey(scan::kRight)) {
      DrawSexChoice(tev, choice, false);
      const std::size_t step = key == ExtendedKey(scan::kRight) ? 1 : kSexRing.size() - 1;
      choice = kSexRing[(RingIndex(choice) + step) % kSexRing.size()];
      DrawSexChoice(tev, choice, true);
    } else {
      result = FinishedSex(key, choice, start);
    }
  }
  tev.screen.SetColours(tev.palette[15], tev.palette.BackScreen);
  tev.screen.PrintAt(9, 31, std::string(8, ' '));
  return static_cast<std::uint8_t>(result);
}

}  // namespace tev
