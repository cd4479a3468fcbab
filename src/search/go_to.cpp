// Go to a record by its one-based number.
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "search/search.h"
#include "toolkit/boxes.h"
#include "toolkit/field_editor.h"

namespace tev {

void GoToRecord(Tev& tev) {
  PromptBox(tev, PromptKind::kGoTo);
  const Palette& p = tev.palette;
  tev.screen.SetColours(p[15], tev.config.ColourScheme == kMono ? 0 : p[4]);
  const std::int32_t typed = EditLongField(tev, 0, 14, 47, 6).value;
  // The record's own number, 0 and numbers beyond the last are ignored.
  const bool jump =
      typed != tev.rec.CurrentRecord + 1 && typed >= 1 && typed <= tev.rec.LastRecord + 1;
  const bool jumped = jump && WriteBackIfModified(tev);
  if (jumped) {
    tev.rec.CurrentRecord = typed - 1;
    LoadCurrent(tev.files, tev.CurrentFile(), tev.rec);
  }
  RedrawCounters(tev);
  if (jumped) DrawRecord(tev, ValueRegion::kAll);
}

}  // namespace tev
