#include <string>

#include "commands/flag_commands.h"
#include "commands/key_toggle.h"
#include "platform/keyboard.h"
#include "screen/record_screen.h"
#include "screen/value_places.h"
#include "toolkit/box_drawing.h"
#include "toolkit/key_text.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

constexpr int kFirstColumn = PlaceOf(RecordValue::kKeys).column;  // key "1"
constexpr int kKeyCount = 32;
constexpr int kKeyRow = PlaceOf(RecordValue::kKeys).row;
constexpr int kPointerRow = 12;
constexpr int kSummaryRow = PlaceOf(RecordValue::kExpiry).row;  // over the expiry
constexpr int kSummaryColumn = PlaceOf(RecordValue::kExpiry).column;
constexpr int kSummaryWidth = 30;  // up to column 78
// The line starts at column 49 (30 columns up to 78); "Key Desc:" and a blank take ten, so the
// description follows at 59.
constexpr int kDescriptionColumn = 59;
constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
constexpr int kWhite = 15;
constexpr const char* kPointer = kTeeUp;  // the frame line below points up at the key

int ColumnOf(int key_number) {
  return kFirstColumn + key_number;
}

void Print(Tev& tev, int foreground, int background, int row, int column, const std::string& text) {
  tev.screen.SetColours(foreground, background);
  tev.screen.PrintAt(row, column, text);
}

void DrawKeyDescriptionLine(Tev& tev) {
  std::string text = "Key Desc:";
  text.resize(kSummaryWidth, ' ');
  if (tev.config.ColourScheme == kMono) {
    Print(tev, kLightGrey, kBlack, kSummaryRow, kSummaryColumn, text);
  } else {
    Print(tev, tev.palette[15], tev.palette[2], kSummaryRow, kSummaryColumn, text);
  }
  Print(tev, tev.palette[15], tev.palette.BackInput, kKeyRow, kFirstColumn, tev.rec.KeysText);
}

// Key numbers run from 0 here but labels from 1, so key 0 reads KeyLabel(1). Null characters
// become blanks, which keeps the label's length.
std::string Description(const Tev& tev, int key_number) {
  std::string label = tev.config.KeyLabel(key_number + 1);
  for (char& c : label) {
    if (c == '\0') c = ' ';
  }
  return label;
}

void DrawCursor(Tev& tev, int key_number) {
  const Palette& p = tev.palette;
  const int column = ColumnOf(key_number);
  // Under the cursor even a clear key shows its own character, dimmed; only the colour tells it
  // from a set one.
  const bool clear = tev.rec.KeysText[static_cast<std::size_t>(key_number)] == kKeyClear;
  Print(tev, clear ? p.DimText : p[15], p.BackInput, kKeyRow, column,
        std::string(1, KeyCharacter(key_number)));
  Print(tev, p.LabelText, p.BackScreen, kPointerRow, column, kPointer);
  if (tev.config.ColourScheme == kMono) {
    Print(tev, kWhite, kBlack, kSummaryRow, kDescriptionColumn, Description(tev, key_number));
  } else {
    Print(tev, kBlack, p[2], kSummaryRow, kDescriptionColumn, Description(tev, key_number));
  }
}

void EraseCursor(Tev& tev, int key_number) {
  const Palette& p = tev.palette;
  const int column = ColumnOf(key_number);
  Print(tev, p[15], p.BackInput, kKeyRow, column,
        std::string(1, tev.rec.KeysText[static_cast<std::size_t>(key_number)]));
  Print(tev, p.LabelText, p.BackScreen, kPointerRow, column, kHorizontal);
}

// Puts back the values the command covered, in the record screen's colours.
void RedrawValues(Tev& tev, int key_number) {
  std::string summary = FormatExpiry(tev.rec.record, tev.bbs, tev.config.DateFormat) + " ";
  // The description line was wider than a short summary: clear what is left of it.
  summary.resize(kSummaryWidth, ' ');
  SetValueColours(tev);
  tev.screen.PrintAt(kSummaryRow, kSummaryColumn, summary);
  tev.screen.PrintAt(kKeyRow, kFirstColumn, tev.rec.KeysText);
  Print(tev, tev.palette.LabelText, tev.palette.BackScreen, kPointerRow, ColumnOf(key_number),
        kHorizontal);
}

}  // namespace

Redraw KeysCommand(Tev& tev) {
  const std::string before = tev.rec.KeysText;
  int cursor = 0;
  DrawKeyDescriptionLine(tev);
  DrawCursor(tev, cursor);
  for (;;) {
    const std::string key = tev.console.ReadKey();
    if (key.empty()) continue;
    if (key == "\x1B" || key == "\n") break;
    EraseCursor(tev, cursor);
    if (const auto scan_code = ScanCodeOf(key)) {
      if (*scan_code == scan::kLeft) cursor = (cursor + kKeyCount - 1) % kKeyCount;
      if (*scan_code == scan::kRight) cursor = (cursor + 1) % kKeyCount;
    } else if (key == "\r" || key == " ") {
      ToggleKey(tev.rec.KeysText, cursor);
    } else if (const int typed = KeyNumberOf(UpperChar(key[0])); typed >= 0) {
      cursor = typed;
      ToggleKey(tev.rec.KeysText, cursor);
    }
    DrawCursor(tev, cursor);
  }
  RedrawValues(tev, cursor);
  if (tev.rec.KeysText != before) tev.rec.ModifiedFlag = true;
  tev.rec.record.setKeys(KeysValue(tev.rec.KeysText));
  return Redraw::kNothing;
}

}  // namespace tev
