#include <gtest/gtest.h>

#include "screen/record_screen.h"
#include "support/golden_screen.h"
#include "support/harness.h"
#include "support/sample_state.h"

namespace tev {
namespace {

using testing::ExpectScreenMatchesGolden;
using testing::FillSampleState;
using testing::Harness;

void DrawWholeScreen(Tev& tev) {
  tev.screen.SetColours(tev.palette.LabelText, tev.palette.BackScreen);
  tev.screen.Clear();
  DrawFrame(tev, FrameRegion::kAll);
  DrawRecord(tev, ValueRegion::kAll);
}

TEST(RecordScreenGolden, SampleUserInMono) {
  Harness h;
  FillSampleState(h.tev, kMono);
  DrawWholeScreen(h.tev);
  ExpectScreenMatchesGolden(h.screen(), "screen/golden/record_mono");
}

TEST(RecordScreenGolden, PermanentUserWithPasswordShownInColor1) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  h.tev.rec.record.setRecordState(kStatePermanent);
  h.tev.config.ShowPassword = true;
  h.tev.config.DateFormat = DateOrder::kMonthDayYear;
  DrawWholeScreen(h.tev);
  ExpectScreenMatchesGolden(h.screen(), "screen/golden/record_color1");
}

TEST(RecordScreenGolden, TaggedUserInColor2) {
  Harness h;
  FillSampleState(h.tev, kColor2);
  h.tev.rec.record.setRecordState(kStateTagged);
  h.tev.config.ShowPassword = true;
  h.tev.config.DateFormat = DateOrder::kYearMonthDay;
  DrawWholeScreen(h.tev);
  ExpectScreenMatchesGolden(h.screen(), "screen/golden/record_color2");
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
    Harness h;
    FillSampleState(h.tev, c.scheme);
    h.tev.rec.OnlineNode = c.node;
    DrawWholeScreen(h.tev);
    ExpectScreenMatchesGolden(h.screen(), c.golden);
  }
}

// An all-zero record: unknown dates, no class, "None" expiry.
TEST(RecordScreenGolden, EmptyRecordInColor2) {
  Harness h;
  FillSampleState(h.tev, kColor2);
  h.tev.rec = RecordBuffer{};
  h.tev.rec.KeysText = std::string(32, '\xF9');
  DrawWholeScreen(h.tev);
  ExpectScreenMatchesGolden(h.screen(), "screen/golden/record_empty_color2");
}

}  // namespace
}  // namespace tev
