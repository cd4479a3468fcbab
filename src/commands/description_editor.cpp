/*
 * Edits three fixed-width lines on a padded working copy, moving between them as the line editor's
 * exit key directs. Afterwards each line is compared with the stored one, and only a difference
 * updates the stored lines and builds the pending text. Esc ends the editing but does not discard
 * lines already changed.
 */
#include "commands/description_editor.h"

#include <array>
#include <string>

#include "platform/text.h"
#include "screen/value_places.h"
#include "state/colours.h"
#include "toolkit/field_editor.h"

namespace tev {
namespace {

constexpr int kFirstRow = PlaceOf(RecordValue::kDescription).row;
constexpr int kColumn = PlaceOf(RecordValue::kDescription).column;
constexpr int kLines = 3;
constexpr std::size_t kLineWidth = 55;

using Lines = std::array<std::string, kLines>;

std::string Padded(const std::string& line) {
  return FitText(line, kLineWidth);
}

void PrintLine(Tev& tev, const Lines& lines, int line) {
  tev.screen.SetColours(tev.palette[13], ValueColours(tev).background);
  tev.screen.PrintAt(kFirstRow + line, kColumn, lines[static_cast<std::size_t>(line)]);
}

// Edits the working lines until a key that stops; returns the line the
// editing stopped on.
int EditLines(Tev& tev, Lines& lines) {
  int line = 0;
  int cursor = 1;
  for (;;) {
    std::string& text = lines[static_cast<std::size_t>(line)];
    tev.screen.SetColours(tev.palette[15], tev.palette.BackInput);
    const EditResult edited =
        EditField(tev, text, kFirstRow + line, kColumn, EditMode::kDescriptionLine, kLineWidth,
                  kFillBlank, false, cursor);
    text = Padded(edited.text);
    cursor = edited.cursor;
    PrintLine(tev, lines, line);
    if (edited.exit == EditExit::kEnter) {
      // Enter finishes on a blank line or on the third; otherwise it opens the next line at its
      // first column.
      if (TrimRight(text).empty() || line == kLines - 1) return line;
      line += 1;
      cursor = 1;
    } else if (edited.exit == EditExit::kLineDown) {
      line = (line + 1) % kLines;
    } else if (edited.exit == EditExit::kLineUp) {
      line = (line + kLines - 1) % kLines;
    } else {  // Ctrl+Enter or Esc
      return line;
    }
  }
}

}  // namespace

void EditDescription(Tev& tev) {
  Lines& stored = tev.rec.DescriptionLines;
  Lines lines = stored;
  for (std::string& line : lines) line = Padded(line);
  const int last_line = EditLines(tev, lines);

  bool changed = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Both sides are padded, so a difference in trailing blanks alone is no change.
    if (lines[i] == Padded(stored[i])) continue;
    stored[i] = lines[i];
    changed = true;
  }
  if (!changed) return;
  PrintLine(tev, lines, last_line);
  // Unchanged lines may still be stored unpadded, so all three are padded here to keep each at its
  // fixed offset: 0, 55 and 110.
  tev.rec.PendingDescription = Padded(stored[0]) + Padded(stored[1]) + Padded(stored[2]);
}

}  // namespace tev
