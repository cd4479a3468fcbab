#pragma once
// The one line editor: every text, number, date, time and description line
// typed by the operator is edited in place with it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/screen.h"
#include "state/ui.h"

namespace tev {

// Fill characters of empty positions.
inline constexpr char kFillShade[] = "\xB0";
inline constexpr char kFillBlank[] = " ";

// What the editor accepts and how it shows the text, by the mode letters.
enum class EditMode : char {
  kRecordText = 'A',   // any character; the text comes in as a record field
                       // (cut at its NUL) and goes back NUL-padded to the width
  kRecordUpper = 'U',  // the same, upper-cased as typed
  kAnyText = 'a',
  kDigits = 'N',
  kDate = 'D',             // digits in the date template of the date format
  kTime = 'T',             // digits in the time template
  kDescriptionLine = 'E',  // a 55-character line that line keys leave
};

// The key that ended an edit, by its key or letter.
enum class EditExit : char {
  kEnter = '\r',
  kEsc = '\x1B',
  // Description lines only.
  kLineDown = 'D',  // Tab or Down
  kLineUp = 'U',    // Shift+Tab or Up
  kCtrlEnter = '\n',
};

struct EditResult {
  std::string text;  // trailing blanks removed; Esc gives back the text as it came in
  EditExit exit;
  int cursor;  // 1-based position in the text when the edit ended
};

// Edits the text at the position in the mode, starting on the cursor
// position (description lines only; the others start on 1). A description
// line is always 55 characters wide. mask shows "*" for each character.
EditResult EditField(Ui& ui, const std::string& text, int row, int column, EditMode mode, int width,
                     const std::string& fill, bool mask = false, int cursor = 1);

// Edits a text field of the record (width bytes) in kRecordText or
// kRecordUpper mode. The new bytes of the field only when its text changed:
// Esc or the text left as it stood keep the stored bytes, such as blank
// padding or what follows a NUL.
std::optional<std::string> EditRecordText(Ui& ui, const std::string& field, int row, int column,
                                          EditMode mode, int width, const std::string& fill,
                                          bool mask = false);

// Draws the text being edited and places the cursor (1-based position in the
// text) in its shape. Dates and times show the digits in their template; a
// description line is blank-padded to the width.
void DrawField(Ui& ui, std::string& text, int row, int column, int cursor, EditMode mode, int width,
               const std::string& fill, bool mask, CursorShape shape);

// What the byte editor gives back: the byte, and whether a number in range
// was entered, which counts as a change of the record even when it is the
// same number.
struct EditedByte {
  std::uint8_t value;
  bool entered;
};

// A byte of the user record, 0-255: a larger number keeps the old value.
// The byte is shown in the value colours afterwards.
EditedByte EditByteField(Ui& ui, std::uint8_t value, int row, int column);
// A number edited in its digits, and the key that ended the edit.
template <class Number>
struct EditedNumber {
  Number value;
  EditExit exit;
};

// An unsigned word: a number above 65535 becomes 65535, an empty field 0.
// The value changes only when the digits were changed.
EditedNumber<std::uint16_t> EditWordField(Ui& ui, std::uint16_t value, int row, int column,
                                          int width);
// A signed long, shown without its sign. Digits wider than the field start
// the edit empty; the value changes only when the text was changed (so never
// after Esc).
EditedNumber<std::int32_t> EditLongField(Ui& ui, std::int32_t value, int row, int column, int width,
                                         const std::string& fill = kFillShade);

}  // namespace tev
