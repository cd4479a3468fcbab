/*
 * Applies one key to the selection and the window together, so that selection_ stays equal to top_
 * + row_. When row_ would leave the window, top_ moves and row_ stays at the edge.
 */
#include "toolkit/pick_cursor.h"

#include "platform/keyboard.h"

namespace tev {

bool PickCursor::Move(int scan_code) {
  switch (scan_code) {
    case scan::kHome:
      Home();
      return true;
    case scan::kEnd:
      End();
      return true;
    case scan::kUp:
      --row_, --selection_;
      if (selection_ < 0) {
        End();
      } else if (row_ < 0 && top_ > 0) {
        --top_, row_ = 0;
      }
      return true;
    case scan::kDown:
      ++row_, ++selection_;
      if (selection_ > last_) {
        Home();
      } else if (row_ > visible_ && top_ < last_) {
        ++top_, row_ = visible_;
      }
      return true;
    case scan::kPgUp:
      if (!scrolls()) return false;
      PageUp();
      return true;
    case scan::kPgDn:
      if (!scrolls()) return false;
      PageDown();
      return true;
    default:
      return false;
  }
}

void PickCursor::PageUp() {
  // With visible_ 11, top_ 10 goes home, 11 goes to 1 and 15 goes to 3.
  if (top_ < visible_) {
    Home();
  } else if (top_ == visible_) {
    top_ = 1, selection_ -= visible_ - 1;
  } else {
    top_ -= visible_ + 1, selection_ -= visible_ + 1;
  }
}

void PickCursor::PageDown() {
  // Pages only if a full window remains: with last_ 40 and visible_ 11, top_ 17 goes to 29, but 18
  // goes to the end.
  if (top_ + visible_ + 1 <= last_ - visible_) {
    top_ += visible_ + 1, selection_ += visible_ + 1;
  } else {
    End();
  }
}

}  // namespace tev
