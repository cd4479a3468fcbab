// The access-class picker: on the record screen it also keeps classOldLevel
// in step with the level chosen.
#include <vector>

#include "commands/pick_commands.h"
#include "commands/pick_field.h"
#include "platform/text.h"
#include "screen/value_places.h"

namespace tev {

namespace {

constexpr ValuePlace kPlace = PlaceOf(RecordValue::kAccess);
constexpr std::size_t kNameWidth = 9;

// Without classes there is nothing to choose: the level stays.
std::optional<std::uint16_t> PickLevel(Tev& tev, const std::vector<PickItem>& items,
                                       std::uint16_t level) {
  if (items.empty()) return level;
  const std::optional<int> index = ChooseItem(tev, items, level, 0);
  if (!index) return std::nullopt;
  return items[static_cast<std::size_t>(*index)].value;
}

}  // namespace

std::optional<std::uint16_t> AccessCommand(Tev& tev, std::uint16_t level, AccessMode mode) {
  const bool on_screen = mode == AccessMode::kRecordScreen;
  const std::vector<PickItem> items = AccessClassItems(tev.bbs);
  if (on_screen) {
    DrawHighlighted(tev, kPlace.row, kPlace.column, TrimRight(ClassName(tev.bbs, level)));
  }
  const std::optional<std::uint16_t> chosen = PickLevel(tev, items, level);
  if (!on_screen) return chosen;
  if (chosen && *chosen != level) {
    tev.rec.ModifiedFlag = true;
    tev.rec.record.setClassOldLevel(OldLevelOf(tev.bbs, *chosen));
  }
  // Named as the record screen names a level: by the first class that has
  // it, whichever of the classes sharing it was picked.
  DrawPlain(tev, kPlace.row, kPlace.column,
            FitText(ClassName(tev.bbs, chosen.value_or(level)), kNameWidth));
  return chosen;
}

}  // namespace tev
