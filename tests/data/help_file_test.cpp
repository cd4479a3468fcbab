// The help file shipped in data/ and copied into the demo BBS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bytes.h"

namespace tev {
namespace {

// Splits at CR LF alone: a lone CR or LF stays inside its line, where the control byte check of
// the first test catches it.
std::vector<std::string> HelpLines() {
  const auto bytes = testing::ReadBytes(std::string(TEV_SOURCE_DIR) + "/data/TEV.HLP");
  const std::string text(bytes.begin(), bytes.end());
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
    lines.push_back(text.substr(at, end - at));
  }
  // "a\r\nb" leaves at on 3 with a size of 4; the unterminated "b" fails here and is missing from
  // the lines returned.
  EXPECT_EQ(at, text.size()) << "every line ends with CR LF";
  return lines;
}

TEST(HelpFile, FitsBelowTheHelpHeader) {
  const std::vector<std::string> lines = HelpLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_LE(lines.size(), 21u);
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    for (char c : line) {
      // Where char is signed, a byte from 0x80 up would be negative and fail as a control byte
      // without the cast.
      EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "control byte in: " << line;
    }
  }
}

TEST(HelpFile, NamesTheRecordScreenKeys) {
  std::string text;
  // The "\n" keeps a letter at a line's end from borrowing the blanks that begin the next line.
  for (const std::string& line : HelpLines()) text += line + "\n";
  for (const char* key : {"Home", "End", "Up", "Down", "Left", "Right", "PgUp", "PgDn", "F1", "Esc",
                          "Ins", "Del", "Alt+", "Ctrl+P", "Ctrl+R", "Ctrl+S", "Space"}) {
    EXPECT_NE(text.find(key), std::string::npos) << key;
  }
  // One-letter commands stand at the start of a column, followed by blanks.
  for (const char* letter : {"1", "J", "G", "S", "I", "=", "A", "C", "H", "L", "T",
                             "V", "F", "K", "W", "X", "R", "N", "E", "D", "P"}) {
    // The two blanks after it keep "A" from matching in "Alt+".
    EXPECT_NE(text.find(std::string(" ") + letter + "  "), std::string::npos) << letter;
  }
}

}  // namespace
}  // namespace tev
