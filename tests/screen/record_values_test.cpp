/*
 * Pins the values DrawRecord puts into the record screen: which cells each region writes, how
 * numbers, texts, dates and flags are formatted, and in which colours. Tests of extent draw over a
 * marker and compare sets of cells; tests of content change the sample state, draw, and read the
 * cells back. Most values come from the stored record, but the flags come from Flags1Text and
 * Flags2Text, so a test has to change the one that the drawing reads. Rows and columns count from
 * 1, while record numbers in the state count from 0.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "screen/record_screen.h"
#include "support/changed_cells.h"
#include "support/harness.h"
#include "support/sample_state.h"

namespace tev {
namespace {

using testing::CellSet;
using testing::ChangedCells;
using testing::FillSampleState;
using testing::Harness;
using testing::PaintMarker;

CellSet ValueCells(Tev& tev, ValueRegion region) {
  // Painting the marker first erases what an earlier call drew, so the result holds the cells of
  // this region alone.
  PaintMarker(tev.screen);
  DrawRecord(tev, region);
  return ChangedCells(tev.screen);
}

TEST(DrawRecord, EachRegionRedrawsExactlyItsValues) {
  Harness h;
  FillSampleState(h.tev, kColor2);
  using R = ValueRegion;
  // The reference for the regions: a full drawing of the same state, from which each case picks
  // its part.
  const CellSet every_value = ValueCells(h.tev, R::kAll);
  using Place = std::function<bool(int row, int column)>;
  // A value outside the enum draws every value, as kAll does.
  const auto outside = [](int code) { return static_cast<ValueRegion>(code); };
  struct Case {
    // Several regions can share one expectation, which is how the codes outside the enum are held
    // to the same cells as kAll.
    std::vector<ValueRegion> regions;
    // Tells whether a cell belongs to the region. Some regions end within a row: kAliasToMsgArea
    // leaves out the protocol at column 71 of row 9, and kCityToDescription leaves out the flags
    // to the right of the description.
    Place drawn;
  } cases[] = {
      {{R::kTitleToKeys}, [](int row, int) { return row >= 2 && row <= 11; }},
      {{R::kAliasToKeys}, [](int row, int) { return row >= 6 && row <= 11; }},
      {{R::kAliasToMsgArea},
       [](int row, int column) { return row >= 6 && row <= 9 && !(row == 9 && column >= 71); }},
      {{R::kFromAlias}, [](int row, int) { return row >= 6; }},
      {{R::kAliasToPointCredit},
       [](int row, int column) { return (row >= 6 && row <= 14) || (row == 15 && column <= 46); }},
      {{R::kCounters},
       [](int row, int column) {
         // The block has two gaps. Row 13 starts at column 29, after the two download counters at
         // 12 and 21, and row 16 stops before the time credit at 58 and the screen length at 71.
         return row >= 13 && row <= 16 && !(row == 13 && column < 29) &&
                !(row == 16 && column >= 58);
       }},
      {{R::kCityToDescription},
       [](int row, int column) { return row >= 5 && row <= 20 && !(row >= 18 && column >= 59); }},
      {{R::kAll, outside(-1), outside(13), outside(99)}, [](int, int) { return true; }},
  };
  for (const Case& c : cases) {
    CellSet expected;
    for (auto [row, column] : every_value) {
      // Filtering the full drawing keeps cells that no value uses, such as labels, out of the
      // expectation even when they lie in the region's rows.
      if (c.drawn(row, column)) expected.insert({row, column});
    }
    for (ValueRegion region : c.regions) {
      EXPECT_EQ(ValueCells(h.tev, region), expected) << "region " << static_cast<int>(region);
    }
  }
}

TEST(DrawRecord, ValuesAndFrameShareOnlyTheTitleNumbersAndTheOnlineMarksLine) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  const CellSet values = ValueCells(h.tev, ValueRegion::kAll);
  // The values are wiped before the frame is drawn, otherwise their cells would be counted as part
  // of the frame.
  PaintMarker(h.screen());
  DrawFrame(h.tev, FrameRegion::kAll);
  const CellSet frame = ChangedCells(h.screen());
  CellSet shared;
  for (const auto& cell : values) {
    if (frame.contains(cell)) shared.insert(cell);
  }
  CellSet expected;
  // Five digits for the record number and five for the record count; the frame writes blanks in
  // the same cells, so values have to be drawn after the title.
  for (int column : {63, 64, 65, 66, 67, 72, 73, 74, 75, 76}) expected.insert({2, column});
  // The mark stands on the box line below the title, and the line is
  // drawn again where a mark of a longer node number may have stood.
  for (int column = 59; column <= 78; ++column) expected.insert({3, column});
  EXPECT_EQ(shared, expected);
}

TEST(DrawRecord, TheCountersLeaveTheFirstCountersAndTheLastRowsEnds) {
  Harness h;
  FillSampleState(h.tev, kColor2);
  // The first drawing puts the sample values on the screen. The six fields changed next tell
  // afterwards which cells the smaller region has refreshed.
  DrawRecord(h.tev, ValueRegion::kAll);
  UserRecord& r = h.tev.rec.record;
  r.setFilesDownloadedToday(99);
  r.setKbDownloadedToday(98);
  r.setTimeCredit(97);
  r.setScreenLength(96);
  r.setMatrixCredit(9500);
  r.setPointDebit(94);
  DrawRecord(h.tev, ValueRegion::kCounters);
  // These four lie outside kCounters and must still show the old values; 99, 98, 96 or 97 here
  // would mean that the region has grown.
  EXPECT_EQ(h.Text(13, 12, 8), "       3");
  EXPECT_EQ(h.Text(13, 21, 8), "     512");
  EXPECT_EQ(h.Text(16, 58, 5), "   30");
  EXPECT_EQ(h.Text(16, 71, 8), "      25");
  // These two lie inside the region, so the new values appear: 9500 is shown in hundredths as
  // 95.00.
  EXPECT_EQ(h.Text(13, 41, 6), " 95.00");
  EXPECT_EQ(h.Text(16, 39, 8), "      94");
}

TEST(DrawRecord, AFullNameFillsColumns3To38) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  // The longest name that fits: 36 characters from column 3 end at column 38, so columns 2 and 39
  // must keep the marker.
  h.tev.rec.record.setUserName(std::string(36, 'N'));
  PaintMarker(h.screen());
  DrawRecord(h.tev, ValueRegion::kTitleToKeys);
  EXPECT_EQ(h.Text(4, 3, 36), std::string(36, 'N'));
  const CellSet changed = ChangedCells(h.screen());
  EXPECT_FALSE(changed.contains({4, 2}));
  EXPECT_FALSE(changed.contains({4, 39}));
}

// A value followed by a shorter one: the shorter one erases the rest up to
// the field's clearing column.
TEST(DrawRecord, ShorterValuesEraseLongerOnes) {
  using Set = std::function<void(Tev&)>;
  struct Case {
    const char* what;
    Set longer, shorter;
    // The width is that of the cleared span, which can exceed the field: an alias holds 21
    // characters, but 29 cells from column 10 to 38 are checked, here "Bo" and 27 blanks.
    int row, column, width;
    std::string shown;
  } cases[] = {
      {"name", [](Tev& t) { t.rec.record.setUserName(std::string(36, 'N')); },
       [](Tev& t) { t.rec.record.setUserName("Al"); }, 4, 3, 36, "Al" + std::string(34, ' ')},
      {"alias", [](Tev& t) { t.rec.record.setAlias(std::string(21, 'A')); },
       [](Tev& t) { t.rec.record.setAlias("Bo"); }, 6, 10, 29, "Bo" + std::string(27, ' ')},
      {"nulls", [](Tev& t) { t.rec.record.setNulls(255); },
       [](Tev& t) { t.rec.record.setNulls(7); }, 5, 71, 8, "7       "},
      {"help level", [](Tev& t) { t.rec.record.setHelpLevel(6); },
       [](Tev& t) { t.rec.record.setHelpLevel(0); }, 7, 49, 12, std::string(12, ' ')},
      {"access", [](Tev& t) { t.rec.record.setAccessLevel(90); },
       [](Tev& t) { t.rec.record.setAccessLevel(33); }, 6, 49, 12, std::string(12, ' ')},
      {"phone", [](Tev& t) { t.rec.record.setPhone(std::string(15, '9')); },
       [](Tev& t) { t.rec.record.setPhone(std::string(15, ' ')); }, 7, 10, 29,
       std::string(29, ' ')},
      {"data phone", [](Tev& t) { t.rec.record.setDataPhone(std::string(19, '9')); },
       [](Tev& t) { t.rec.record.setDataPhone("12"); }, 8, 10, 29, "12" + std::string(27, ' ')},
      {"password change",
       [](Tev& t) {
         t.rec.record.setPasswordChangeStamp({0x3221, 0});
       },
       [](Tev& t) { t.rec.record.setPasswordChangeStamp({}); }, 5, 49, 12, "Unknown     "},
      // A demotion to a level without a class is shorter than the full text.
      {"expiry", [](Tev& t) { t.rec.record.setExpiryDemoteLevel(90); },
       [](Tev& t) { t.rec.record.setExpiryDemoteLevel(33); }, 10, 49, 30,
       "31/12/25 > Demote > " + std::string(10, ' ')},
      {"first call time",
       [](Tev& t) {
         t.rec.record.setFirstCallStamp({0x3221, 0x9999});
       },
       [](Tev& t) {
         // Only the date is zero, the time stays as it was. The time cell must still go blank, so
         // it is the missing date that hides it.
         t.rec.record.setFirstCallStamp({0, 0x9999});
       },
       10, 24, 8, std::string(8, ' ')},
  };
  // The second drawing goes straight over the first with no clearing between them, so leftovers of
  // the longer value would show up in the comparison.
  for (const Case& c : cases) {
    Harness h;
    FillSampleState(h.tev, kColor1);
    c.longer(h.tev);
    DrawRecord(h.tev, ValueRegion::kAll);
    c.shorter(h.tev);
    DrawRecord(h.tev, ValueRegion::kAll);
    EXPECT_EQ(h.Text(c.row, c.column, c.width), c.shown) << c.what;
  }
}

TEST(DrawRecord, NumbersKeepToTheirPictures) {
  using Set = std::function<void(Tev&)>;
  // A number too wide for its place is shown as asterisks, never cut. Record numbers are shown one
  // higher than stored: 99998 gives 99999, which fits five cells, while 123455 gives 123456 and
  // becomes five asterisks. A minus sign takes a cell as well, so -1234567 just fits eight and
  // -12345678 does not.
  struct Case {
    const char* what;
    Set set;
    int row, column;
    // The 16-bit counters are read as unsigned, so 0x8000 shows 32768 and not a negative number.
    // Matrix amounts are hundredths: 1234 is padded to " 12.34", and 65535 gives 655.35, which
    // fills all six cells.
    std::string shown;
  } cases[] = {
      {"record number", [](Tev& t) { t.rec.CurrentRecord = 99998; }, 2, 63, "99999"},
      {"record number too wide", [](Tev& t) { t.rec.CurrentRecord = 123455; }, 2, 63, "*****"},
      {"record count too wide", [](Tev& t) { t.rec.LastRecord = 123455; }, 2, 72, "*****"},
      {"messages read too wide", [](Tev& t) { t.rec.record.setMsgsRead(123456789); }, 13, 71,
       "********"},
      {"negative messages written", [](Tev& t) { t.rec.record.setMsgsWritten(-1234567); }, 14, 71,
       "-1234567"},
      {"negative points too wide", [](Tev& t) { t.rec.record.setPointDebit(-12345678); }, 16, 39,
       "********"},
      {"unsigned calls", [](Tev& t) { t.rec.record.setCallCount(0xFFFF); }, 13, 58, "65535"},
      {"unsigned calls today", [](Tev& t) { t.rec.record.setCallsToday(40000); }, 14, 58, "40000"},
      {"unsigned time today", [](Tev& t) { t.rec.record.setTimeToday(0x8000); }, 15, 58, "32768"},
      {"unsigned time credit", [](Tev& t) { t.rec.record.setTimeCredit(65535); }, 16, 58, "65535"},
      {"matrix credit", [](Tev& t) { t.rec.record.setMatrixCredit(1234); }, 13, 41, " 12.34"},
      {"largest matrix debit", [](Tev& t) { t.rec.record.setMatrixDebit(65535); }, 14, 41,
       "655.35"},
      {"screen width", [](Tev& t) { t.rec.record.setScreenWidth(80); }, 15, 71, "      80"},
      {"widest screen length", [](Tev& t) { t.rec.record.setScreenLength(255); }, 16, 71,
       "     255"},
  };
  for (const Case& c : cases) {
    Harness h;
    FillSampleState(h.tev, kColor1);
    c.set(h.tev);
    DrawRecord(h.tev, ValueRegion::kAll);
    EXPECT_EQ(h.Text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown) << c.what;
    // The cells on either side still belong to the frame.
    EXPECT_EQ(h.Text(c.row, c.column + static_cast<int>(c.shown.size()), 1), " ") << c.what;
  }
}

TEST(DrawRecord, EnumeratedValues) {
  using Set = std::function<void(UserRecord&)>;
  struct Case {
    // Changes the record only, not the flag texts. The Rip case therefore shows that the video
    // mode looks at bit 0x80 of the stored flag byte, which turns mode 1 from ANSI into Rip.
    Set set;
    int row, column;
    // Padded to the full width of the field, so a value without a name has to blank its cells.
    // Help level 5 and protocol 100 do so, whereas sex 9 falls back to "Unknown". Texts longer
    // than the field are cut, as the 64 characters of the message area are to 12.
    std::string shown;
  } cases[] = {
      {[](UserRecord& r) { r.setHelpLevel(6); }, 7, 49, "Novice      "},
      {[](UserRecord& r) { r.setHelpLevel(2); }, 7, 49, "Expert      "},
      {[](UserRecord& r) { r.setHelpLevel(5); }, 7, 49, std::string(12, ' ')},
      {[](UserRecord& r) { r.setVideoMode(0); }, 7, 71, "TTY     "},
      {[](UserRecord& r) { r.setVideoMode(1); }, 7, 71, "ANSI    "},
      {[](UserRecord& r) { r.setVideoMode(1), r.setFlags1(0x80); }, 7, 71, "Rip     "},
      {[](UserRecord& r) { r.setVideoMode(7); }, 7, 71, "Avatar  "},
      {[](UserRecord& r) { r.setSex(0); }, 9, 24, "Unknown "},
      {[](UserRecord& r) { r.setSex(1); }, 9, 24, "Male    "},
      {[](UserRecord& r) { r.setSex(9); }, 9, 24, "Unknown "},
      {[](UserRecord& r) { r.setLanguage(2); }, 6, 71, "francais"},
      // Only eight language slots exist.
      {[](UserRecord& r) { r.setLanguage(200); }, 6, 71, std::string(8, ' ')},
      {[](UserRecord& r) { r.setProtocol(1); }, 9, 71, "Kermit  "},
      {[](UserRecord& r) { r.setProtocol(255); }, 9, 71, "None    "},
      {[](UserRecord& r) { r.setProtocol(100); }, 9, 71, std::string(8, ' ')},
      {[](UserRecord& r) { r.setCompressor(0); }, 8, 71, "None    "},
      {[](UserRecord& r) { r.setCompressor(5); }, 8, 71, "ARC     "},
      {[](UserRecord& r) { r.setAccessLevel(65535); }, 6, 49, "Hidden      "},
      {[](UserRecord& r) { r.setMsgArea(std::string(64, 'M')); }, 9, 49, std::string(12, 'M')},
      {[](UserRecord& r) { r.setFileArea("Files"); }, 8, 49, "Files       "},
  };
  for (const Case& c : cases) {
    Harness h;
    FillSampleState(h.tev, kColor1);
    c.set(h.tev.rec.record);
    DrawRecord(h.tev, ValueRegion::kAll);
    EXPECT_EQ(h.Text(c.row, c.column, static_cast<int>(c.shown.size())), c.shown)
        << c.row << "," << c.column;
  }
}

TEST(DrawRecord, ZeroStampsShowUnknown) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  h.tev.rec.record.setFirstCallStamp({});
  h.tev.rec.record.setLastCallStamp({});
  h.tev.rec.record.setLastFileScanStamp({});
  DrawRecord(h.tev, ValueRegion::kAll);
  EXPECT_EQ(h.Text(10, 10, 8), "Unknown ");
  // With no date the first call shows no time at all, unlike the last call below, whose zero time
  // is written out as 00:00:00.
  EXPECT_EQ(h.Text(10, 24, 8), std::string(8, ' '));
  EXPECT_EQ(h.Text(11, 10, 8), "Unknown ");
  EXPECT_EQ(h.Text(11, 24, 8), "00:00:00");
  EXPECT_EQ(h.Text(16, 21, 8), "Unknown ");
}

TEST(DrawRecord, FlagValuesAndTheirInverses) {
  struct Case {
    bool in_flags1;
    // Position in the eight-letter flag text, so 5 with in_flags1 means Flags1Text[4].
    int character;  // 1-based
    int row, column;
    // An inverse flag shows the opposite of the stored letter: for the cell at row 18, column 78,
    // a stored N appears as Y, and setting it to Y makes it N.
    bool inverse;
  } cases[] = {
      {false, 1, 18, 68, false}, {true, 5, 18, 78, true},   {true, 2, 19, 68, true},
      {false, 4, 19, 78, true},  {false, 8, 20, 68, false}, {false, 5, 20, 78, false},
      {true, 3, 21, 68, false},  {true, 4, 21, 78, false},  {true, 1, 22, 68, false},
      {true, 6, 22, 78, false},  {false, 2, 23, 68, false}, {false, 7, 23, 78, false},
  };
  for (const Case& c : cases) {
    Harness h;
    FillSampleState(h.tev, kColor1);
    // The texts are set directly because DrawRecord shows them as they are. With all sixteen
    // letters N, only the inverse cells show Y.
    h.tev.rec.Flags1Text = h.tev.rec.Flags2Text = "NNNNNNNN";
    DrawRecord(h.tev, ValueRegion::kAll);
    EXPECT_EQ(h.Text(c.row, c.column, 1), c.inverse ? "Y" : "N") << c.row << "," << c.column;
    std::string& flags = c.in_flags1 ? h.tev.rec.Flags1Text : h.tev.rec.Flags2Text;
    // Changing one letter must flip the cell, which ties it to this very position: a cell wired to
    // another letter would keep its first value.
    flags[c.character - 1] = 'Y';
    DrawRecord(h.tev, ValueRegion::kAll);
    EXPECT_EQ(h.Text(c.row, c.column, 1), c.inverse ? "N" : "Y") << c.row << "," << c.column;
  }
}

TEST(ShownPassword, OnlyWhenPlainNotSysopAndSwitchedOn) {
  struct Case {
    bool encrypted;
    // Level 100 hides the password even when the switch is on, but 90 and 65535 do not, so the
    // rule is not a plain "100 and above".
    std::uint16_t level;
    bool show;
    bool shown;
  } cases[] = {
      {false, 30, true, true},   {false, 30, false, false},  {true, 30, true, false},
      {false, 100, true, false}, {false, 65535, true, true}, {false, 90, true, true},
  };
  for (const Case& c : cases) {
    Harness h;
    FillSampleState(h.tev, kColor1);
    // The seventh letter of Flags1Text marks an encrypted password, which is masked whatever the
    // switch says.
    h.tev.rec.Flags1Text[6] = c.encrypted ? 'Y' : 'N';
    h.tev.rec.record.setAccessLevel(c.level);
    h.tev.config.ShowPassword = c.show;
    // The 16 bytes as stored, NULs included.
    const std::string expected =
        c.shown ? std::string("swordfish\0\0\0\0\0\0\0", 16) : std::string(16, '*');
    // The explicit length keeps the seven NULs after the nine letters; without it the text would
    // end at the first NUL. A hidden password is sixteen asterisks, so its length does not show.
    EXPECT_EQ(ShownPassword(h.tev), expected) << c.level << c.encrypted << c.show;
    DrawRecord(h.tev, ValueRegion::kTitleToKeys);
    // The NULs reach the cells too, unlike in the name, city and alias, where the text ends at the
    // first NUL and blanks follow.
    EXPECT_EQ(h.Text(4, 49, 16), expected);
  }
}

TEST(DrawStateMark, MarksInTheirColours) {
  struct Case {
    Scheme scheme;
    // Only 1, 2 and 4 have a mark. The others, 3 and 5 included, draw nine blanks, which also wipe
    // a mark that stood there before.
    std::uint16_t state;
    std::string mark;
    int foreground, background;
  } cases[] = {
      {kColor1, 0, std::string(9, ' '), 12, 1},
      {kColor1, 1, "  DELETED", 12, 1},
      {kColor2, 2, "PERMANENT", 12, 1},
      {kColor1, 3, std::string(9, ' '), 12, 1},
      {kColor1, 4, " TAGGED! ", 15, 4},
      {kColor2, 4, " TAGGED! ", 15, 4},
      {kMono, 4, " TAGGED! ", 0, 7},
      {kMono, 1, "  DELETED", 15, 0},
      {kColor1, 5, std::string(9, ' '), 12, 1},
  };
  for (const Case& c : cases) {
    Harness h;
    FillSampleState(h.tev, c.scheme);
    h.tev.rec.record.setRecordState(c.state);
    PaintMarker(h.screen());
    DrawStateMark(h.tev);
    EXPECT_EQ(h.Text(4, 70, 9), c.mark) << c.state;
    CellSet mark_cells;
    for (int column = 70; column <= 78; ++column) {
      mark_cells.insert({4, column});
      EXPECT_EQ(h.Foreground(4, column), c.foreground) << c.state << " scheme " << c.scheme;
      EXPECT_EQ(h.Background(4, column), c.background) << c.state << " scheme " << c.scheme;
    }
    // The whole place from column 70 to 78 is written for every state, and nothing beside it.
    EXPECT_EQ(ChangedCells(h.screen()), mark_cells);
  }
}

TEST(SetValueColours, Color2PaintsValuesYellowOnBlack) {
  struct Case {
    Scheme scheme;
    int foreground, background;
  } cases[] = {{kMono, 15, 0}, {kColor1, 15, 1}, {kColor2, 14, 0}};
  for (const Case& c : cases) {
    Harness h;
    FillSampleState(h.tev, c.scheme);
    // Draws nothing itself: it sets the screen's current colours, which is why they are read from
    // the screen and not from a cell.
    SetValueColours(h.tev);
    EXPECT_EQ(h.screen().Foreground(), c.foreground);
    EXPECT_EQ(h.screen().Background(), c.background);
  }
}

TEST(DrawRecord, ValueColoursAndTheExceptions) {
  Harness h;
  FillSampleState(h.tev, kColor2);
  DrawRecord(h.tev, ValueRegion::kAll);
  struct Case {
    // In this scheme values are 14 on 0. The record number, the password change date and the
    // description each have a foreground of their own on the same background.
    int row, column, foreground, background;
  } cases[] = {
      {4, 3, 14, 0},    // name
      {2, 63, 15, 0},   // record number
      {5, 49, 7, 0},    // password change date
      {18, 3, 13, 0},   // description
      {23, 78, 14, 0},  // flag
  };
  for (const Case& c : cases) {
    EXPECT_EQ(h.Foreground(c.row, c.column), c.foreground) << c.row << "," << c.column;
    EXPECT_EQ(h.Background(c.row, c.column), c.background) << c.row << "," << c.column;
  }
}

// The cells hold the bytes themselves; the display turns them into glyphs.
TEST(DrawRecord, TextFieldsCarryEveryByteValue) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  UserRecord& r = h.tev.rec.record;
  int next = 1;  // 1 to 255, then the NUL that ends the last field
  auto bytes = [&next](int width) {
    std::string field;
    // The counter runs on across calls and stops after 256, whose low byte is the closing NUL;
    // fields asked for after that come back empty.
    for (int i = 0; i < width && next <= 256; ++i) field += static_cast<char>(next++ & 0xFF);
    return field;
  };
  while (next <= 256) {
    // The order matters, since each call continues where the last one stopped. A round takes 93
    // values, so the third starts at 187: the name gets 36, the city the remaining 34 with the NUL
    // at its end, and the alias nothing.
    const std::string name = bytes(36), city = bytes(36), alias = bytes(21);
    r.setUserName(name);
    r.setCity(city);
    r.setAlias(alias);
    DrawRecord(h.tev, ValueRegion::kAll);
    auto shown = [](std::string field, std::size_t width) {
      // Without a NUL, find returns npos and substr keeps the whole field. The rest is padded with
      // blanks, so an empty alias is expected as 21 blanks.
      field = field.substr(0, field.find('\0'));
      field.resize(width, ' ');
      return field;
    };
    EXPECT_EQ(h.Text(4, 3, 36), shown(name, 36));
    EXPECT_EQ(h.Text(5, 3, 36), shown(city, 36));
    EXPECT_EQ(h.Text(6, 10, 21), shown(alias, 21));
  }
}

TEST(DrawRecord, RestoreModeShowsTheBannerInsteadOfTheDescription) {
  Harness h;
  FillSampleState(h.tev, kColor1);
  h.tev.rec.RestoreMode = true;
  PaintMarker(h.screen());
  DrawRecord(h.tev, ValueRegion::kAll);
  for (int row = 18; row <= 20; ++row) {
    // The two words belong to the sample description, so finding either one would mean that the
    // description was drawn in spite of the banner. The wording of the banner itself is not
    // pinned.
    EXPECT_EQ(h.Text(row, 3, 55).find("Uppsala"), std::string::npos) << h.Text(row, 3, 55);
    EXPECT_EQ(h.Text(row, 3, 55).find("Zmodem"), std::string::npos) << h.Text(row, 3, 55);
  }
  EXPECT_EQ(h.Text(18, 68, 1), "N");  // the values after the banner are still drawn
}

}  // namespace
}  // namespace tev
