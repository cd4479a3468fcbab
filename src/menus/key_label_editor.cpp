// The labels of the 32 keys: "1"-"8" and "A"-"H" in the left half, "I"-"X"
// in the right, each edited in place.
#include <string>

#include "menus/bar_drawing.h"
#include "menus/menu_drawing.h"
#include "menus/settings_boxes.h"
#include "platform/keyboard.h"
#include "toolkit/field_editor.h"
#include "toolkit/key_text.h"
#include "toolkit/value_format.h"
#include "userfile/record_text.h"

namespace tev {

namespace {

// The top row is the bar's bottom line, so the box hangs from the bar. Both halves are 24 columns
// wide inside: a three-column key cell, a 20-column label and one spare column.
constexpr int kTop = 4, kLeft = 6, kMiddle = 31, kRight = 56, kBottom = 22;
constexpr int kFirstKeyRow = 6, kLastKeyRow = 21;
constexpr int kLabelWidth = 20;

// Key k = 1..32 sits in the left half for 1-16.
int KeyNumber(int row, bool right_half) {
  // Rows 6 to 21 give keys 1 to 16 on the left and 17 to 32 on the right; row 6 on the right is 6
  // + 11 = 17, the key "I".
  return right_half ? row + 11 : row - 5;
}

int LetterColumn(bool right_half) {
  return right_half ? kMiddle + 2 : kLeft + 2;
}

int LabelColumn(bool right_half) {
  return LetterColumn(right_half) + 2;
}

// The label without its trailing blanks. For an all-blank label find_last_not_of gives npos, and
// npos + 1 wraps to 0, so the whole text is erased.
std::string TrimmedText(const std::string& label) {
  std::string text = FieldToText(label);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class KeyLabelBox {
 public:
  explicit KeyLabelBox(Tev& tev) : tev_(tev) {}

  void Run() {
    Draw();
    for (;;) {
      const std::string key = UpperKey(tev_.console.ReadKey());
      // Esc ends the box but takes nothing back: Edit has already put each changed label into the
      // configuration.
      if (key == "\x1B") return;
      if (key == "\r") Edit();
      if (const auto scan_code = ScanCodeOf(key)) Move(*scan_code);
    }
  }

 private:
  // Frame and labels in palette colour 1 on BackMenu; Color2 shows the
  // labels in palette colour 14 on black.
  void UseLabelColours(bool edited) {
    const Palette& p = tev_.palette;
    const bool color2 = tev_.config.ColourScheme == kColor2;
    // Color2 is tested first, so an edited label looks like the others there; in the other schemes
    // it takes LabelText until the box is next opened.
    const int foreground = color2 ? p[14] : edited ? p.LabelText : p[1];
    tev_.screen.SetColours(foreground, color2 ? 0 : p.BackMenu);
  }

  void Draw() {
    Screen& s = tev_.screen;
    const Palette& p = tev_.palette;
    const std::string half(kMiddle - kLeft - 1, ' ');
    // The box hides the Configuration menu, whose joins go with it.
    DrawBarBottomLine(tev_);
    s.SetColours(p[1], p.BackMenu);
    // The box has no top line of its own; these tees join its sides to the bar's line, and must
    // come after that line is redrawn or they would be wiped out.
    for (int column : {kLeft, kMiddle, kRight}) s.PrintAt(kTop, column, kTeeDown);
    for (int row = kTop + 1; row < kBottom; ++row) {
      s.SetColours(p[1], p.BackMenu);
      s.PrintAt(row, kLeft, kVertical + half + kVertical + half + kVertical);
    }
    s.PrintAt(kTop + 1, kLeft + 8, "Description");
    s.PrintAt(kTop + 1, kMiddle + 8, "Description");
    s.PrintAt(kBottom, kLeft,
              kBottomLeft + Rule(kMiddle - kLeft - 1) + kTeeUp + Rule(kRight - kMiddle - 1) +
                  kBottomRight);
    DrawShadow(tev_, kTop, kLeft, kBottom, kRight, ShadowCorner::kNone, ShadowOver::kScreenBehind);
    // Keys and labels come after the frame, whose rows are printed with blanks across both halves.
    for (int row = kFirstKeyRow; row <= kLastKeyRow; ++row) {
      for (bool right_half : {false, true}) {
        DrawCursorCell(row, right_half, false);
        DrawLabel(row, right_half, false);
      }
    }
    DrawCursorCell(row_, right_, true);
  }

  void DrawCursorCell(int row, bool right_half, bool selected) {
    const ItemColours colours = selected ? SelectedColours(tev_) : BoxColours(tev_);
    tev_.screen.SetColours(colours.hot, colours.background);
    // KeyCharacter is given an index from 0, while keys are numbered from 1. The cell starts one
    // column before the letter, so the highlight spans three columns.
    tev_.screen.PrintAt(row, LetterColumn(right_half) - 1,
                        std::string{' ', KeyCharacter(KeyNumber(row, right_half) - 1), ' '});
  }

  void DrawLabel(int row, bool right_half, bool edited) {
    UseLabelColours(edited);
    tev_.screen.PrintAt(row, LabelColumn(right_half),
                        FieldToText(tev_.config.KeyLabel(KeyNumber(row, right_half))));
  }

  void Move(int scan_code) {
    // The old cell loses its highlight before the position changes; a scan code without a case
    // below just highlights the same cell again.
    DrawCursorCell(row_, right_, false);
    switch (scan_code) {
      case scan::kHome:
        row_ = kFirstKeyRow, right_ = false;
        break;
      case scan::kEnd:
        row_ = kLastKeyRow, right_ = true;
        break;
      case scan::kUp:
        // Up and Down wrap within their half: Up from key 1 goes to key 16, not to key 32.
        row_ = row_ == kFirstKeyRow ? kLastKeyRow : row_ - 1;
        break;
      case scan::kDown:
        row_ = row_ == kLastKeyRow ? kFirstKeyRow : row_ + 1;
        break;
      case scan::kLeft:
      case scan::kRight:
        // With only two halves, Left and Right both swap sides and keep the row.
        right_ = !right_;
        break;
    }
    DrawCursorCell(row_, right_, true);
  }

  // A label typed again as it was is no change.
  void Edit() {
    Config& config = tev_.config;
    const int k = KeyNumber(row_, right_);
    tev_.screen.SetColours(SelectedColours(tev_).rest, tev_.palette.BackInput);
    const std::string label = EditField(tev_, config.KeyLabel(k), row_, LabelColumn(right_),
                                        EditMode::kRecordText, kLabelWidth, kFillShade)
                                  .text;
    // Both sides are trimmed because trailing blanks do not count: "Sysop" and "Sysop" padded to
    // 20 columns are the same label.
    if (TrimmedText(label) != TrimmedText(config.KeyLabel(k))) {
      config.SetKeyLabel(k, label);
      config.ConfigChanged = true;
    }
    DrawLabel(row_, right_, true);
  }

  Tev& tev_;
  // The selected key's place; row_ stays within 6 to 21, which keeps KeyNumber within 1 to 32.
  int row_ = kFirstKeyRow;
  bool right_ = false;
};

}  // namespace

void KeyLabelEditor(Tev& tev) {
  KeyLabelBox(tev).Run();
  // No top row is passed, since the box's top is the bar's own bottom line, which this call puts
  // back.
  CloseHangingBox(tev, kLeft, kBottom, kRight);
}

}  // namespace tev
