// The expiry command: rewrites the expiry line stage by stage.
#include <cstdint>
#include <string>
#include <vector>

#include "commands/date_editors.h"
#include "commands/password_expiry.h"
#include "commands/pick_commands.h"
#include "platform/keyboard.h"
#include "screen/record_screen.h"
#include "screen/value_places.h"
#include "state/colours.h"
#include "toolkit/field_editor.h"
#include "toolkit/key_text.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

constexpr int kRow = PlaceOf(RecordValue::kExpiry).row;
constexpr std::uint8_t kByDate = 1, kByMinutes = 2, kDemote = 4, kHangUp = 8;
constexpr char kFillBullet[] = "\xF9";

struct ExpiryFields {
  std::uint8_t flags;
  DateStamp date;
  std::int32_t minutes;
  std::uint16_t demote_level;
  bool operator==(const ExpiryFields&) const = default;
};

ExpiryFields ReadExpiry(const UserRecord& r) {
  return {r.expiryFlags(), r.expiryDate(), r.expiryMinutes(), r.expiryDemoteLevel()};
}

void PrintLabel(Tev& tev, int column, const std::string& text) {
  tev.screen.SetColours(tev.palette.LabelText, tev.palette.BackScreen);
  tev.screen.PrintAt(kRow, column, text);
}

void PrintHighlighted(Tev& tev, int column, const std::string& text) {
  SetColours(tev, HighlightColours(tev));
  tev.screen.PrintAt(kRow, column, text);
}

// One choice of a bar: " None " and the like, its hot letter second.
struct Choice {
  int column;
  std::string text;
};

void DrawChoice(Tev& tev, const Choice& choice, bool highlighted) {
  if (highlighted) {
    PrintHighlighted(tev, choice.column, choice.text);
    return;
  }
  Screen& s = tev.screen;
  s.SetColours(tev.palette.MenuText, tev.palette.BackMenu);
  s.PrintAt(kRow, choice.column, choice.text.substr(0, 1));
  s.SetColours(tev.palette[9], tev.palette.BackMenu);
  s.Print(choice.text.substr(1, 1));
  s.SetColours(tev.palette.MenuText, tev.palette.BackMenu);
  s.Print(choice.text.substr(2));
}

// The choices with the first highlighted, where every bar starts.
void DrawChoiceBar(Tev& tev, const std::vector<Choice>& choices) {
  for (std::size_t i = 0; i < choices.size(); ++i) DrawChoice(tev, choices[i], i == 0);
}

// Reads keys on a drawn bar until a choice is made: its index, or -1 for Esc.
int ChooseOnBar(Tev& tev, const std::vector<Choice>& choices) {
  const int count = static_cast<int>(choices.size());
  int current = 0;
  for (;;) {
    const std::string key = UpperKey(tev.console.ReadKey());
    if (key == std::string{ascii::kEsc}) return -1;
    if (key == std::string{ascii::kEnter}) return current;
    if (key == ExtendedKey(scan::kLeft) || key == ExtendedKey(scan::kRight)) {
      DrawChoice(tev, choices[current], false);
      current = (current + (key == ExtendedKey(scan::kRight) ? 1 : count - 1)) % count;
      DrawChoice(tev, choices[current], true);
      continue;
    }
    for (int i = 0; i < count; ++i) {
      if (key.size() == 1 && key[0] == choices[i].text[1]) return i;
    }
  }
}

// False when the edit was left with Esc or the date is unknown.
bool EditExpiryDate(Tev& tev) {
  UserRecord& r = tev.rec.record;
  PrintLabel(tev, 45, "ation date:" + std::string(23, ' '));
  PrintHighlighted(tev, 57, std::string(10, ' '));
  const EditedStamp date =
      EditStamp(tev, r.expiryDate(), kRow, 58, HighlightColours(tev).foreground, tev.palette[4],
                StampPart::kDate);
  r.setExpiryDate(date.stamp);
  return date.exit != EditExit::kEsc && date.stamp.Day() != 0;
}

// False when the edit was left with Esc or the number is 0. Digits left as
// they were keep the stored number, sign included.
bool EditExpiryMinutes(Tev& tev) {
  UserRecord& r = tev.rec.record;
  PrintLabel(tev, 45, "ation time (mins):" + std::string(17, ' '));
  PrintHighlighted(tev, 64, std::string(9, ' '));
  const EditedNumber<std::int32_t> minutes =
      EditLongField(tev, r.expiryMinutes(), kRow, 65, 7, kFillBullet);
  if (minutes.exit == EditExit::kEsc) return false;
  r.setExpiryMinutes(minutes.value);
  return minutes.value != 0;
}

// False when the list was left with Esc: the level stays as stored.
bool ChooseDemoteLevel(Tev& tev) {
  UserRecord& r = tev.rec.record;
  PrintLabel(tev, 47, "demote to: ");
  PrintHighlighted(tev, 58, " " + ClassName(tev.bbs, r.expiryDemoteLevel()) + " ");
  tev.screen.SetColours(tev.palette.LabelText, tev.palette.BackScreen);
  tev.screen.Print(std::string(8, ' '));
  const auto level = ChooseAccessLevel(tev, r.expiryDemoteLevel());
  if (level) r.setExpiryDemoteLevel(*level);
  return level.has_value();
}

// The flags for the trigger and the action chosen next; old when the
// action is None.
std::uint8_t WithAction(Tev& tev, std::uint8_t trigger, std::uint8_t old) {
  PrintLabel(tev, 45, "e action: ");
  const std::vector<Choice> actions = {{55, " None "}, {61, " Demote "}, {69, " Hangup "}};
  DrawChoiceBar(tev, actions);
  switch (ChooseOnBar(tev, actions)) {
    case 1:
      // Esc on the list of levels cancels the action as Esc on the bar does.
      return ChooseDemoteLevel(tev) ? trigger | kDemote : old;
    case 2:
      return trigger | kHangUp;
    default:
      return old;
  }
}

std::uint8_t ChooseFlags(Tev& tev) {
  const std::uint8_t old = tev.rec.record.expiryFlags();
  PrintLabel(tev, 46, " by: ");
  const std::vector<Choice> triggers = {{51, " None "}, {57, " Date "}, {63, " Time "}};
  DrawChoiceBar(tev, triggers);
  tev.screen.SetColours(tev.palette.MenuText, tev.palette.BackScreen);
  tev.screen.Print(std::string(10, ' '));
  switch (ChooseOnBar(tev, triggers)) {
    case 0:
      return 0;
    case 1:
      return EditExpiryDate(tev) ? WithAction(tev, kByDate, old) : old;
    case 2:
      return EditExpiryMinutes(tev) ? WithAction(tev, kByMinutes, old) : old;
    default:
      return old;
  }
}

// The record screen's label and value, cleared to its last column.
void RedrawExpiryLine(Tev& tev) {
  PrintLabel(tev, 45, "e:  ");
  std::string shown = FormatExpiry(tev.rec.record, tev.bbs, tev.config.DateFormat) + " ";
  shown.resize(30, ' ');
  SetValueColours(tev);
  tev.screen.PrintAt(kRow, PlaceOf(RecordValue::kExpiry).column, shown);
}

}  // namespace

Redraw ExpiryCommand(Tev& tev) {
  UserRecord& r = tev.rec.record;
  const ExpiryFields before = ReadExpiry(r);
  const std::uint8_t flags = ChooseFlags(tev);
  r.setExpiryFlags(flags);
  if (ReadExpiry(r) != before) tev.rec.ModifiedFlag = true;
  RedrawExpiryLine(tev);
  return Redraw::kNothing;
}

}  // namespace tev
