#pragma once
// Golden screens: the 25 rows of a screen kept as a text grid (UTF-8 glyphs)
// and an attribute grid (two hex digits per cell) under tests/. A mismatch
// reports the differing rows, expected against actual. With
// TEV_UPDATE_GOLDEN=1 in the environment the files are rewritten instead.
#include <string>

#include "platform/screen.h"

namespace tev::testing {

// The CP437 bytes of a span of one row, cut at the last column.
std::string ScreenText(const Screen& screen, int row, int column, int width);

// The screen as the two grids, each 25 lines ending in a newline.
std::string TextGrid(const Screen& screen);
std::string AttributeGrid(const Screen& screen);

// name: a path below tests/ without extension; ".txt" and ".attr" are added.
void ExpectScreenMatchesGolden(const Screen& screen, const std::string& name);

}  // namespace tev::testing
