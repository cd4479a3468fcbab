// The fields of the full-record editor as drawn over the record screen:
// colours by scheme, the values as shown, and the screen left as it was.
#include "commands/record_grid.h"

#include <gtest/gtest.h>

#include "commands/record_editor.h"
#include "support/key_names.h"
#include "support/screen_script.h"

namespace tev::testing {
namespace {

void RunEditor(Harness& h, const Keys& keys) {
  Script(h, keys);
  RunUntilKeysRunOut([&] { EditWholeRecord(h.tev); });
}

struct Colour {
  int foreground, background;
  bool operator==(const Colour&) const = default;
};

std::ostream& operator<<(std::ostream& out, Colour c) {
  return out << c.foreground << " on " << c.background;
}

Colour At(const Harness& h, int row, int column) {
  return {h.Foreground(row, column), h.Background(row, column)};
}

TEST(RecordGrid, HighlightAndPlainColoursByScheme) {
  struct Case {
    Scheme scheme;
    Colour plain, highlighted, label;
  } cases[] = {
      {kColor1, {15, 1}, {15, 2}, {15, 1}},
      {kColor2, {14, 0}, {15, 2}, {14, 1}},
      {kMono, {15, 0}, {0, 7}, {15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scheme);
    OnRecordScreen s(c.scheme);
    RunEditor(s.h, {});
    EXPECT_EQ(At(s.h, 4, 3), c.highlighted);
    // Up to the label and Down twice: the name and the label are plain again.
    RunEditor(s.h, {kUp, kDown, kDown});
    EXPECT_EQ(At(s.h, 5, 3), c.highlighted);
    EXPECT_EQ(At(s.h, 5, 38), c.highlighted);
    EXPECT_EQ(At(s.h, 4, 3), c.plain);
    EXPECT_EQ(At(s.h, 17, 25), c.label);
    EXPECT_EQ(s.h.Text(17, 25, 12), "Description:");
  }
}

TEST(RecordGrid, TheDescriptionLabelIsHighlightedLikeAField) {
  OnRecordScreen s(kColor2);
  RunEditor(s.h, {kEnd});
  EXPECT_EQ(At(s.h, 17, 25), (Colour{15, 2}));
  EXPECT_EQ(At(s.h, 17, 36), (Colour{15, 2}));
  EXPECT_EQ(At(s.h, 17, 37), At(s.h, 17, 24));  // the frame around it
}

// Walks over every field and leaves: with Color2 the plain colours are the
// record screen's value colours, so every value must land on its own place.
TEST(RecordGrid, EveryFieldIsDrawnWhereTheRecordScreenHasIt) {
  OnRecordScreen s(kColor2);
  Keys keys;
  for (int row = 0; row < 14; ++row) {
    keys.insert(keys.end(), 5, kRight);
    keys.push_back(kDown);
  }
  keys.push_back("\x1B");
  Script(s.h, keys);
  EditWholeRecord(s.h.tev);
  s.ExpectRecordScreenBack();
  EXPECT_FALSE(s.h.tev.rec.ModifiedFlag);
}

TEST(RecordGrid, ValuesWhereTheEditorDiffersFromARawPrint) {
  OnRecordScreen s(kColor2);
  UserRecord& r = s.h.tev.rec.record;
  r.setFirstCallStamp({0, 0x4000});
  r.setLastCallStamp({0, 0x4000});
  r.setMatrixCredit(12345);
  r.setSex(7);
  const auto shown = [&](int row, int column) {
    return ShownValue(s.h.tev, FieldAt({row, column}));
  };
  EXPECT_EQ(shown(10, 10), "Unknown ");
  EXPECT_EQ(shown(10, 24), "        ");  // no time without a date
  EXPECT_EQ(shown(11, 24), "08:00:00");
  EXPECT_EQ(shown(13, 41), "123.45");
  EXPECT_EQ(shown(9, 24), "Unknown ");
  EXPECT_EQ(shown(17, 25), "Description:");
}

TEST(RecordGrid, TheFirstCallDateRedrawsItsTime) {
  OnRecordScreen s(kColor2);
  s.h.tev.rec.record.setFirstCallStamp({});
  DrawRecord(s.h.tev, ValueRegion::kAll);
  ASSERT_EQ(s.h.Text(10, 24, 8), "        ");
  // The date gets a value: its time (midnight) appears beside it, plain.
  RunEditor(s.h, {kDown, kDown, kDown, kDown, kDown, kDown, "\r", "010203\r"});
  EXPECT_EQ(s.h.Text(10, 10, 8), "01/02/03");
  EXPECT_EQ(At(s.h, 10, 10), (Colour{15, 2}));
  EXPECT_EQ(s.h.Text(10, 24, 8), "00:00:00");
  EXPECT_EQ(At(s.h, 10, 24), (Colour{14, 0}));
}

}  // namespace
}  // namespace tev::testing
