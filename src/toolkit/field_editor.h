#pragma once
// The one line editor: every text, number, date, time and description line
// typed by the operator is edited in place with it.
#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "state/ui.h"

namespace tev {

// Fill characters of empty positions.
inline constexpr char kFillShade[] = "\xB0";
inline constexpr char kFillBlank[] = " ";

// Edits text at the position in the mode:
//   "A" any character, "U" upper-cased as typed: the text comes in as a
//       record field (cut at its NUL) and goes back NUL-padded to the width;
//   "a" any character, "N" digits, "D" date digits, "T" time digits;
//   "E" a 55-character description line: width carries the cursor column in
//       and out, and Tab/Down ("D"), Shift+Tab/Up ("U") and Ctrl+Enter
//       ("\n") leave besides Enter and Esc.
// exit_key receives the key that ended the edit. Esc gives back the text as
// it came in. Returns the result, also left in text; trailing blanks go.
// mask shows "*" for each character.
std::string EditField(Ui& ui, std::string& text, int row, int column, char mode, int& width,
                      const std::string& fill, std::string& exit_key, bool mask = false);
// The same for the modes other than "E", whose width is only read.
std::string EditField(Ui& ui, std::string& text, int row, int column, char mode, const int& width,
                      const std::string& fill, std::string& exit_key, bool mask = false);

// Edits a text field of the record (width bytes) in mode "A" or "U". The
// field takes the result only when its text changed; Esc or the text left as
// it stood keep the stored bytes, such as blank padding or what follows a
// NUL. True when the field changed.
bool EditRecordText(Ui& ui, std::string& field, int row, int column, char mode, int width,
                    const std::string& fill, std::string& exit_key, bool mask = false);

// Draws the text being edited and places the cursor (1-based position in the
// text) in its shape. "D" and "T" show the digits in the date or time
// template; in "E" mode text is blank-padded to the width.
void DrawField(Ui& ui, std::string& text, int row, int column, int cursor, char mode, int width,
               const std::string& fill, bool mask, CursorShape shape);

// What the byte editor gives back: the byte as a one-character text, and
// whether a number in range was entered, which counts as a change of the
// record even when it is the same number.
struct EditedByte {
  std::string value;
  bool entered;
};

// A byte of the user record, 0-255: a larger number keeps the old value.
// The byte is shown in the value colours afterwards.
EditedByte EditByteField(Ui& ui, const std::string& value, int row, int column);
// An unsigned word: a number above 65535 becomes 65535, an empty field 0.
// The value changes only when the digits were changed.
std::uint16_t EditWordField(Ui& ui, std::uint16_t& value, int row, int column, char mode, int width,
                            std::string& exit_key);
// A signed long, shown without its sign, edited in mode "N". Digits wider
// than the field start the edit empty; the value changes only when the text
// was changed (so never after Esc).
std::int32_t EditLongField(Ui& ui, std::int32_t& value, int row, int column, int width,
                           std::string& exit_key, const std::string& fill = kFillShade);

}  // namespace tev
