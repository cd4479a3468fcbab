#include <string>

#include "commands/flag_commands.h"
#include "platform/keyboard.h"
#include "screen/covered_area.h"
#include "screen/flag_block.h"
#include "state/colours.h"
#include "toolkit/key_text.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

struct Place {
  int block = 0;  // 0 left, 1 right
  int row = 0;    // 0-5 for rows 18-23
  const FlagCell& cell() const { return kFlagCells[block][row]; }
};

struct CellColours {
  Colours label, value;
};

CellColours CursorColours(const Tev& tev) {
  const Palette& p = tev.palette;
  const Colours value = HighlightColours(tev);
  if (tev.config.ColourScheme == kMono) return {value, value};
  return {{p[11], p.BackInput}, value};
}

// Returns a reference into the text, so Toggle writes straight to it; cell.bit serves as the
// character index.
char& StoredCharacter(Tev& tev, const FlagCell& cell) {
  std::string& text = cell.text == FlagText::kFlags1 ? tev.rec.Flags1Text : tev.rec.Flags2Text;
  return text[cell.bit];
}

// Blank, label, blank, value, blank: ten columns with a six-character label.
constexpr int kCellWidth = 10;

// A plain cell is the record screen's own, blanks around it included.
void DrawPlainCell(Tev& tev, Place place) {
  const int row = kFlagFirstRow + place.row, column = kFlagBlockColumn[place.block];
  RedrawUnder(tev, {{row, column, row, column + kCellWidth - 1}});
}

void DrawCursorCell(Tev& tev, Place place) {
  const CellColours colours = CursorColours(tev);
  const FlagCell& cell = place.cell();
  const auto print = [&](Colours c, const std::string& text) {
    SetColours(tev, c);
    tev.screen.Print(text);
  };
  tev.screen.MoveTo(kFlagFirstRow + place.row, kFlagBlockColumn[place.block]);
  print(colours.label, std::string(" ") + cell.label + " ");
  print(colours.value, std::string(1, ShownFlag(tev.rec, cell)));
  print(colours.label, " ");
}

// With kRipBit set in the record, a cell marked on_for_rip goes to 'Y' whatever it held; otherwise
// 'N' becomes 'Y' and any other character becomes 'N'.
void Toggle(Tev& tev, const FlagCell& cell) {
  char& stored = StoredCharacter(tev, cell);
  if (cell.on_for_rip && (tev.rec.record.flags1() & kRipBit) != 0) {
    stored = 'Y';
  } else {
    stored = stored == 'N' ? 'Y' : 'N';
  }
}

// The place after a cursor key; other scan codes leave it.
Place Moved(Place place, int scan_code) {
  switch (scan_code) {
    case scan::kUp:
      place.row = (place.row + kFlagRows - 1) % kFlagRows;
      break;
    case scan::kDown:
      place.row = (place.row + 1) % kFlagRows;
      break;
    case scan::kLeft:
    case scan::kRight:
      // With two blocks both keys do the same: 1 - 0 = 1 and 1 - 1 = 0.
      place.block = 1 - place.block;
      break;
  }
  return place;
}

}  // namespace

Redraw FlagsCommand(Tev& tev) {
  const std::string flags1_before = tev.rec.Flags1Text;
  const std::string flags2_before = tev.rec.Flags2Text;
  Place place;
  DrawCursorCell(tev, place);
  for (;;) {
    const std::string key = tev.console.ReadKey();
    if (const auto scan_code = ScanCodeOf(key)) {
      DrawPlainCell(tev, place);
      place = Moved(place, *scan_code);
      DrawCursorCell(tev, place);
    } else if (key == "\r" || key == " ") {
      Toggle(tev, place.cell());
      DrawCursorCell(tev, place);
    } else if (key == "\x1B" || key == "\n") {
      break;
    }
  }
  DrawPlainCell(tev, place);
  if (tev.rec.Flags1Text == flags1_before && tev.rec.Flags2Text == flags2_before) {
    return Redraw::kNothing;
  }
  tev.rec.ModifiedFlag = true;
  tev.rec.record.setFlags1(static_cast<std::uint8_t>(FlagValue(tev.rec.Flags1Text)));
  // The text stands for bits 0-7 only; the BBS may keep its own in 8-15.
  const std::uint16_t upper = tev.rec.record.flags2() & 0xFF00;
  tev.rec.record.setFlags2(static_cast<std::uint16_t>(upper | FlagValue(tev.rec.Flags2Text)));
  return Redraw::kNothing;
}

}  // namespace tev
