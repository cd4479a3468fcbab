#include <string>
#include <string_view>
#include <vector>

#include "commands/flag_commands.h"
#include "commands/key_toggle.h"
#include "platform/keyboard.h"
#include "screen/record_screen.h"
#include "screen/value_places.h"

namespace tev {
namespace {

// The letters of the three keyboard rows by the scan code of their first
// key; Alt+1 to Alt+8 follow from scan code 120.
struct LetterRow {
  int first_scan_code;
  std::string_view letters;
};
constexpr LetterRow kLetterRows[] = {{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}};
constexpr int kAltOne = 120;
constexpr int kHighestScanCode = 255;

// The key number of an Alt key, -1 for any other scan code.
int AltKeyNumber(int scan_code) {
  if (scan_code >= kAltOne && scan_code < kAltOne + 8) return scan_code - kAltOne;
  for (const LetterRow& row : kLetterRows) {
    const int at = scan_code - row.first_scan_code;
    if (at >= 0 && at < static_cast<int>(row.letters.size())) {
      return KeyNumberOf(row.letters[static_cast<std::size_t>(at)]);
    }
  }
  return -1;
}

// Flips the key of an Alt key, stores keys and marks the record changed.
Redraw ToggleAltKey(Tev& tev, int scan_code) {
  const int key_number = AltKeyNumber(scan_code);
  ToggleKey(tev.rec.KeysText, key_number);
  SetValueColours(tev);
  const ValuePlace& keys = PlaceOf(RecordValue::kKeys);
  tev.screen.PrintAt(keys.row, keys.column, tev.rec.KeysText);
  tev.rec.record.setKeys(KeysValue(tev.rec.KeysText));
  // Flipping a key back still counts as an edit of the record.
  tev.rec.ModifiedFlag = true;
  return Redraw::kNothing;
}

}  // namespace

bool IsAltKey(int scan_code) {
  return AltKeyNumber(scan_code) >= 0;
}

std::vector<KeyRow> AltKeyRows() {
  std::vector<KeyRow> rows;
  for (int scan_code = 0; scan_code <= kHighestScanCode; ++scan_code) {
    if (!IsAltKey(scan_code)) continue;
    const char key = KeyCharacter(AltKeyNumber(scan_code));
    rows.push_back({ExtendedKey(scan_code), KeyModes::kEditing,
                    [scan_code](Tev& tev) { return ToggleAltKey(tev, scan_code); },
                    FieldChange::kChangesFields, std::string("toggle key ") + key});
  }
  return rows;
}

}  // namespace tev
