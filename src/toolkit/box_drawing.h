#pragma once
// What every box on the screen draws alike: the frame lines and the shadow
// that darkens the screen right of and below the box.
#include <string>

#include "state/ui.h"

namespace tev {

// CP437 box characters: the program draws its lines with these only.
inline constexpr char kTopLeft[] = "\xDA", kTopRight[] = "\xBF", kBottomLeft[] = "\xC0",
                      kBottomRight[] = "\xD9", kHorizontal[] = "\xC4", kVertical[] = "\xB3",
                      kTeeDown[] = "\xC2", kTeeUp[] = "\xC1", kTeeRight[] = "\xC3",
                      kTeeLeft[] = "\xB4", kCross[] = "\xC5";
// The glyphs of the shadows.
inline constexpr char kFullBlock[] = "\xDB", kLowerHalf[] = "\xDC", kUpperHalf[] = "\xDF";

std::string Rule(int count);  // count x "─"

// The frame colours of every menu and box: MenuText on BackMenu.
void UseFrameColours(Ui& ui);

// The frame with these outer lines in the frame colours: the top and bottom lines and "│" at both
// ends of the rows between. The inside is left for the caller.
void DrawBox(Ui& ui, int top, int left, int bottom, int right);

// Whether the shadow starts with "▄" beside the top line.
enum class ShadowCorner { kNone, kUnlessMono, kAlways };

// What the shadow shows behind its glyphs: BackScreen, or the record screen
// darkened (black where Color2 draws black, BackScreen elsewhere).
enum class ShadowOver { kBackScreen, kScreenBehind };

// The shadow of the box with these outer lines in palette colour 8: the
// corner, a column of "█" right of the box from the row below the top line,
// and a row of "▀" under it shifted one column right.
void DrawShadow(Ui& ui, int top, int left, int bottom, int right, ShadowCorner corner,
                ShadowOver over);

}  // namespace tev
