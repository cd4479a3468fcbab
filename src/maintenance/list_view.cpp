/*
 * Runs the user list as a key loop over the record screen. rows_ holds a run of consecutive
 * display positions, already formatted; a key moves the highlight inside it, scrolls it by one row
 * or fills it anew, and the drawing methods paint from it without reading the file. Switching
 * pages changes only which cells are shown. Enter makes the highlighted user current, and leaving
 * by Enter or Esc loads the current record again and redraws the record screen.
 */
#include "maintenance/list_view.h"

#include <algorithm>
#include <deque>
#include <string>

#include "maintenance/list_rows.h"
#include "platform/keyboard.h"
#include "screen/main_loop.h"
#include "screen/record_screen.h"
#include "state/colours.h"
#include "toolkit/box_drawing.h"
#include "toolkit/key_text.h"
#include "toolkit/value_format.h"
#include "userfile/record_reader.h"
#include "userfile/user_file.h"

namespace tev {
namespace {

constexpr int kHeaderRow = 4, kFirstRow = 5, kLastRow = 23;
constexpr int kFirstColumn = 2, kLastColumn = 79;
constexpr std::int32_t kWindow = kLastRow - kFirstRow;  // 18: rows below the first
constexpr char kMarker[] = "\xFE";

// Plain and highlighted colour the cells; gap colours the header and the space between and below
// the cells.
struct ListColours {
  Colours plain, highlighted, gap;
};

// Fixed text-mode colours, by scheme.
ListColours ColoursOf(const Tev& tev) {
  if (tev.config.ColourScheme == kMono) return {{7, 0}, {0, 7}, {7, 0}};
  if (tev.config.ColourScheme == kColor1) return {{14, 1}, {15, 4}, {14, 1}};
  return {{14, 0}, {15, 4}, {14, 1}};
}

// Between keys highlighted_ lies between Top() and Bottom(), both included. MoveHighlight turns it
// into an index into rows_, so a change to the window must set it again before anything is drawn.
class ListScreen {
 public:
  explicit ListScreen(Tev& tev)
      : tev_(tev),
        colours_(ColoursOf(tev)),
        window_(std::min(kWindow, std::max(tev.rec.LastRecord, 0))) {}

  void Run() {
    // An edit that cannot be written stays on the screen; the list waits.
    if (!WriteBackIfModified(tev_)) return;
    Fill(tev_.rec.CurrentRecord);
    highlighted_ = tev_.rec.CurrentRecord;
    DrawFramePieces();
    DrawPage();
    for (;;) {
      const std::string key = UpperKey(tev_.console.ReadKey());
      if (key.empty()) continue;
      if (key == std::string(1, ascii::kEnter)) {
        tev_.rec.CurrentRecord = highlighted_;
        break;
      }
      if (key == std::string(1, ascii::kEsc)) break;
      HandleKey(key);
    }
    // Needed after Esc too, because the record screen is drawn again from the loaded record.
    LoadCurrent(tev_.files, tev_.CurrentFile(), tev_.rec);
    DrawWholeRecordScreen(tev_);
  }

 private:
  std::int32_t Last() const { return tev_.rec.LastRecord; }
  std::int32_t Top() const { return rows_.front().record; }
  std::int32_t Bottom() const { return rows_.back().record; }
  // Positions count from 0 and the top one stands on row 5: with Top() at 12, record 15 is on row
  // 8.
  int ScreenRow(std::int32_t record) const { return kFirstRow + (record - Top()); }

  void HandleKey(const std::string& key) {
    // Pages wrap round: 4 % 4 + 1 is 1.
    if (key == "\t" || key == ExtendedKey(scan::kRight)) return ShowPage(page_ % kListPages + 1);
    if (key == ExtendedKey(scan::kShiftTab) || key == ExtendedKey(scan::kLeft)) {
      // One page back without going below zero: page 1 gives 3 % 4 + 1 = 4, page 3 gives 5 % 4 + 1
      // = 2.
      return ShowPage((page_ + kListPages - 2) % kListPages + 1);
    }
    // The page keys return before the record number is drawn, as the highlight stays where it is.
    if (key.size() == 1 && key[0] >= '1' && key[0] <= '4') return ShowPage(key[0] - '0');
    const std::optional<int> scan_code = ScanCodeOf(key);
    if (!scan_code) return;
    switch (*scan_code) {
      case scan::kDown:
        Down();
        break;
      case scan::kUp:
        Up();
        break;
      case scan::kHome:
        if (highlighted_ != 0) Refill(0, 0);
        break;
      case scan::kEnd:
        if (highlighted_ != Last()) Refill(Last(), Last());
        break;
      case scan::kPgUp:
        if (highlighted_ != 0) {
          // The target becomes the top row: from 25 the window is 7 to 25, so the old record stays
          // visible at the bottom. From 5 the target is held at 0.
          const std::int32_t target = std::max(highlighted_ - kWindow, 0);
          Refill(target, target);
        }
        break;
      case scan::kPgDn:
        PageDown();
        break;
      default:
        return;
    }
    DrawRecordNumber();
  }

  void Down() {
    if (highlighted_ < Bottom()) return MoveHighlight(highlighted_ + 1);
    if (highlighted_ == Last()) return;
    // At the window's bottom the list scrolls: the top row goes, the next record is read, and the
    // highlight follows it. Top() has changed, so each row has a new screen row and all are drawn
    // again.
    rows_.pop_front();
    rows_.push_back(Read(Bottom() + 1));
    highlighted_ = Bottom();
    DrawRows();
  }

  void Up() {
    if (highlighted_ > Top()) return MoveHighlight(highlighted_ - 1);
    if (highlighted_ == 0) return;
    rows_.pop_back();
    rows_.push_front(Read(Top() - 1));
    highlighted_ = Top();
    DrawRows();
  }

  void PageDown() {
    if (highlighted_ == Last()) return;
    // The first press only goes to the bottom row; the next one turns the page.
    if (highlighted_ != Bottom()) return MoveHighlight(Bottom());
    // With Last() at 50 and the highlight at 18, the window becomes 18 to 36. From 36 only 14
    // records remain, and Fill(36) would give 18 to 36 again; Fill(50) gives 32 to 50.
    const std::int32_t from = Last() - highlighted_ >= window_ ? Bottom() : Last();
    Fill(from);
    highlighted_ = Bottom();
    DrawRows();
  }

  // The window from the record, or ending with it near the end of the file;
  // a file of a few more users than the window holds may leave no room
  // above it, and the window then starts with the first user.
  void Fill(std::int32_t from) {
    // The record asked for is in the window in each case. With Last() at 50, from 40 gives 22 to
    // 40; with Last() at 20, from 5 gives 0 to 18.
    std::int32_t top = from, bottom = from + kWindow;
    if (Last() < kWindow) {
      top = 0;
      // Held at 0 so that rows_ gets at least one row, which Top() and Bottom() need.
      bottom = std::max(Last(), 0);
    } else if (bottom > Last()) {
      top = std::max(from - kWindow, 0);
      bottom = top + kWindow;
    }
    rows_.clear();
    RecordReader reader = Reader();
    for (std::int32_t n = top; n <= bottom; ++n) rows_.push_back(RowOf(reader, n));
  }

  void Refill(std::int32_t from, std::int32_t highlight) {
    Fill(from);
    highlighted_ = highlight;
    DrawRows();
  }

  // Records are read one at a time, as they enter the window.
  RecordReader Reader() const {
    const RecordBuffer& rec = tev_.rec;
    return RecordReader(tev_.files, tev_.CurrentFile().path, *rec.Layout, rec.Stride, 1);
  }

  ListRow RowOf(RecordReader& reader, std::int32_t position) const {
    // The file is read at the physical record that the current order puts at this position; the
    // row keeps the display position.
    return MakeListRow(tev_, UserRecord(reader.Read(PhysicalRecord(tev_.rec, position))), position);
  }

  ListRow Read(std::int32_t position) const {
    RecordReader reader = Reader();
    return RowOf(reader, position);
  }

  void ShowPage(int page) {
    page_ = page;
    DrawPage();
  }

  void Paint(Colours colours, int row, int column, const std::string& text) {
    SetColours(tev_, colours);
    tev_.screen.PrintAt(row, column, text);
  }

  Colours LabelOnGap() const { return {tev_.palette.LabelText, colours_.gap.background}; }

  // The blanks here cover columns 2, 3, 78 and 79 of the list, so this comes before DrawPage.
  void DrawFramePieces() {
    const Colours frame = LabelOnGap();
    for (const int row : {12, 17}) {
      Paint(frame, row, 1, kVertical + std::string("  "));
      Paint(frame, row, 78, std::string("  ") + kVertical);
    }
    Paint(frame, 21, 1, kVertical + std::string("  "));
    Paint(frame, 24, 59, kHorizontal);
    // The four blanks are columns 73 to 76, where DrawPageIndicator puts its digits.
    Paint(frame, 24, 72, kTeeLeft + std::string(4, ' ') + kTeeRight);
  }

  void DrawPage() {
    DrawHeader();
    DrawRows();
    DrawPageIndicator();
  }

  void DrawHeader() {
    // Clears the titles of the page shown before, whose columns differ.
    Paint(colours_.gap, kHeaderRow, kFirstColumn, std::string(kLastColumn - kFirstColumn + 1, ' '));
    for (const ListCell& cell : ListHeader(page_)) {
      Paint(colours_.gap, kHeaderRow, cell.column, cell.text);
    }
  }

  // Every listed row with the gaps between its cells; the rows below the
  // last user are cleared.
  void DrawRows() {
    const std::string blank_row(kLastColumn - kFirstColumn + 1, ' ');
    for (const ListRow& row : rows_) {
      const int screen_row = ScreenRow(row.record);
      // The whole line is blanked first, so the gaps keep their own colour even in the highlighted
      // row.
      Paint(colours_.gap, screen_row, kFirstColumn, blank_row);
      DrawRow(row);
    }
    // With ten users Bottom() is 9, on row 14, and rows 15 to 23 are cleared.
    for (int screen_row = ScreenRow(Bottom()) + 1; screen_row <= kLastRow; ++screen_row) {
      Paint(colours_.gap, screen_row, kFirstColumn, blank_row);
    }
  }

  // The marker and the cells of one row, in the colours of its highlight.
  void DrawRow(const ListRow& row) {
    const int screen_row = ScreenRow(row.record);
    const bool marked = row.state == kStateDeleted || row.state == kStatePermanent;
    Paint(LabelOnGap(), screen_row, kFirstColumn, marked ? kMarker : " ");
    const Colours colours = row.record == highlighted_ ? colours_.highlighted : colours_.plain;
    for (const ListCell& cell : ListCells(row, page_)) {
      Paint(colours, screen_row, cell.column, cell.text);
    }
  }

  void MoveHighlight(std::int32_t record) {
    const std::int32_t old = highlighted_;
    // Set before drawing, as DrawRow picks its colours by it: the old row then turns plain and the
    // new one highlighted. Both records must be in the window.
    highlighted_ = record;
    DrawRow(rows_[static_cast<std::size_t>(old - Top())]);
    DrawRow(rows_[static_cast<std::size_t>(record - Top())]);
  }

  void DrawPageIndicator() {
    const int background = tev_.config.ColourScheme == kMono ? 7 : tev_.palette[4];
    for (int page = 1; page <= kListPages; ++page) {
      Paint({page == page_ ? tev_.palette[15] : 0, background}, 24, 72 + page,
            std::string(1, static_cast<char>('0' + page)));
    }
  }

  void DrawRecordNumber() {
    const int background = tev_.config.ColourScheme == kColor2 ? 0 : tev_.palette.BackScreen;
    // Positions count from 0, the number shown from 1.
    Paint({tev_.palette[15], background}, 2, 63, FormatNumber(highlighted_ + 1, 5));
  }

  Tev& tev_;
  const ListColours colours_;
  const std::int32_t window_;  // W: rows below the first, fixed at opening
  std::deque<ListRow> rows_;
  std::int32_t highlighted_ = 0;
  int page_ = 1;
};

}  // namespace

Redraw ListView(Tev& tev) {
  ListScreen(tev).Run();
  // Run has redrawn the record screen itself, or has left it in place because the edit could not
  // be written.
  return Redraw::kNothing;
}

}  // namespace tev
