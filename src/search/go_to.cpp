// Go to a record by its one-based number.
#include "screen/main_loop.h"
#include "search/search.h"
#include "toolkit/boxes.h"
#include "toolkit/field_editor.h"

namespace tev {

Redraw GoToRecord(Tev& tev) {
  if (!WriteBackIfModified(tev)) return Redraw::kNothing;
  PromptBox(tev, PromptKind::kGoTo);
  const Palette& p = tev.palette;
  tev.screen.SetColours(p[15], tev.config.ColourScheme == kMono ? 0 : p[4]);
  const std::int32_t typed = EditLongField(tev, 0, 14, 47, 6).value;
  // The record's own number, 0 and numbers beyond the last are ignored.
  const bool jump =
      typed != tev.rec.CurrentRecord + 1 && typed >= 1 && typed <= tev.rec.LastRecord + 1;
  if (jump) {
    tev.rec.CurrentRecord = typed - 1;
    LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  }
  RedrawCounters(tev);
  return jump ? Redraw::kValues : Redraw::kNothing;
}

}  // namespace tev
