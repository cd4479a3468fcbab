#include "commands/record_editor.h"

#include "commands/record_cursor.h"
#include "commands/record_grid.h"
#include "commands/record_grid_edit.h"
#include "toolkit/key_text.h"

namespace tev {

Redraw EditWholeRecord(Tev& tev) {
  GridCell cell = GridFields().front().cell;
  DrawGridField(tev, FieldAt(cell), true);
  for (;;) {
    const std::string key = UpperKey(tev.console.ReadKey());
    if (const auto scan_code = ScanCodeOf(key)) {
      if (!IsCursorKey(*scan_code)) continue;
      DrawGridField(tev, FieldAt(cell), false);
      cell = MoveCursor(cell, *scan_code);
      DrawGridField(tev, FieldAt(cell), true);
    } else if (key == "\r") {
      EditGridField(tev, FieldAt(cell));
      DrawGridField(tev, FieldAt(cell), true);
      tev.rec.ModifiedFlag = true;
    } else if (key == "\x1B") {
      DrawGridField(tev, FieldAt(cell), false);
      return Redraw::kNothing;
    }
  }
}

}  // namespace tev
