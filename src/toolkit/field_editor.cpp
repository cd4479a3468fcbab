/*
 * Edits one line of text in place on the screen. EditField prepares the text and cursor for the
 * mode, a LineEditor reads keys until one yields an exit, and the result is trimmed and, for
 * record text, padded back to field form. Changes are shown through DrawField, which also pads the
 * editor's own text in description lines. The cursor is a 1-based position in the text and does
 * not count the separators of a date or time.
 */
#include "toolkit/field_editor.h"

#include <algorithm>
#include <optional>

#include "platform/keyboard.h"
#include "platform/text.h"
#include "state/colours.h"
#include "toolkit/key_text.h"
#include "toolkit/value_format.h"

namespace tev {

namespace {

constexpr int kLineWidth = 55;  // description lines
constexpr char kBackspace = '\b', kTab = '\t';
using ascii::kCtrlEnter, ascii::kEnter, ascii::kEsc;

// Each template has eight characters with separators at indexes 2 and 5; FillTemplate and
// SeparatorShift rely on that. A date order not listed gets day first.
std::string Template(EditMode mode, DateOrder date_order) {
  if (mode == EditMode::kTime) return "hh:mm:ss";
  switch (date_order) {
    case DateOrder::kMonthDayYear:
      return "mm/dd/yy";
    case DateOrder::kYearMonthDay:
      return "yy/mm/dd";
    default:
      return "dd/mm/yy";
  }
}

// Digits 1-2, 3-4 and 5-6 fill the three parts; further digits land on the
// last part again.
std::string FillTemplate(std::string shown, const std::string& digits) {
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // The third digit (i = 2) goes to index 3, past the first separator, and the fifth (i = 4) to
    // index 6. A seventh (i = 6) lands on 6 again, so no write leaves the template.
    const std::size_t at = i < 2 ? i : i < 4 ? i + 1 : 6 + i % 2;
    shown[at] = digits[i];
  }
  return shown;
}

// The columns the cursor skips for the separators of a template.
int SeparatorShift(int cursor) {
  return cursor >= 5 ? 2 : cursor >= 3 ? 1 : 0;
}

// Holds the state of one edit. The cursor may stand one past the last character, where typing
// appends.
class LineEditor {
 public:
  LineEditor(Ui& ui, std::string text, int row, int column, EditMode mode, int width,
             const std::string& fill, bool mask, int cursor)
      : ui_(ui),
        text_(std::move(text)),
        row_(row),
        column_(column),
        mode_(mode),
        width_(width),
        fill_(fill),
        mask_(mask),
        cursor_(cursor) {}

  // Edits until a leaving key; returns it.
  EditExit Run() {
    Draw();
    std::optional<EditExit> exit;
    while (!exit) {
      const std::string key = ui_.console.ReadKey();
      if (key.size() == 1) exit = OrdinaryKey(key[0]);
      // An ordinary key has one character and an extended key two, so at most one of the two
      // handlers sets the exit. An empty key matches neither and the loop reads on.
      if (const auto scan_code = ScanCodeOf(key)) exit = ExtendedKey(*scan_code);
    }
    return *exit;
  }

  const std::string& text() const { return text_; }
  int cursor() const { return cursor_; }

 private:
  bool Lines() const { return mode_ == EditMode::kDescriptionLine; }
  int Length() const { return static_cast<int>(text_.size()); }

  void Draw() {
    // DrawField takes text_ by reference and pads a description line to the full width, so
    // Length() is 55 there after each draw.
    DrawField(ui_, text_, row_, column_, cursor_, mode_, width_, fill_, mask_, shape_);
  }

  // The exit an ordinary key leaves by, or nothing.
  std::optional<EditExit> OrdinaryKey(char c) {
    switch (c) {
      case kBackspace:
        if (cursor_ > 1) {
          // Index cursor_ - 2 is the character left of the cursor: with the cursor on 3, index 1
          // goes and the cursor moves to 2.
          if (cursor_ - 2 < Length()) text_.erase(static_cast<std::size_t>(cursor_ - 2), 1);
          --cursor_;
          Draw();
        }
        return std::nullopt;
      case kTab:
        return LineExit(EditExit::kLineDown);
      case kCtrlEnter:
        return LineExit(EditExit::kCtrlEnter);
      case kEnter:
        return EditExit::kEnter;
      case kEsc:
        return EditExit::kEsc;
      default:
        if (Accepts(c)) Type(mode_ == EditMode::kRecordUpper ? UpperChar(c) : c);
        return std::nullopt;
    }
  }

  // The line keys leave description lines only.
  std::optional<EditExit> LineExit(EditExit exit) const {
    if (!Lines()) return std::nullopt;
    return exit;
  }

  // Date and time text holds digits alone; the separators exist only in the drawn template.
  bool Accepts(char c) const {
    if (mode_ == EditMode::kDigits || mode_ == EditMode::kDate || mode_ == EditMode::kTime) {
      return c >= '0' && c <= '9';
    }
    return true;
  }

  // Insert mode pushes the last character of a full field out; overwrite
  // mode replaces the character under the cursor; past the end the
  // character is appended while there is room.
  void Type(char c) {
    const auto at = static_cast<std::size_t>(cursor_ - 1);
    if (shape_ == CursorShape::kInsert && Length() <= width_) {
      // In a field of width 5, X typed on position 2 of "ABCDE" gives "AXBCDE", which the next
      // line cuts to "AXBCD".
      text_.insert(std::min(at, text_.size()), 1, c);
      text_.resize(std::min(text_.size(), static_cast<std::size_t>(width_)));
    } else if (shape_ == CursorShape::kOverwrite && cursor_ <= Length()) {
      text_[at] = c;
    } else if (Length() < width_) {
      text_ += c;
    }
    // The cursor stops at width_ + 1. With a field of width 3 holding "abc" it rests on 4, and
    // further characters change nothing.
    if (width_ >= cursor_) ++cursor_;
    Draw();
  }

  // The exit an extended key leaves by, or nothing.
  std::optional<EditExit> ExtendedKey(int scan_code) {
    switch (scan_code) {
      case scan::kShiftTab:
      case scan::kUp:
        return LineExit(EditExit::kLineUp);
      case scan::kDown:
        return LineExit(EditExit::kLineDown);
      case scan::kHome:
        MoveCursor(1);
        break;
      case scan::kLeft:
        if (cursor_ > 1) MoveCursor(cursor_ - 1);
        break;
      case scan::kRight:
        if (Length() >= cursor_) MoveCursor(cursor_ + 1);
        break;
      case scan::kEnd:
        // A description line is padded with blanks, so its end is sought in the trimmed text:
        // "abc" puts the cursor on 4, not on 56.
        MoveCursor(static_cast<int>((Lines() ? TrimRight(text_) : text_).size()) + 1);
        break;
      case scan::kIns:
        shape_ = shape_ == CursorShape::kInsert ? CursorShape::kOverwrite : CursorShape::kInsert;
        Draw();
        break;
      case scan::kDel:
        if (cursor_ <= Length()) text_.erase(static_cast<std::size_t>(cursor_ - 1), 1);
        Draw();
        break;
      case scan::kCtrlEnd:
        // Drops the character under the cursor and all after it; with the cursor on 1 the text
        // becomes empty.
        if (cursor_ <= Length()) text_.resize(static_cast<std::size_t>(cursor_ - 1));
        Draw();
        break;
    }
    return std::nullopt;
  }

  void MoveCursor(int cursor) {
    cursor_ = cursor;
    Draw();
  }

  Ui& ui_;
  std::string text_;
  const int row_;
  const int column_;
  const EditMode mode_;
  const int width_;
  // A reference, so the caller's fill string must live as long as the editor.
  const std::string& fill_;
  const bool mask_;
  int cursor_;
  CursorShape shape_ = CursorShape::kOverwrite;
};

}  // namespace

EditResult EditField(Ui& ui, const std::string& text, int row, int column, EditMode mode, int width,
                     const std::string& fill, bool mask, int cursor) {
  // A scheme not yet set compares unequal to kMono and leaves the colours as they are.
  if (ui.config.ColourScheme == kMono) SetColours(ui, HighlightColours(ui));
  const bool record_text = mode == EditMode::kRecordText || mode == EditMode::kRecordUpper;
  if (mode == EditMode::kDescriptionLine) {
    // Position 56, just after the last character, is allowed; a cursor of 0 becomes 1 and one of
    // 60 becomes 56.
    cursor = std::clamp(cursor, 1, kLineWidth + 1);
    width = kLineWidth;
  } else {
    cursor = 1;
  }
  // Kept apart from the editor's copy, so that Esc can give it back whatever was typed.
  const std::string incoming = record_text ? TrimRight(FieldToText(text)) : text;

  LineEditor editor(ui, incoming, row, column, mode, width, fill, mask, cursor);
  const EditExit exit = editor.Run();

  std::string result = TrimRight(exit == EditExit::kEsc ? incoming : editor.text());
  ui.screen.SetCursorShape(CursorShape::kHidden);
  // Text that fills the width goes back without padding; shorter text is brought up to the width.
  if (record_text && static_cast<int>(result.size()) < width) {
    result = TextToField(result, static_cast<std::size_t>(width));
  }
  return {result, exit, editor.cursor()};
}

// Compares the old and new fields as text, not as bytes. A stored "BOB" with blanks behind it
// comes back padded differently but reads the same, so the result is nothing.
std::optional<std::string> EditRecordText(Ui& ui, const std::string& field, int row, int column,
                                          EditMode mode, int width, const std::string& fill,
                                          bool mask) {
  const std::string text = EditField(ui, field, row, column, mode, width, fill, mask).text;
  // Esc gives back the text as it came in, so it is no change either.
  if (TrimRight(FieldToText(text)) == TrimRight(FieldToText(field))) return std::nullopt;
  return text;
}

void DrawField(Ui& ui, std::string& text, int row, int column, int cursor, EditMode mode, int width,
               const std::string& fill, bool mask, CursorShape shape) {
  Screen& s = ui.screen;
  s.SetCursorShape(CursorShape::kHidden);
  s.MoveTo(row, column);
  int shift = 0;
  if (mode == EditMode::kDate || mode == EditMode::kTime) {
    s.Print(FillTemplate(Template(mode, ui.config.DateFormat), text));
    shift = SeparatorShift(cursor);
  } else {
    // One star for each character keeps the cursor column right.
    s.Print(mask ? std::string(text.size(), '*') : text);
    for (int i = static_cast<int>(text.size()); i < width; ++i) s.Print(fill);
  }
  if (mode == EditMode::kDescriptionLine && static_cast<int>(text.size()) < width) {
    // Runs after the printing, so this draw still shows the fill in the empty positions and the
    // next one shows the blanks.
    text.resize(static_cast<std::size_t>(width), ' ');
  }
  // On a date with the cursor on 5 the shift is 2, which gives column + 6, the first digit of the
  // last part.
  s.MoveTo(row, column + cursor - 1 + shift);
  s.SetCursorShape(shape);
}

}  // namespace tev
