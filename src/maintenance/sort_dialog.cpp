/*
 * Lets the operator choose how the user file is ordered and applies the choice. SortBox runs the
 * key loop and returns the primary field, while Space writes the secondary field straight into the
 * record buffer, where it stays even after Esc. SortDialogWithin writes a changed record back
 * before the box opens, then sorts, drops the order or leaves it alone, and finally loads the
 * current record and redraws the covered screen.
 */
#include "maintenance/sort_dialog.h"

#include <optional>
#include <string>

#include "maintenance/sort_keys.h"
#include "platform/keyboard.h"
#include "screen/covered_area.h"
#include "screen/main_loop.h"
#include "toolkit/box_drawing.h"
#include "toolkit/boxes.h"
#include "toolkit/key_text.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

constexpr int kTop = 6, kLeft = 63, kBottom = 22, kRight = 77;
constexpr int kNoteRow = 22, kNoteColumn = 3;
// Each line has 55 characters, which with the closing NUL fills the array, and ends at column 57,
// left of the box.
constexpr char kNote[2][56] = {"The >< characters indicates the secondary field to sort",
                               "on.  To toggle, highlight your choice and press space. "};

// The 15 fields fill the box exactly: field 0 is on row 7 and field 14 on row 21, just above the
// bottom edge.
int RowOf(int field) {
  return kTop + 1 + field;
}

class SortBox {
 public:
  explicit SortBox(Tev& tev) : tev_(tev) {}

  // The primary field chosen, or nothing after Esc.
  std::optional<int> Run() {
    Draw();
    for (;;) {
      const std::string key = UpperKey(tev_.console.ReadKey());
      if (key == ExtendedKey(scan::kUp)) {
        // Adding the count less one steps back without going negative: from 0 it gives 14, the
        // last field.
        MoveTo((cursor_ + kSortFieldCount - 1) % kSortFieldCount);
      } else if (key == ExtendedKey(scan::kDown)) {
        MoveTo((cursor_ + 1) % kSortFieldCount);
      } else if (key == " ") {
        ToggleSecondary();
      } else if (key == "\r") {
        return cursor_;
      } else if (key == "\x1B") {
        return std::nullopt;
      } else if (key.size() == 1) {
        // A hot key chooses its field at once, without moving the highlight or waiting for Enter.
        if (const std::optional<int> field = SortFieldOfKey(key[0])) return field;
      }
    }
  }

 private:
  void Draw() {
    DrawBox(tev_, kTop, kLeft, kBottom, kRight);
    DrawShadow(tev_, kTop, kLeft, kBottom, kRight, ShadowCorner::kUnlessMono,
               ShadowOver::kScreenBehind);
    for (int field = 0; field < kSortFieldCount; ++field) DrawRow(field);
    tev_.screen.SetColours(0, tev_.palette.BackMenu);
    for (int line = 0; line < 2; ++line)
      tev_.screen.PrintAt(kNoteRow + line, kNoteColumn, kNote[line]);
  }

  // " ", a marker, the label with its hot key, a marker, " ".
  void DrawRow(int field) {
    Screen& s = tev_.screen;
    const Palette& p = tev_.palette;
    const SortFieldLabel& item = SortFieldLabels()[static_cast<std::size_t>(field)];
    const bool selected = field == cursor_;
    const int text = selected ? (tev_.config.ColourScheme == kMono ? 0 : p[15]) : p.MenuText;
    const int background = selected ? p.BackInput : p.BackMenu;
    // With no secondary field the value is 0, so the markers stand on the "No Sort  " row.
    const bool marked = field == tev_.rec.SecondarySortKey;
    s.SetColours(text, background);
    s.PrintAt(RowOf(field), kLeft + 1, std::string(" ") + (marked ? ">" : " "));
    s.Print(item.label.substr(0, item.hot));
    s.SetColours(selected ? text : p[11], background);
    s.Print(item.label.substr(item.hot, 1));
    s.SetColours(text, background);
    s.Print(item.label.substr(item.hot + 1));
    s.Print(std::string(marked ? "<" : " ") + " ");
  }

  // cursor_ has to change before the rows are drawn, because DrawRow compares against it to pick
  // the highlight.
  void MoveTo(int field) {
    const int before = cursor_;
    cursor_ = field;
    DrawRow(before);
    DrawRow(cursor_);
  }

  // Space on the marked row clears the secondary field; on any other row
  // the row's field becomes it ("No Sort  ": none).
  void ToggleSecondary() {
    int& secondary = tev_.rec.SecondarySortKey;
    // Saved because secondary refers to the live value; the old row must be drawn again to lose
    // its markers.
    const int before = secondary;
    secondary = cursor_ == secondary && secondary > 0 ? 0 : cursor_;
    DrawRow(before);
    DrawRow(secondary);
  }

  Tev& tev_;
  // Starts on "No Sort  " whatever order is active, so Enter pressed at once ends the sorted view.
  int cursor_ = 0;
};

}  // namespace

Redraw SortDialog(Tev& tev) {
  return SortDialogWithin(tev, kSortKeyTextLimit);
}

Redraw SortDialogWithin(Tev& tev, std::size_t key_text_limit) {
  if (!WriteBackIfModified(tev)) return Redraw::kValues;
  RecordBuffer& rec = tev.rec;
  const std::optional<int> chosen = SortBox(tev).Run();
  if (chosen && *chosen > 0) {
    // Set before the sort, which reads its primary field from here.
    rec.PrimarySortKey = *chosen;
    PromptBox(tev, PromptKind::kSorting);
    if (SortUserFile(tev, key_text_limit) == SortOutcome::kTooMuchKeyText) {
      ShowMessage(tev, "TEV(p) cannot sort your user base!  Aborting sort.");
    }
    rec.CurrentRecord = 0;
  } else if (chosen) {
    // "No Sort  ": the same record number now counts in file order.
    DropSortedOrder(rec);
  }
  // Done after Esc as well. After a sort or a dropped order the same record number can mean
  // another user.
  LoadCurrent(tev.files, tev.CurrentFile(), rec);
  RedrawUnder(tev, {{kTop, 1, 25, 80}});
  return Redraw::kValues;
}

}  // namespace tev
