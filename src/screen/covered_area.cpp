#include "screen/covered_area.h"

#include <algorithm>
#include <string>

#include "screen/record_screen.h"

namespace tev {

namespace {

bool Inside(std::initializer_list<Area> areas, int row, int column) {
  return std::any_of(areas.begin(), areas.end(), [&](const Area& a) {
    return row >= a.top && row <= a.bottom && column >= a.left && column <= a.right;
  });
}

void PutCell(Screen& s, int row, int column, const Cell& cell) {
  s.SetColours(cell.attr & 0x0F, cell.attr >> 4);
  s.PrintAt(row, column, std::string(1, static_cast<char>(cell.ch)));
}

}  // namespace

void RedrawUnder(Tev& tev, std::initializer_list<Area> areas) {
  Screen& s = tev.screen;
  const Screen before = s;
  // Whether the command words are dimmed belongs to the cells kept as they
  // were, not to the drawing below.
  const bool commands_dimmed = tev.CommandsDimmed;
  // The record screen as start-up draws it, so no trace of a shadow survives.
  DrawWholeRecordScreen(tev);
  tev.CommandsDimmed = commands_dimmed;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& old = before.At(row, column);
      if (!Inside(areas, row, column) && s.At(row, column) != old) PutCell(s, row, column, old);
    }
  }
  s.MoveTo(before.Row(), before.Column());
}

RecordScreenBeneath::RecordScreenBeneath(Tev& tev) : tev_(tev), before_(tev.beneath) {
  tev.beneath = this;
}

RecordScreenBeneath::~RecordScreenBeneath() {
  tev_.beneath = before_;
}

void RecordScreenBeneath::RedrawAll() {
  DrawWholeRecordScreen(tev_);
}

void RecordScreenBeneath::RedrawUnder(std::initializer_list<Area> areas) {
  tev::RedrawUnder(tev_, areas);
}

void RedrawDates(Tev& tev) {
  RedrawUnder(
      tev,
      {{9, 10, 9, 17}, {10, 10, 10, 17}, {10, 49, 10, 78}, {11, 10, 11, 17}, {16, 21, 16, 28}});
}

}  // namespace tev
