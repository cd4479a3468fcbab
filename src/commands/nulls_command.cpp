#include "commands/nulls_command.h"

#include "screen/value_places.h"
#include "toolkit/field_editor.h"

namespace tev {

Redraw NullsCommand(Tev& tev) {
  const ValuePlace& place = PlaceOf(RecordValue::kNulls);
  const EditedByte edited = EditByteField(tev, tev.rec.record.nulls(), place.row, place.column);
  if (edited.entered) tev.rec.ModifiedFlag = true;
  tev.rec.record.setNulls(edited.value);
  return Redraw::kNothing;
}

}  // namespace tev
