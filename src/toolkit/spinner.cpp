/*
 * Each Turn steps to the next mark, wrapping after the last, before it draws and asks the console
 * to show it.
 */
#include "toolkit/spinner.h"

#include <string>

namespace tev {

void Spinner::Turn(Ui& ui) {
  mark_ = (mark_ + 1) % std::size(kMarks);
  ui.screen.SetColours(ui.palette.LabelText, ui.palette.BackInput);
  ui.screen.PrintAt(row_, column_, std::string(1, kMarks[mark_]));
  ui.console.ShowProgress();
}

}  // namespace tev
