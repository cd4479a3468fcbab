/*
 * Runs a pop-up list from drawing to choice. PickIndex builds a PickWindow over the caller's
 * items, which draws itself, then reads keys until one ends the loop; afterwards the screen
 * beneath is redrawn. PickCursor holds the selection and the scroll position as plain numbers, and
 * the window turns them into screen rows, repainting the items after a key that moved them.
 */
#include "toolkit/pick_list.h"

#include <string>

#include "toolkit/box_drawing.h"
#include "toolkit/key_text.h"
#include "toolkit/pick_cursor.h"

namespace tev {

namespace {

constexpr int kFirstRow = 6;
constexpr int kLeftBar = 24;
constexpr int kItemColumn = 25;
constexpr int kRightBar = 37;  // also the column of the scroll marks
constexpr int kBlack = 0;

std::string Repeated(const char* glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

// The bottom shadow in Color2 continues the black value areas and the blue
// frame of the record screen behind it: black runs, then BackScreen.
int BlackPartOfShadow(int row) {
  // The row is the one under the box. A list of four items has its last item on row 9 and its
  // shadow on row 11, so 7 of the 14 cells are black.
  if (row >= 9 && row <= 11) return 7;
  if (row >= 13 && row <= 16) return 4;
  return 14;
}

// Holds a reference to the Ui and a span over the caller's items, so both must outlive the window.
// The list needs at least one item, as the selected one is read without a check.
class PickWindow {
 public:
  PickWindow(Ui& ui, std::span<const PickItem> items, int selection, int visible)
      : ui_(ui), items_(items), cursor_(static_cast<int>(items.size()) - 1, visible, selection) {}

  // Runs until Enter, Esc or a hot key; returns the index chosen, nothing
  // for Esc.
  std::optional<int> Run() {
    DrawWindow();
    for (;;) {
      const std::string key = ui_.console.ReadKey();
      if (const auto scan_code = ScanCodeOf(key)) {
        if (cursor_.Move(*scan_code)) DrawItems();
        continue;
      }
      // Skips an empty key too, so key[0] below exists.
      if (key.size() != 1) continue;
      const char c = UpperChar(key[0]);
      if (c == '\r') return cursor_.selection();
      if (c == '\x1B') return std::nullopt;
      // Looks through the whole list, including items scrolled out of the window. The first of two
      // equal hot keys wins, and an item's key must be upper case to match, since the typed one
      // has been raised.
      for (int i = 0; i <= cursor_.last(); ++i) {
        if (Item(i).key == std::string(1, c)) return i;
      }
    }
  }

 private:
  // The row of the last item, as visible() is one less than the number of rows: 12 rows give 11 +
  // 6 = 17, with the box's bottom line on row 18.
  int LastRow() const { return cursor_.visible() + kFirstRow; }
  const PickItem& Item(int index) const { return items_[static_cast<std::size_t>(index)]; }

  void DrawWindow() {
    Screen& s = ui_.screen;
    const Palette& p = ui_.palette;
    DrawBox(ui_, kFirstRow - 1, kLeftBar, LastRow() + 1, kRightBar);
    // The marks replace two cells of the right frame line, so they must follow DrawBox.
    if (cursor_.scrolls()) {
      s.SetColours(p[11], p.BackMenu);
      s.PrintAt(kFirstRow, kRightBar, "\x18");
      s.PrintAt(LastRow(), kRightBar, "\x19");
    }
    DrawListShadow();
    DrawItems();
  }

  // Not the shadow of the other boxes: the corner is black in Color2, and
  // the bottom row follows the record screen behind it.
  void DrawListShadow() {
    Screen& s = ui_.screen;
    const Palette& p = ui_.palette;
    if (ui_.config.ColourScheme != kMono) {
      s.SetColours(p[8], ui_.config.ColourScheme == kColor2 ? kBlack : p.BackScreen);
      s.PrintAt(kFirstRow - 1, kRightBar + 1, kLowerHalf);
    }
    s.SetColours(p[8], p.BackScreen);
    for (int row = kFirstRow; row <= LastRow() + 1; ++row)
      s.PrintAt(row, kRightBar + 1, kFullBlock);
    DrawBottomShadow(LastRow() + 2);
  }

  void DrawBottomShadow(int row) {
    Screen& s = ui_.screen;
    const Palette& p = ui_.palette;
    int black = 0;
    if (ui_.config.ColourScheme == kColor2) black = BlackPartOfShadow(row);
    s.MoveTo(row, kItemColumn);
    // Outside Color2 this run is empty. The two runs add up to 14 cells, columns 25 to 38, which
    // ends under the shadow column at the right.
    s.SetColours(p[8], kBlack);
    s.Print(Repeated(kUpperHalf, black));
    s.SetColours(p[8], p.BackScreen);
    s.Print(Repeated(kUpperHalf, 14 - black));
  }

  void DrawItems() {
    const Palette& p = ui_.palette;
    for (int i = 0; i <= cursor_.visible(); ++i) {
      const int index = cursor_.top() + i;
      DrawPickItem(ui_, Item(index), index, kFirstRow + i, kItemColumn, p[9], p.BackMenu);
    }
    // Painted last, over the plain row just drawn. Since the loop repaints the full window, the
    // highlight of the previous selection disappears with it.
    DrawSelected();
  }

  void DrawSelected() {
    DrawPickItem(ui_, Item(cursor_.selection()), cursor_.selection(), kFirstRow + cursor_.row(),
                 kItemColumn, ui_.palette[15], ui_.palette.BackInput);
  }

  Ui& ui_;
  const std::span<const PickItem> items_;
  PickCursor cursor_;
};

}  // namespace

std::vector<PickItem> AccessClassItems(const BbsTables& tables) {
  std::vector<PickItem> items;
  for (const AccessClass& c : tables.AccessClasses) {
    // The key is upper-cased here because Run compares it with an upper-cased key.
    items.push_back({c.name, std::string(1, UpperChar(static_cast<char>(c.keyValue))), c.level});
  }
  return items;
}

std::optional<int> PickIndex(Ui& ui, std::span<const PickItem> items, int selection, int visible) {
  PickWindow window(ui, items, selection, visible);
  const std::optional<int> chosen = window.Run();
  // Needed after Esc as well, since the box is still on the screen then.
  ui.RedrawAllBeneath();
  return chosen;
}

}  // namespace tev
