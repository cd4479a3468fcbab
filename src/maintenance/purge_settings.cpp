/*
 * Edits the purge rules of the access classes directly in the configuration, through a table drawn
 * over the screen. Run alternates between two layers: EditCells handles the keys that act on the
 * current slot and hands back the first key it has no use for, and TableKey then uses that key to
 * move to another slot. Both work from cursor_, which holds the selected class and the scroll
 * position. An edit is stored as soon as it is made, so Esc leaves the table without undoing
 * anything.
 */
#include "maintenance/purge_settings.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "state/purge_rule.h"
#include "toolkit/box_drawing.h"
#include "toolkit/field_editor.h"
#include "toolkit/key_text.h"
#include "toolkit/pick_cursor.h"
#include "toolkit/pick_list.h"
#include "toolkit/value_format.h"

namespace tev {

namespace {

// Columns 40 to 74 leave the 33 inner columns that Rule(33) and Blanks(33) fill. Rows 4, 5 and 6
// take the top edge, the headings and the rule below them, so the classes start at row 7.
constexpr int kTop = 4, kLeft = 40, kRight = 74, kFirstRow = 7, kMostRows = 12;
constexpr int kItemColumn = 42;
constexpr int kMenuJunctions[] = {48, 67};
constexpr int kBlack = 0, kLightGrey = 7;
constexpr char kEsc[] = "\x1B";

enum class Cell { kPrg, kDays, kCalls };

// Drawing and editing both take the column from here, so the edit field opens exactly over the
// number shown.
int ColumnOf(Cell cell) {
  switch (cell) {
    case Cell::kPrg:
      return 55;
    case Cell::kDays:
      return 60;
    default:
      return 67;
  }
}

// Wraps round: right from the calls cell comes back to the Prg cell, and Previous mirrors it.
Cell Next(Cell cell) {
  return cell == Cell::kPrg ? Cell::kDays : cell == Cell::kDays ? Cell::kCalls : Cell::kPrg;
}

Cell Previous(Cell cell) {
  return cell == Cell::kPrg ? Cell::kCalls : cell == Cell::kCalls ? Cell::kDays : Cell::kPrg;
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

class PurgeSettingsTable {
 public:
  explicit PurgeSettingsTable(Tev& tev)
      : tev_(tev),
        classes_(AccessClassItems(tev.bbs)),
        rows_(std::min(static_cast<int>(classes_.size()), kMostRows)) {
    // The cursor takes the last index and the last visible row, not counts: 20 classes give 19 and
    // 11.
    if (!classes_.empty()) {
      cursor_.emplace(static_cast<int>(classes_.size()) - 1, kMostRows - 1, 0);
    }
  }

  // The row of the bottom edge: 19 with the full 12 rows, and 7, directly under the rule, without
  // classes.
  int Bottom() const { return kFirstRow + rows_; }

  void Run() {
    DrawFrame();
    DrawRows();
    for (;;) {
      // Without classes there is no slot to edit, so keys are read directly and Esc alone has an
      // effect.
      const std::string key = cursor_ ? EditCells() : UpperKey(tev_.console.ReadKey());
      if (key == kEsc) return;
      if (cursor_ && TableKey(key)) DrawRows();
    }
  }

 private:
  void DrawFrame() {
    Screen& s = tev_.screen;
    UseFrameColours(tev_);
    for (const int column : kMenuJunctions) s.PrintAt(kTop, column, kHorizontal);
    s.PrintAt(kTop, kLeft, kTeeDown);
    s.PrintAt(kTop, kRight, kTeeDown);
    s.PrintAt(kTop + 1, kLeft, std::string(kVertical) + " ");
    if (tev_.config.ColourScheme == kMono) {
      s.SetColours(kBlack, tev_.palette.BackInput);
    } else {
      s.SetColours(tev_.palette[15], tev_.palette.BackInput);
    }
    s.Print(" Access      Prg  #Days  <Call ");
    UseFrameColours(tev_);
    s.Print(std::string(" ") + kVertical);
    s.PrintAt(kTop + 2, kLeft, kTeeRight + Rule(33) + kTeeLeft);
    for (int row = kFirstRow; row < Bottom(); ++row) {
      s.PrintAt(row, kLeft, std::string(kVertical) + Blanks(33) + kVertical);
    }
    s.PrintAt(Bottom(), kLeft, kBottomLeft + Rule(33) + kBottomRight);
    DrawShadow(tev_, kTop, kLeft, Bottom(), kRight, ShadowCorner::kNone, ShadowOver::kScreenBehind);
  }

  // Every visible row, the current one in the highlight, and the arrows of a
  // table that scrolls.
  void DrawRows() {
    if (!cursor_) return;
    // All rows are drawn plain first, so the highlight vanishes from the old slot wherever a move
    // or a scroll has put it.
    for (int i = 0; i < rows_; ++i) DrawRow(cursor_->top() + i, false);
    DrawRow(cursor_->selection(), true);
    if (cursor_->scrolls()) {
      tev_.screen.SetColours(tev_.palette[11], tev_.palette.BackMenu);
      tev_.screen.PrintAt(kFirstRow, kRight, "\x18");
      tev_.screen.PrintAt(Bottom() - 1, kRight, "\x19");
    }
  }

  void DrawRow(int index, bool current) {
    // Turns a class index into a screen row: index 14 with top() at 5 lands on row 16.
    const int row = kFirstRow + index - cursor_->top();
    const Palette& p = tev_.palette;
    DrawPickItem(tev_, classes_[static_cast<std::size_t>(index)], index, row, kItemColumn,
                 current ? p[15] : p[9], current ? p.BackInput : p.BackMenu,
                 PickColumns::kLabelAndPurgeRule);
    tev_.screen.Print("  ");
  }

  int Row() const { return kFirstRow + cursor_->row(); }
  int Class() const { return cursor_->selection(); }

  void DrawCell(Cell cell, bool under_cursor) {
    Screen& s = tev_.screen;
    const bool mono = tev_.config.ColourScheme == kMono;
    if (under_cursor) {
      s.SetColours(mono ? kBlack : tev_.palette[15], mono ? kLightGrey : tev_.palette.BackInput);
    } else {
      const int back = tev_.config.ColourScheme == kColor2 ? kBlack : tev_.palette.BackMenu;
      s.SetColours(mono ? kLightGrey : tev_.palette[14], mono ? kBlack : back);
    }
    const PurgeRule rule = PurgeRuleOf(tev_.config, Class());
    // A switch byte of exactly 1 shows YES; any other value shows NO.
    const bool yes =
        tev_.config.record[config_offset::kPurgeSwitch + static_cast<std::size_t>(Class())] == 1;
    s.PrintAt(Row(), ColumnOf(cell),
              cell == Cell::kPrg    ? (yes ? "YES" : "NO ")
              : cell == Cell::kDays ? FormatNumber(rule.days, 5)
                                    : FormatNumber(rule.calls, 5));
  }

  // The cell editor on the current slot: returns the key that ends it. A
  // slot whose values differ from those it started with marks the
  // configuration changed.
  std::string EditCells() {
    // The comparison is made on leaving the slot, so an edit taken back before then does not set
    // ConfigChanged. The flag is only ever raised here, which keeps a change made in an earlier
    // slot.
    const PurgeRule started = PurgeRuleOf(tev_.config, Class());
    std::string key;
    for (;;) {
      DrawCell(cell_, true);
      key = TypedKey();
      if (key == " " || key == "\r") {
        EditCell(key == "\r");
      } else if (key == ExtendedKey(scan::kLeft) || key == ExtendedKey(scan::kRight)) {
        DrawCell(cell_, false);
        cell_ = key == ExtendedKey(scan::kLeft) ? Previous(cell_) : Next(cell_);
      } else {
        break;
      }
    }
    // The cell loses its highlight before the key goes back, since Run draws the rows again only
    // when TableKey returns true.
    DrawCell(cell_, false);
    if (PurgeRuleOf(tev_.config, Class()) != started) tev_.config.ConfigChanged = true;
    return key;
  }

  // The reader hands back no key while none is waiting; the editor waits
  // for one, so that each key a person types does not start a new edit.
  std::string TypedKey() {
    for (;;) {
      std::string key = UpperKey(tev_.console.ReadKey());
      if (!key.empty()) return key;
    }
  }

  // Space acts on the Prg cell alone. Enter toggles that cell too, and on the other two it opens
  // the number field.
  void EditCell(bool enter) {
    PurgeRule rule = PurgeRuleOf(tev_.config, Class());
    if (cell_ == Cell::kPrg) {
      rule.purge = !rule.purge;
    } else if (enter) {
      // The reference points into the local copy of the rule, so the one SetPurgeRule call below
      // stores whichever number was edited.
      std::int32_t& value = cell_ == Cell::kDays ? rule.days : rule.calls;
      value = EditLongField(tev_, value, Row(), ColumnOf(cell_), 5).value;
    } else {
      return;
    }
    SetPurgeRule(tev_.config, Class(), rule);
  }

  // True when the current slot moved.
  bool TableKey(const std::string& key) {
    if (const auto scan_code = ScanCodeOf(key)) return cursor_->Move(*scan_code);
    for (std::size_t i = 0; i < classes_.size(); ++i) {
      // The length test keeps an empty or longer key from matching a class, and the first class
      // with the key wins.
      if (key.size() == 1 && classes_[i].key == key) {
        cursor_->Select(static_cast<int>(i));
        return true;
      }
    }
    return false;
  }

  Tev& tev_;
  // Must stay declared before rows_, whose initialiser reads its size: members are initialised in
  // declaration order.
  const std::vector<PickItem> classes_;
  const int rows_;
  std::optional<PickCursor> cursor_;  // nothing without access classes
  // Kept while the slot changes, so moving down a column of limits stays in that column.
  Cell cell_ = Cell::kPrg;
};

}  // namespace

Redraw PurgeSettings(Tev& tev) {
  PurgeSettingsTable table(tev);
  table.Run();
  // One row and one column beyond the frame are included to take in its shadow.
  tev.RedrawBeneath({{kTop, kLeft, table.Bottom() + 1, kRight + 1}});
  return Redraw::kNothing;
}

}  // namespace tev
