/*
 * Turns a command's result into at most one record screen call: values alone, everything, or
 * nothing.
 */
#include "screen/command.h"

#include "screen/record_screen.h"

namespace tev {

void ApplyRedraw(Tev& tev, Redraw redraw) {
  switch (redraw) {
    case Redraw::kNothing:
      return;
    case Redraw::kValues:
      return DrawRecord(tev, ValueRegion::kAll);
    case Redraw::kWholeScreen:
      return DrawWholeRecordScreen(tev);
  }
}

}  // namespace tev
