#pragma once
// The pieces of the global access/keys box: the access classes with their
// Set flags on the left, the 32 key settings and the help lines on the
// right, and the small box over the help lines.
#include <string_view>

#include "state/tev.h"
#include "toolkit/pick_list.h"

namespace tev::global_keys {

inline constexpr int kTop = 7, kLeft = 3, kBottom = 22, kRight = 59;
inline constexpr int kFirstClassRow = 10, kClassRows = 12;

enum class Half { kAccess, kKeys };

// The frame, both headers (the active half's highlighted), the key grid
// and the help lines. The class rows are the caller's.
void DrawAll(Tev& tev, Half active);
void DrawHeaders(Tev& tev, Half active);

// A class row, rows 10 to 21: the class cell (highlighted for the
// current class) and its Set flag; nothing leaves the row blank.
void DrawClassRow(Tev& tev, int row, const PickItem* item, int index, bool current);
// The arrows beside the first and last class rows when the classes scroll.
void DrawScrollMarks(Tev& tev);

// Key k (0-31): its letter with a blank on either side, as the cursor or
// plain; and its setting.
void DrawKeyLetter(Tev& tev, int key, bool cursor);
void DrawKeySetting(Tev& tev, int key);

void DrawHelpLines(Tev& tev);
// The small box over the help lines with a 28-character text: the text,
// then the hint in the hint's colour.
void DrawSmallBox(Tev& tev, std::string_view text, std::string_view hint = "");

// The current user's keys that stand right of the box on the record
// screen (row 11 from column 61, keys 15 to 32), in palette colour 14 on
// the screen's background (Color2: on black), as a run left them.
void DrawKeysRightOfBox(Tev& tev);

}  // namespace tev::global_keys
