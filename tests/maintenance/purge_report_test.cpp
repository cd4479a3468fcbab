/*
 * Feeds purged users to a ReportWindow over a string stream, once as a terminal and once not, and
 * reads back the bytes written.
 */
#include "maintenance/purge_report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tev {
namespace {

PurgedUser UserNumber(int n) {
  return {"User " + std::to_string(n), " Deleted flag set."};
}

TEST(ReportWindow, OnATerminalTheLastTwelveStayInTheirRowsOldestDroppedFirst) {
  std::ostringstream out;
  LineOutput lines(out, true);
  ReportWindow window(lines, 7);
  for (int n = 1; n <= 12; ++n) window.Add(UserNumber(n));
  EXPECT_EQ(out.str().find("\x1b[12A"), std::string::npos) << "twelve fit";
  // Emptied so that only what the thirteenth Add writes is examined.
  out.str("");
  window.Add(UserNumber(13));
  const std::string redraw = out.str();
  ASSERT_TRUE(redraw.starts_with("\r\x1b[12A")) << "back to the window's top";
  // The blank after the number keeps User 10 to User 13 from matching.
  EXPECT_EQ(redraw.find("User 1 "), std::string::npos);
  EXPECT_LT(redraw.find("User 2 "), redraw.find("User 13 "));
  // One blank, 7 characters of name, 29 blanks and 18 of reason make 55, so 24 blanks remain up to
  // column 79.
  EXPECT_NE(redraw.find(" User 13" + std::string(29, ' ') + " Deleted flag set." +
                        std::string(79 - 55, ' ')),
            std::string::npos)
      << "name under Purging:, reason under Reason:, blanks through column 79";
}

TEST(ReportWindow, ElsewhereEveryUserIsAPlainLine) {
  std::ostringstream out;
  LineOutput lines(out, false);
  ReportWindow window(lines, 7);
  for (int n = 1; n <= 14; ++n) window.Add(UserNumber(n));
  std::string expected;
  for (int n = 1; n <= 14; ++n) expected += ReportLine(UserNumber(n)) + "\n";
  EXPECT_EQ(out.str(), expected);
  EXPECT_EQ(
      ReportLine({"A Long Reason", " Calls less than 99999 and days less than 99999."}),
      " A Long Reason" + std::string(23, ' ') + " Calls less than 99999 and days less than 99999.");
}

}  // namespace
}  // namespace tev
