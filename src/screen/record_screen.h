#pragma once
// The record screen: the frame (box lines, title, labels, command lines) and
// the values of the current record, each drawn by region so that a
// command that covered part of the screen redraws only that part.
#include "state/tev.h"

namespace tev {

// The parts of the frame a redraw can be limited to. Only the whole frame
// draws the box lines; the others draw the labels of a band of rows.
enum class FrameRegion {
  kAll,           // box lines, title row, every label and the command lines
  kCommandLines,  // rows 22-23
  kTitle,         // the title row and the labels of rows 4-5
  kRows6To9,
  kRows6To11,
  kRows6To15,
  kRows6To20,  // the flag labels of rows 18-20 too
  kRowsFrom6,  // every label from row 6 down and the command lines
  kRows9To16,
  kCounters,  // the labels of rows 13-16
};

// The runs of values a redraw can be limited to, in the order the values
// are drawn: from the first value named to the last.
enum class ValueRegion {
  kAll,
  kTitleToKeys,         // rows 2-11
  kAliasToMsgArea,      // rows 6-9, but the protocol
  kAliasToKeys,         // rows 6-11
  kAliasToPointCredit,  // rows 6-14 and row 15 up to the point credit
  kFromAlias,           // every value from row 6 down
  kCityToDescription,   // rows 5-20, but the flags
  kCounters,            // rows 13-16, but FilTday's numbers and TimeCrd and ScrL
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
