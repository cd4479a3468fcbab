/*
 * Compares LogLine's whole result for a tag, a text and a time passed in as an argument, so the
 * clock plays no part.
 */
#include "maintenance/purge_log.h"

#include <gtest/gtest.h>

namespace tev {
namespace {

TEST(PurgeLog, ALineIsTagStampMarkAndTextAndAnEmptyTextAnEmptyLine) {
  struct Case {
    char tag;
    const char* text;
    // 7:08:09 on day 5 must come out as 05 and 07:08:09, each padded to two digits.
    DateTime now;
    const char* line;
  } cases[] = {
      {'+',
       "Begin, purging user base.",
       {2026, 1, 5, 7, 8, 9, 0},
       "+ 05 Jan 07:08:09 TEV  Begin, purging user base."},
      {'!',
       "John Smith                           Deleted flag set.",
       {2026, 12, 31, 23, 59, 58, 0},
       "! 31 Dec 23:59:58 TEV  John Smith                           Deleted flag set."},
      {'+', "", {2026, 6, 15, 12, 0, 0, 0}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LogLine(c.tag, c.text, c.now), c.line) << c.text;
}

}  // namespace
}  // namespace tev
