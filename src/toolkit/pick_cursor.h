#pragma once
// The selection of a list that shows a window of at most 12 of its items,
// and how the list's keys move it and the window: the pick list and the
// tables that list the access classes move alike.
#include <algorithm>

namespace tev {

class PickCursor {
 public:
  // Items 0 to last, shown visible + 1 at a time (at most 12, never more than
  // there are), opened on the selection: a selection past the first window
  // opens the window that the paging would reach it in.
  PickCursor(int last, int visible, int selection)
      : last_(last), visible_(std::min({visible, kMostVisible, last})), selection_(selection) {
    if (scrolls() && selection_ > visible_) {
      top_ = last_ - visible_;
      while (selection_ < top_) top_ -= visible_;
    }
    row_ = selection_ - top_;
  }

  int last() const { return last_; }
  int visible() const { return visible_; }
  // Whether there are more items than rows.
  bool scrolls() const { return visible_ < last_; }
  int selection() const { return selection_; }
  int top() const { return top_; }  // the item on the window's first row
  int row() const { return row_; }  // the selection's row in the window, 0 to visible

  // Home, End, Up and Down (wrapping at both ends), and PgUp and PgDn when
  // the list scrolls; false for the keys that do not move.
  bool Move(int scan_code);

  // The item, with the window moved only when the item is not in it: then
  // the item is on the first row, or as near it as a full window allows.
  void Select(int index) {
    if (index < top_ || index > top_ + visible_) top_ = std::min(index, last_ - visible_);
    selection_ = index;
    row_ = index - top_;
  }

 private:
  static constexpr int kMostVisible = 11;

  void Home() { top_ = 0, selection_ = 0, row_ = 0; }
  void End() { selection_ = last_, top_ = last_ - visible_, row_ = visible_; }
  void PageUp();
  void PageDown();

  const int last_;
  const int visible_;
  int selection_;
  int top_ = 0;
  int row_ = 0;
};

}  // namespace tev
