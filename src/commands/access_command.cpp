// The access-class picker: on the record screen it also keeps classOldLevel
// in step with the level chosen; for the expiry it only chooses a level.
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

Redraw AccessLevelCommand(Tev& tev) {
  UserRecord& record = tev.rec.record;
  const std::uint16_t level = record.accessLevel();
  DrawHighlighted(tev, kPlace.row, kPlace.column, TrimRight(ClassName(tev.bbs, level)));
  const std::optional<std::uint16_t> chosen = PickLevel(tev, AccessClassItems(tev.bbs), level);
  if (chosen && *chosen != level) {
    tev.rec.ModifiedFlag = true;
    record.setClassOldLevel(OldLevelOf(tev.bbs, *chosen));
  }
  if (chosen) record.setAccessLevel(*chosen);
  // Named as the record screen names a level: by the first class that has
  // it, whichever of the classes sharing it was picked.
  DrawPlain(tev, kPlace.row, kPlace.column,
            FitText(ClassName(tev.bbs, chosen.value_or(level)), kNameWidth));
  return Redraw::kNothing;
}

std::optional<std::uint16_t> ChooseAccessLevel(Tev& tev, std::uint16_t level) {
  return PickLevel(tev, AccessClassItems(tev.bbs), level);
}

}  // namespace tev
