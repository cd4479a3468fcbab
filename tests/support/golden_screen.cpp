/*
 * Turns a screen into two plain-text grids, glyphs and attributes, and holds each against its
 * stored file. Both go through the same comparison, which either rewrites the file when the
 * environment asks for it or records a test failure listing the rows that differ.
 */
#include "support/golden_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "support/bytes.h"

namespace tev::testing {

namespace {

std::string GoldenPath(const std::string& name, const char* extension) {
  return std::string(TEV_SOURCE_DIR) + "/tests/" + name + extension;
}

bool UpdateRequested() {
  const char* update = std::getenv("TEV_UPDATE_GOLDEN");
  return update != nullptr && std::string(update) == "1";
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The rows that differ, numbered from 1, expected above actual.
std::string RowDiff(const std::string& expected, const std::string& actual) {
  // The longer side sets the number of rows: with 24 lines wanted and 25 got, row 25 is reported
  // with "<missing>" as expected.
  const std::vector<std::string> want = Lines(expected), got = Lines(actual);
  std::string diff;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "<missing>";
    const std::string g = i < got.size() ? got[i] : "<missing>";
    if (w == g) continue;
    char number[32];
    std::snprintf(number, sizeof number, "row %2zu ", i + 1);
    diff += std::string(number) + "expected: |" + w + "|\n       actual:   |" + g + "|\n";
  }
  return diff;
}

void CompareWithFile(const std::string& actual, const std::string& path) {
  // An update writes the file and returns before any comparison, so such a run proves nothing
  // about the screen.
  if (UpdateRequested()) {
    WriteBytes(path, actual);
    return;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // ADD_FAILURE does not end the test, so a problem with the text grid still lets the attribute
    // grid be checked.
    ADD_FAILURE() << "no golden file " << path << " (run with TEV_UPDATE_GOLDEN=1 to write it)";
    return;
  }
  std::ostringstream expected;
  expected << in.rdbuf();
  if (expected.str() != actual) {
    ADD_FAILURE() << "screen differs from " << path << ":\n" << RowDiff(expected.str(), actual);
  }
}

}  // namespace

std::string ScreenText(const Screen& screen, int row, int column, int width) {
  std::string out;
  for (int c = column; c < column + width && c <= kScreenColumns; ++c) {
    out += static_cast<char>(screen.At(row, c).ch);
  }
  return out;
}

std::string TextGrid(const Screen& screen) {
  std::string grid;
  for (int row = 1; row <= kScreenRows; ++row) {
    // The row is cut in CP437, where one byte is one cell, and converted afterwards, because a
    // glyph can take several bytes in UTF-8.
    grid += Cp437ToUtf8(ScreenText(screen, row, 1, kScreenColumns)) + "\n";
  }
  return grid;
}

std::string AttributeGrid(const Screen& screen) {
  std::string grid;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      // Two hex digits and the terminating NUL.
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02X", screen.At(row, column).attr);
      grid += hex;
    }
    grid += "\n";
  }
  return grid;
}

void ExpectScreenMatchesGolden(const Screen& screen, const std::string& name) {
  CompareWithFile(TextGrid(screen), GoldenPath(name, ".txt"));
  CompareWithFile(AttributeGrid(screen), GoldenPath(name, ".attr"));
}

}  // namespace tev::testing
