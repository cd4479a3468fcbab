/*
 * Lets the operator edit a number on the screen: its decimal text goes to EditField in digits
 * mode, and the text that comes back is turned into a value again. EditByteField goes through
 * EditWordField, so both share one conversion. Words and longs clamp an entry that is too large,
 * while a byte refuses it.
 */
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/text.h"
#include "state/colours.h"
#include "toolkit/field_editor.h"
#include "toolkit/value_format.h"

namespace tev {

EditedByte EditByteField(Ui& ui, std::uint8_t value, int row, int column) {
  ui.screen.SetColours(ui.palette[15], ui.palette.BackInput);
  std::uint8_t byte = value;
  // The word may exceed a byte: 300 leaves `byte` at its old value and returns false with it.
  const std::uint16_t typed = EditWordField(ui, byte, row, column, 3).value;
  const bool entered = typed <= 255;
  if (entered) byte = static_cast<std::uint8_t>(typed);
  // Painted over whatever was typed, so a refused 300 gives way to the kept value; the blanks
  // cover old digits behind a shorter one.
  std::string shown = std::to_string(byte);
  shown.resize(3, ' ');
  SetColours(ui, ValueColours(ui));
  ui.screen.PrintAt(row, column, shown);
  return {byte, entered};
}

EditedNumber<std::uint16_t> EditWordField(Ui& ui, std::uint16_t value, int row, int column,
                                          int width) {
  const std::string digits = std::to_string(value);
  const EditResult edited =
      EditField(ui, digits, row, column, EditMode::kDigits, width, kFillShade);
  std::string text = edited.text;
  constexpr std::uint16_t kMaximum = std::numeric_limits<std::uint16_t>::max();
  // Clamped before the cast below, which would otherwise wrap 70000 to 4464 instead of giving
  // 65535.
  if (LeadingNumber(text) > kMaximum) text = std::to_string(kMaximum);
  if (text != digits) value = static_cast<std::uint16_t>(LeadingNumber(text));
  return {value, edited.exit};
}

EditedNumber<std::int32_t> EditLongField(Ui& ui, std::int32_t value, int row, int column, int width,
                                         const std::string& fill) {
  // Widened first, because the magnitude of the smallest long, 2147483648, does not fit in 32
  // bits.
  std::string digits = std::to_string(std::llabs(static_cast<long long>(value)));
  // Digits wider than the field would be drawn over its neighbour.
  if (static_cast<int>(digits.size()) > width) digits.clear();
  const EditResult edited = EditField(ui, digits, row, column, EditMode::kDigits, width, fill);
  // Unchanged text keeps the value itself, which the text may not show in full: -5 is edited as
  // "5" and stays -5, and a number too wide for the field survives its empty text.
  if (edited.text != digits) {
    // A field wider than nine digits could hold more than a long; keep the
    // largest long then.
    constexpr std::int64_t kMaximum = std::numeric_limits<std::int32_t>::max();
    value = static_cast<std::int32_t>(std::min(LeadingNumber(edited.text), kMaximum));
  }
  return {value, edited.exit};
}

}  // namespace tev
