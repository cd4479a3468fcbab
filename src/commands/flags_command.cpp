#include <string>

#include "commands/flag_commands.h"
#include "platform/keyboard.h"
#include "screen/colours.h"
#include "userfile/record_text.h"

namespace tev {
namespace {

constexpr int kFirstRow = 18;
constexpr int kRows = 6;
constexpr unsigned kRipBit = 0x80;

enum class Text { kFlags1, kFlags2 };

// One flag of the block: a blank, the label, a blank, the value, a blank.
struct FlagCell {
  const char* label;  // 6 characters
  Text text;
  std::size_t bit;
  bool inverted;            // the stored bit means the opposite of the label
  bool on_for_rip = false;  // cannot be switched off while the RIP bit is set
};

// Rows 18-23 of the left block (column 60) and of the right block (70).
constexpr FlagCell kCells[2][kRows] = {
    {
        {"BadLg:", Text::kFlags2, 0, false},
        {"ChatA:", Text::kFlags1, 1, true},
        {"CLScr:", Text::kFlags2, 7, false},
        {"FScRd:", Text::kFlags1, 2, false},
        {"HotKy:", Text::kFlags1, 0, false, true},
        {"IBMch:", Text::kFlags2, 1, false},
    },
    {
        {"Listd:", Text::kFlags1, 4, true},
        {"MaxEd:", Text::kFlags2, 3, true},
        {" More:", Text::kFlags2, 4, false},
        {" Nerd:", Text::kFlags1, 3, false},
        {" Tabs:", Text::kFlags1, 5, false},
        {"UsdMx:", Text::kFlags2, 6, false},
    },
};
constexpr int kBlockColumn[2] = {60, 70};

struct Place {
  int block = 0;  // 0 left, 1 right
  int row = 0;    // 0-5 for rows 18-23
  const FlagCell& cell() const { return kCells[block][row]; }
};

struct CellColours {
  Colours label, value;
};

CellColours PlainColours(const Tev& tev) {
  return {{tev.palette.FlagLabel, tev.palette.BackScreen}, ValueColours(tev)};
}

CellColours CursorColours(const Tev& tev) {
  const Palette& p = tev.palette;
  const Colours value = HighlightColours(tev);
  if (tev.config.ColourScheme == kMono) return {value, value};
  return {{p[11], p.BackInput}, value};
}

char& StoredCharacter(Tev& tev, const FlagCell& cell) {
  std::string& text = cell.text == Text::kFlags1 ? tev.rec.Flags1Text : tev.rec.Flags2Text;
  return text[cell.bit];
}

char ShownValue(Tev& tev, const FlagCell& cell) {
  const bool set = StoredCharacter(tev, cell) != 'N';
  return set != cell.inverted ? 'Y' : 'N';
}

void DrawCell(Tev& tev, Place place, bool cursor) {
  const CellColours colours = cursor ? CursorColours(tev) : PlainColours(tev);
  const FlagCell& cell = place.cell();
  const auto print = [&](Colours c, const std::string& text) {
    SetColours(tev, c);
    tev.screen.Print(text);
  };
  tev.screen.MoveTo(kFirstRow + place.row, kBlockColumn[place.block]);
  print(colours.label, std::string(" ") + cell.label + " ");
  print(colours.value, std::string(1, ShownValue(tev, cell)));
  // The closing blank keeps the block's background, not the value's.
  print(colours.label, " ");
}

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
      place.row = (place.row + kRows - 1) % kRows;
      break;
    case scan::kDown:
      place.row = (place.row + 1) % kRows;
      break;
    case scan::kLeft:
    case scan::kRight:
      place.block = 1 - place.block;
      break;
  }
  return place;
}

}  // namespace

void FlagsCommand(Tev& tev) {
  const std::string flags1_before = tev.rec.Flags1Text;
  const std::string flags2_before = tev.rec.Flags2Text;
  Place place;
  DrawCell(tev, place, true);
  for (;;) {
    const std::string key = tev.console.ReadKey();
    if (key.size() == 2) {
      DrawCell(tev, place, false);
      place = Moved(place, static_cast<unsigned char>(key[1]));
      DrawCell(tev, place, true);
    } else if (key == "\r" || key == " ") {
      Toggle(tev, place.cell());
      DrawCell(tev, place, true);
    } else if (key == "\x1B" || key == "\n") {
      break;
    }
  }
  DrawCell(tev, place, false);
  if (tev.rec.Flags1Text == flags1_before && tev.rec.Flags2Text == flags2_before) return;
  tev.rec.ModifiedFlag = true;
  tev.rec.record.setFlags1(static_cast<std::uint8_t>(FlagValue(tev.rec.Flags1Text)));
  tev.rec.record.setFlags2(FlagValue(tev.rec.Flags2Text));
}

}  // namespace tev
