// The record screen as the program starts it (StartInteractive) on the
// sample user, pinned cell by cell.
#include <gtest/gtest.h>

#include "support/golden_screen.h"
#include "support/screen_script.h"

namespace tev {
namespace {

using testing::ExpectScreenMatchesGolden;
using testing::OnRecordScreen;

TEST(RecordScreenGolden, SampleUserInMono) {
  OnRecordScreen s(kMono);
  ExpectScreenMatchesGolden(s.h.screen(), "screen/golden/record_mono");
}

TEST(RecordScreenGolden, PermanentUserWithPasswordShownInColor1) {
  OnRecordScreen s(kColor1, [](Tev& tev) {
    tev.rec.record.setRecordState(kStatePermanent);
    tev.config.ShowPassword = true;
    tev.config.DateFormat = DateOrder::kMonthDayYear;
  });
  ExpectScreenMatchesGolden(s.h.screen(), "screen/golden/record_color1");
}

TEST(RecordScreenGolden, TaggedUserInColor2) {
  OnRecordScreen s(kColor2, [](Tev& tev) {
    tev.rec.record.setRecordState(kStateTagged);
    tev.config.ShowPassword = true;
    tev.config.DateFormat = DateOrder::kYearMonthDay;
  });
  ExpectScreenMatchesGolden(s.h.screen(), "screen/golden/record_color2");
}

// The mark of a user on-line on a BBS node, in each scheme and with node
// numbers of one to three digits.
TEST(RecordScreenGolden, OnlineUserInEachScheme) {
  const struct {
    Scheme scheme;
    int node;
    const char* golden;
  } cases[] = {
      {kMono, 1, "screen/golden/record_online_mono"},
      {kColor1, 10, "screen/golden/record_online_color1"},
      {kColor2, 255, "screen/golden/record_online_color2"},
  };
  for (const auto& c : cases) {
    OnRecordScreen s(c.scheme, [&](Tev& tev) { tev.rec.OnlineNode = c.node; });
    EXPECT_EQ(s.h.tev.rec.OnlineNode, c.node);
    ExpectScreenMatchesGolden(s.h.screen(), c.golden);
  }
}

// An all-zero record: unknown dates, no class, "None" expiry.
TEST(RecordScreenGolden, EmptyRecordInColor2) {
  OnRecordScreen s(kColor2, [](Tev& tev) { tev.rec = RecordBuffer{}; });
  EXPECT_EQ(s.h.tev.rec.KeysText, std::string(32, '\xF9'));
  ExpectScreenMatchesGolden(s.h.screen(), "screen/golden/record_empty_color2");
}

}  // namespace
}  // namespace tev
