/*
 * Checks that a command's redraw request repaints the right part of the record screen, by running
 * each drawing over a screen full of markers and comparing the sets of cells it wrote.
 */
#include "screen/command.h"

#include <gtest/gtest.h>

#include "screen/record_screen.h"
#include "support/changed_cells.h"
#include "support/harness.h"
#include "support/sample_state.h"

namespace tev {
namespace {

using testing::CellSet;
using testing::ChangedCells;
using testing::PaintMarker;

// The cells a drawing writes over the marker.
template <class Draw>
CellSet CellsDrawnBy(Tev& tev, Draw draw) {
  PaintMarker(tev.screen);
  draw();
  return ChangedCells(tev.screen);
}

TEST(ApplyRedraw, DrawsWhatTheCommandLeftAndNothingElse) {
  testing::Harness h;
  testing::FillSampleState(h.tev, kColor1);
  Tev& tev = h.tev;
  const CellSet values = CellsDrawnBy(tev, [&] { DrawRecord(tev, ValueRegion::kAll); });
  const CellSet whole_screen = CellsDrawnBy(tev, [&] { DrawWholeRecordScreen(tev); });
  // If both drawings wrote the same cells, the cases below could not tell kValues from
  // kWholeScreen.
  ASSERT_LT(values.size(), whole_screen.size());
  struct Case {
    Redraw redraw;
    CellSet drawn;
  } cases[] = {
      {Redraw::kNothing, {}},
      {Redraw::kValues, values},
      {Redraw::kWholeScreen, whole_screen},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellsDrawnBy(tev, [&] { ApplyRedraw(tev, c.redraw); }), c.drawn)
        << static_cast<int>(c.redraw);
  }
}

}  // namespace
}  // namespace tev
