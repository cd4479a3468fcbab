/*
 * Checks that WaitKey returns a key upper-cased if it comes within the given seconds and an empty
 * string otherwise, using scripted pauses for the passing time.
 */
#include <gtest/gtest.h>

#include "support/screen_script.h"
#include "toolkit/boxes.h"

namespace tev::testing {
namespace {

TEST(WaitKey, GivesTheKeyUpperCased) {
  Harness h;
  h.keys.Pause(1500);
  h.keys.Type("q");
  EXPECT_EQ(WaitKey(h.tev, 2), "Q");
}

TEST(WaitKey, ExtendedKeysKeepTheirScanCode) {
  Harness h;
  h.keys.Press(ExtendedKey(scan::kCtrlEnd));  // 117, a lower-case "u"
  EXPECT_EQ(WaitKey(h.tev, 2), ExtendedKey(scan::kCtrlEnd));
}

// The pauses add up to 2100 ms against a limit of 2000, so the key stays unread.
TEST(WaitKey, TimesOutAfterTheSeconds) {
  Harness h;
  h.keys.Pause(1500);
  h.keys.Pause(600);
  h.keys.Type("q");
  EXPECT_EQ(WaitKey(h.tev, 2), "");
  EXPECT_FALSE(h.keys.Empty());
}

class AcrossMidnight : public ::testing::Test {
 protected:
  // One second before midnight, so the three-second waits run into the next day and year.
  AcrossMidnight() { h.clock.Set({2026, 12, 31, 23, 59, 59, 0}); }
  Harness h;
};

TEST_F(AcrossMidnight, StillTakesAKeyWithinTheTime) {
  h.keys.Pause(2000);
  h.keys.Type("k");
  EXPECT_EQ(WaitKey(h.tev, 3), "K");
}

TEST_F(AcrossMidnight, TimesOutAfterItsFullLength) {
  h.keys.Pause(2000);
  h.keys.Pause(1500);
  h.keys.Type("k");
  EXPECT_EQ(WaitKey(h.tev, 3), "");
  EXPECT_FALSE(h.keys.Empty());
}

}  // namespace
}  // namespace tev::testing
