// The access-class picker: on the record screen it also keeps classOldLevel
// in step with the level chosen.
#include <vector>

#include "commands/pick_commands.h"
#include "commands/pick_field.h"
#include "platform/text.h"
#include "toolkit/key_text.h"

namespace tev {

namespace {

constexpr int kRow = 6, kColumn = 49;
constexpr std::size_t kNameWidth = 9;

std::vector<PickItem> ClassItems(const BbsTables& tables) {
  std::vector<PickItem> items;
  for (const AccessClass& c : tables.AccessClasses) {
    items.push_back({c.name, std::string(1, UpperChar(static_cast<char>(c.keyValue))), c.level});
  }
  return items;
}

}  // namespace

std::uint16_t AccessCommand(Tev& tev, std::uint16_t level, AccessMode mode) {
  const bool on_screen = mode == AccessMode::kRecordScreen;
  const std::vector<PickItem> items = ClassItems(tev.bbs);
  if (on_screen) {
    DrawHighlighted(tev, kRow, kColumn, TrimRight(ClassName(tev.bbs, level)));
  }
  if (items.empty()) {
    if (on_screen) DrawPlain(tev, kRow, kColumn, ClassName(tev.bbs, level));
    return level;
  }
  const PickItem& chosen = items[static_cast<std::size_t>(ChooseItem(tev, items, level, 0))];
  if (!on_screen) return chosen.value;
  if (chosen.value != level) {
    tev.rec.ModifiedFlag = true;
    tev.rec.record.setClassOldLevel(OldLevelOf(tev.bbs, chosen.value));
  }
  DrawPlain(tev, kRow, kColumn, FitText(chosen.label, kNameWidth));
  return chosen.value;
}

}  // namespace tev
