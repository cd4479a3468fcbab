#pragma once
// The record screen: the frame (box lines, title, labels, command lines) and
// the values of the current record, each drawn by region code so that a
// command that covered part of the screen redraws only that part.
#include "state/tev.h"

namespace tev {

// The region codes of the frame. The program redraws by these names; the
// other codes of the region table (3-10, 12) each draw the labels of a band
// of rows, and any code not in the table draws the whole frame.
enum class FrameRegion : int {
  kAll = 0,           // box lines, title row, every label and the command lines
  kCommandLines = 1,  // rows 22-23
  kTitle = 2,         // the title row and the labels of rows 4-5
  kCounters = 11,     // the labels of rows 13-16
};

// The region codes of the values, the same way: the other codes (2-10, 12)
// draw runs of values, and any code not in the table draws them all.
enum class ValueRegion : int {
  kAll = 0,
  kTitleToKeys = 1,  // rows 2-11
  kCounters = 11,    // rows 13-16, but FilTday's numbers and TimeCrd and ScrL
};

void DrawFrame(Tev& tev, FrameRegion region);
void DrawRecord(Tev& tev, ValueRegion region);
// The three description lines, or the restore banner over them in restore
// mode.
void DrawDescriptionLines(Tev& tev);

// Clears the screen and draws frame and values. The clear uses the values'
// background, so the few cells that neither frame nor values write blend
// with the values around them in every scheme. Every redraw of the whole
// record screen goes through it, so that no box leaves those cells in its
// own colours.
void DrawWholeRecordScreen(Tev& tev);

// The value colours: palette 14 on black in Color2, else 15 on BackScreen.
void SetValueColours(Tev& tev);

// Whether a password text is hidden as it is typed or shown: the sysop's,
// or any when showing passwords is switched off.
bool PasswordTextMasked(const Tev& tev);
// Whether the stored password is hidden: the text as above, and always an
// encrypted one, whose digest is no text to show.
bool PasswordMasked(const Tev& tev);
// The password as the record screen shows it (stored text or 16 asterisks).
std::string ShownPassword(const Tev& tev);
// The state mark at row 4, column 70, in its colours.
void DrawStateMark(Tev& tev);

// The restore-mode banner over the description area; dims the field-command
// words of the command line unless CommandsDimmed says they already are.
void RestoreBanner(Tev& tev);

}  // namespace tev
