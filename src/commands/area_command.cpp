/*
 * Lets the operator edit two names of the current record in a small box, one row each. A key loop
 * tracks the highlighted row and hands it to the editing helper, which writes an accepted name
 * straight into the record. Leaving the box therefore undoes nothing; the names saved at the start
 * only serve to decide whether the record counts as modified.
 */
#include "commands/area_command.h"

#include <string>

#include "platform/keyboard.h"
#include "screen/record_screen.h"
#include "state/colours.h"
#include "toolkit/box_drawing.h"
#include "toolkit/field_editor.h"
#include "toolkit/key_text.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

constexpr int kFileRow = 14, kMsgRow = 15, kNameColumn = 12, kNameWidth = 64;

std::string AreaName(const UserRecord& r, int row) {
  return row == kFileRow ? r.fileArea() : r.msgArea();
}

void SetAreaName(UserRecord& r, int row, const std::string& name) {
  if (row == kFileRow) {
    r.setFileArea(name);
  } else {
    r.setMsgArea(name);
  }
}

void SetMenuColours(Tev& tev, int k) {
  tev.screen.SetColours(tev.palette[k], tev.palette.BackMenu);
}

void Highlight(Tev& tev, int row) {
  SetColours(tev, HighlightColours(tev));
  tev.screen.PrintAt(row, 4, row == kFileRow ? " File: " : " MsgA: ");
}

// Draws the same seven columns as the highlighted label, in two colours: the letter that selects
// the row stands out from the rest.
void Unhighlight(Tev& tev, int row) {
  SetMenuColours(tev, 9);
  tev.screen.PrintAt(row, 4, row == kFileRow ? " F" : " M");
  UseFrameColours(tev);
  tev.screen.Print(row == kFileRow ? "ile: " : "sgA: ");
}

void DrawName(Tev& tev, int row) {
  UseFrameColours(tev);
  tev.screen.PrintAt(row, kNameColumn, FieldToText(AreaName(tev.rec.record, row)));
}

void DrawAreaBox(Tev& tev) {
  Screen& s = tev.screen;
  DrawBox(tev, 13, 3, 16, 77);

  Highlight(tev, kFileRow);
  UseFrameColours(tev);
  s.Print(" ");
  DrawName(tev, kFileRow);
  s.Print(" ");

  UseFrameColours(tev);
  s.PrintAt(kMsgRow, 4, " ");
  SetMenuColours(tev, 9);
  s.Print("M");
  UseFrameColours(tev);
  s.Print("sgA:  ");
  DrawName(tev, kMsgRow);
  s.Print(" ");

  // Unlike the other boxes this one shows the corner in Mono too.
  DrawShadow(tev, 13, 3, 16, 77, ShadowCorner::kAlways, ShadowOver::kBackScreen);
}

// Edits the name of the row, which becomes the current line.
void EditName(Tev& tev, int& current, int row) {
  // The old row must lose its highlight before current moves on, or both labels would stay lit
  // after F or M jumps to the other row.
  Unhighlight(tev, current);
  current = row;
  SetColours(tev, HighlightColours(tev));
  const std::optional<std::string> name =
      EditRecordText(tev, AreaName(tev.rec.record, row), row, kNameColumn, EditMode::kRecordUpper,
                     kNameWidth, kFillShade);
  // Without a name the record stays as it was, and the DrawName below puts the stored text back
  // over whatever was typed.
  if (name) SetAreaName(tev.rec.record, row, *name);
  Highlight(tev, current);
  DrawName(tev, row);
}

}  // namespace

Redraw AreaCommand(Tev& tev) {
  UserRecord& r = tev.rec.record;
  const std::string file_before = r.fileArea(), msg_before = r.msgArea();
  DrawAreaBox(tev);
  int current = kFileRow;
  for (;;) {
    const std::string key = UpperKey(tev.console.ReadKey());
    if (key == std::string{ascii::kEsc}) break;
    if (key == ExtendedKey(scan::kUp) || key == ExtendedKey(scan::kDown)) {
      Unhighlight(tev, current);
      current = current == kFileRow ? kMsgRow : kFileRow;
      Highlight(tev, current);
    } else if (key == std::string{ascii::kEnter}) {
      EditName(tev, current, current);
    } else if (key == "F" || key == "M") {
      EditName(tev, current, key == "F" ? kFileRow : kMsgRow);
    }
  }
  // Compared by value, so a name changed and then typed back does not set the flag; a flag already
  // set stays set.
  if (r.fileArea() != file_before || r.msgArea() != msg_before) tev.rec.ModifiedFlag = true;
  return Redraw::kWholeScreen;
}

}  // namespace tev
