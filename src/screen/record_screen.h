#pragma once
// The record screen: the frame (box lines, title, labels, command lines) and
// the values of the current record, each drawn by region code so that a
// command that covered part of the screen redraws only that part.
#include "state/tev.h"

namespace tev {

void DrawFrame(Tev& tev, int region);
void DrawRecord(Tev& tev, int region);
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

// Whether the password is hidden: an encrypted one, the sysop's, or any
// when showing passwords is switched off.
bool PasswordMasked(const Tev& tev);
// The password as the record screen shows it (stored text or 16 asterisks).
std::string ShownPassword(const Tev& tev);
// The state mark at row 4, column 70, in its colours.
void DrawStateMark(Tev& tev);

// The restore-mode banner over the description area; dims the field-command
// words of the command line unless CommandsDimmed says they already are.
void RestoreBanner(Tev& tev);

}  // namespace tev
