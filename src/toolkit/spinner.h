#pragma once
// The turning mark in a progress box: "|", "/", "─", "\" in turn, in one
// cell, shown on the display at most a few dozen times a second.
#include "state/ui.h"

namespace tev {

class Spinner {
 public:
  // The first Turn draws the mark after `before_first` ("|" draws "/" first).
  Spinner(int row, int column, char before_first) : row_(row), column_(column) {
    while (kMarks[mark_] != before_first) ++mark_;
  }
  void Turn(Ui& ui);

 private:
  static constexpr char kMarks[] = {'|', '/', '\xC4', '\\'};
  int row_, column_;
  std::size_t mark_ = 0;
};

}  // namespace tev
