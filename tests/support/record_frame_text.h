#pragma once
// The box lines of the record screen as its frame draws them: the one
// spelling of the frame that the tests compare the screen with.
#include <string>
#include <vector>

namespace tev::testing {

struct FrameLine {
  int row, column;  // where the text starts
  std::string text;
};

inline const std::string kFrameBar = "\xB3";

// The lines across (rows 1, 3, 12, 17 with its "Description:" inset, 21 to
// the middle bar and 24) and the right bar of row 21, which the line of row
// 21 stops short of.
inline const std::vector<FrameLine>& RecordFrameLines() {
  static const std::vector<FrameLine> lines = [] {
    const auto across = [](std::size_t n) {
      std::string line;
      for (std::size_t i = 0; i < n; ++i) line += '\xC4';
      return line;
    };
    return std::vector<FrameLine>{
        {1, 1, "\xDA" + across(78) + "\xBF"},
        {3, 1, "\xC3" + across(78) + "\xB4"},
        {12, 1, "\xC3" + across(78) + "\xB4"},
        {17, 1,
         "\xC3" + across(22) +
             "\xB4"
             "Description:\xC3" +
             across(21) + "\xC2" + across(20) + "\xB4"},
        {21, 1, "\xC3" + across(57) + "\xB4"},
        {21, 80, kFrameBar},
        {24, 1, "\xC0" + across(57) + "\xC1" + across(20) + "\xD9"},
    };
  }();
  return lines;
}

// A span of the line across a row of RecordFrameLines(), from a column.
inline std::string RecordFrameText(int row, int column, int width) {
  for (const FrameLine& line : RecordFrameLines()) {
    if (line.row == row && line.column == 1) {
      return line.text.substr(static_cast<std::size_t>(column - 1),
                              static_cast<std::size_t>(width));
    }
  }
  return {};
}

// The columns of the bars down the sides of a row without a line across:
// the outer ones, and the middle one beside the description (rows 18-23).
inline std::vector<int> RecordFrameBarColumns(int row) {
  if (row < 2 || row > 23) return {};
  for (const FrameLine& line : RecordFrameLines()) {
    if (line.row == row) return {};
  }
  if (row >= 18) return {1, 59, 80};
  return {1, 80};
}

}  // namespace tev::testing
