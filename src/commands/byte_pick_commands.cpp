// The pickers of the byte fields whose list is a plain table: archiver, help
// level, language and transfer protocol.
#include <string>
#include <vector>

#include "commands/pick_commands.h"
#include "commands/pick_field.h"
#include "platform/text.h"
#include "screen/value_places.h"
#include "toolkit/value_format.h"

namespace tev {

namespace {

constexpr std::size_t kNameWidth = 8;
constexpr std::size_t kHelpLabelWidth = 9;
constexpr int kFirstBuiltInProtocol = 249;  // the external protocols are numbered below

struct ByteList {
  UserField field;      // where the byte chosen is stored
  RecordValue value;    // where the record screen shows it
  std::size_t width;    // characters of the name shown on the record screen
  std::string current;  // the name of the stored value
  std::vector<PickItem> items;
  int fallback = 0;  // the item opened on when none has the stored value
};

std::string DigitKey(std::size_t index) {
  return std::string(1, static_cast<char>('0' + index));
}

// The byte chosen for the stored one, or the stored one after Esc.
std::uint8_t PickByte(Tev& tev, std::uint8_t stored, const ByteList& list) {
  const ValuePlace& place = PlaceOf(list.value);
  DrawHighlighted(tev, place.row, place.column, FitText(list.current, list.width));
  // Nothing to choose from (a BBS without languages) or Esc: the value stays.
  const std::optional<int> chosen_index =
      list.items.empty() ? std::nullopt : ChooseItem(tev, list.items, stored, list.fallback);
  if (!chosen_index) {
    DrawPlain(tev, place.row, place.column, FitText(list.current, list.width));
    return stored;
  }
  const PickItem& chosen = list.items[static_cast<std::size_t>(*chosen_index)];
  if (chosen.value != stored) tev.rec.ModifiedFlag = true;
  DrawPlain(tev, place.row, place.column, FitText(chosen.label, list.width));
  return static_cast<std::uint8_t>(chosen.value);
}

Redraw StoreByte(Tev& tev, const ByteList& list) {
  UserRecord& record = tev.rec.record;
  record.SetByte(list.field, PickByte(tev, record.Byte(list.field), list));
  return Redraw::kNothing;
}

}  // namespace

Redraw ArchiverCommand(Tev& tev) {
  const std::uint8_t value = tev.rec.record.compressor();
  ByteList list{
      UserField::compressor, RecordValue::kArchiver, kNameWidth, tev.bbs.ArchiverNames[value], {}};
  for (int i = 0; i <= tev.bbs.ArchiverCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    list.items.push_back(
        {tev.bbs.ArchiverNames[index], DigitKey(index), static_cast<std::uint16_t>(i)});
  }
  return StoreByte(tev, list);
}

Redraw HelpLevelCommand(Tev& tev) {
  const std::vector<PickItem> levels{{"Expert", "E", 2}, {"Regular", "R", 4}, {"Novice", "N", 6}};
  const std::string current = HelpLevelName(tev.rec.record.helpLevel());
  return StoreByte(
      tev, {UserField::helpLevel, RecordValue::kHelpLevel, kHelpLabelWidth, current, levels, 2});
}

Redraw LanguageCommand(Tev& tev) {
  const auto& names = tev.bbs.LanguageNames;
  const std::uint8_t value = tev.rec.record.language();
  ByteList list{UserField::language,
                RecordValue::kLanguage,
                kNameWidth,
                value < names.size() ? names[value] : "",
                {}};
  for (std::size_t i = 0; i < names.size() && !TrimRight(names[i]).empty(); ++i) {
    list.items.push_back({names[i], DigitKey(i), static_cast<std::uint16_t>(i)});
  }
  return StoreByte(tev, list);
}

Redraw ProtocolCommand(Tev& tev) {
  const auto& names = tev.bbs.ProtocolNames;
  ByteList list{UserField::protocol,
                RecordValue::kProtocol,
                kNameWidth,
                names[tev.rec.record.protocol()],
                {}};
  const auto add = [&](int number) {
    const std::string& name = names[static_cast<std::size_t>(number)];
    list.items.push_back({name, name.substr(0, 1), static_cast<std::uint16_t>(number)});
  };
  for (int number = 255; number >= kFirstBuiltInProtocol; --number) add(number);
  for (int number = 0; number < tev.bbs.ExternalProtocolCount && number < kFirstBuiltInProtocol;
       ++number) {
    add(number);
  }
  return StoreByte(tev, list);
}

}  // namespace tev
