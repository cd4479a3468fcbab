// The area command from the key "R" of the record screen.
#include <gtest/gtest.h>

#include "support/command_test_fixture.h"
#include "support/golden_screen.h"
#include "support/record_frame_text.h"

namespace tev::testing {
namespace {

// Opens the area box with "r" on the record screen, then checks its drawing, its colours, the
// moves between its two lines and the names it stores. Each test gives the user under test two
// chosen names, runs a list of keys and reads the screen where the keys ran out. For stored names,
// WrittenBack supplies the file's bytes, which are compared with the old file holding the expected
// record. The flag of a changed record has to be read before that call, since writing back clears
// it.
UserRecord UserWithAreas(const std::string& file_area, const std::string& msg_area) {
  UserRecord user = builder::SampleUser(1);
  user.setFileArea(file_area);
  user.setMsgArea(msg_area);
  return user;
}

// The glyph is a string so that a CP437 byte can be passed as a literal; a count of 0 gives an
// empty text.
std::string Repeat(const std::string& glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

// Pads a name with blanks to the 64 columns of its field in the box, as the screen shows it; the
// file pads with NULs instead.
std::string Blanked(const std::string& name) {
  std::string text = name;
  text.resize(64, ' ');
  return text;
}

class AreaCommandTest : public CommandTest {};

TEST_F(AreaCommandTest, BoxShowsBothNamesInFull) {
  // Exactly 64 characters, the full width of the field, so a name cut short or running into the
  // border would show.
  const std::string long_name = "FILES.UPLOADS.FROM.THE.NETWORK.AND.FROM.USERS.OF.THIS.SYSTEM.ONE";
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    SCOPED_TRACE(scheme);
    WriteTree(UserWithAreas(long_name, "MUF"), {scheme, 0, false});
    Run({"r"});
    // The box covers columns 3 to 77 and its shadow column 78: 1 + 73 + 1 cells and the shadow
    // make 76. The shadow starts with a lower half block here and ends in upper half blocks on row
    // 17, one column further right than the box.
    EXPECT_EQ(h->Text(13, 3, 76), "\xDA" + Repeat("\xC4", 73) + "\xBF\xDC");
    EXPECT_EQ(h->Text(14, 3, 76), "\xB3 File:  " + long_name + " \xB3\xDB");
    EXPECT_EQ(h->Text(15, 3, 76), "\xB3 MsgA:  " + Blanked("MUF") + " \xB3\xDB");
    EXPECT_EQ(h->Text(16, 3, 76), "\xC0" + Repeat("\xC4", 73) + "\xD9\xDB");
    EXPECT_EQ(h->Text(17, 4, 75), Repeat("\xDF", 75));
    ExpectColours(14, 3, Role::kMenu);
    ExpectColours(14, 4, Role::kHighlight);
    // The highlight ends at column 10, the blank after the colon; the second blank, at column 11,
    // is already plain menu.
    ExpectColours(14, 10, Role::kHighlight);
    ExpectColours(14, 11, Role::kMenu);
    ExpectColours(14, 12, Role::kMenu);
    ExpectColours(15, 4, Role::kMenu);
    ExpectColours(15, 5, Role::kHot);
    ExpectColours(15, 6, Role::kMenu);
    ExpectColours(15, 77, Role::kMenu);
    for (int row : {13, 14, 15, 16, 17}) ExpectColours(row, 78, Role::kShadow);
    ExpectColours(17, 4, Role::kShadow);
  }
}

// With two lines, Up from the first wraps to the second, just where Down leads, and a second Down
// wraps back to the first.
TEST_F(AreaCommandTest, UpAndDownMoveTheHighlightRoundTheTwoLines) {
  struct Case {
    Keys keys;
    int highlighted_row, plain_row;
  } cases[] = {
      {{"r", kDown}, 15, 14},
      {{"r", kUp}, 15, 14},
      {{"r", kDown, kDown}, 14, 15},
      {{"r", kDown, kUp}, 14, 15},
  };
  // One tree serves all the cases, because none of them types a name.
  WriteTree(UserWithAreas("1", "MUF"), {kColor1, 0, false});
  for (const Case& c : cases) {
    Run(c.keys);
    EXPECT_EQ(h->Text(14, 4, 7), " File: ");
    EXPECT_EQ(h->Text(15, 4, 7), " MsgA: ");
    ExpectColours(c.highlighted_row, 5, Role::kHighlight);
    ExpectColours(c.highlighted_row, 8, Role::kHighlight);
    // A line that has lost the highlight shows the hot colour on the blank at column 4 too,
    // whereas a line not yet visited has the menu colour there.
    ExpectColours(c.plain_row, 4, Role::kHot);
    ExpectColours(c.plain_row, 5, Role::kHot);
    ExpectColours(c.plain_row, 6, Role::kMenu);
  }
}

TEST_F(AreaCommandTest, LetterJumpsToItsLineAndEditsAtOnce) {
  for (Scheme scheme : {kMono, kColor2}) {
    WriteTree(UserWithAreas("1", "MUF"), {scheme, 0, false});
    Run({"r", "m", "n"});
    // The typed letter replaces the first one and appears in upper case at once: MUF becomes NUF,
    // and 64 - 3 = 61 filler cells complete the field.
    EXPECT_EQ(h->Text(15, 12, 64), "NUF" + Repeat("\xB0", 61));
    ExpectColours(15, 12, Role::kHighlight);
    ExpectColours(15, 75, Role::kHighlight);
    ExpectColours(15, 5, Role::kHot);  // the label is not highlighted while editing
    ExpectColours(14, 5, Role::kHot);
    EXPECT_EQ(h->screen().Row(), 15);
    // The field starts at column 12, so one typed letter leaves the cursor at 13.
    EXPECT_EQ(h->screen().Column(), 13);
  }
}

// Enter stores a name in upper case, padded with NULs to 64 bytes, but only if its text has
// changed. Otherwise the old bytes stay, including blanks or leftovers after a NUL.
TEST_F(AreaCommandTest, NamesAfterTheEdit) {
  // The NUL is appended as a character because a literal with one inside would end there when made
  // into a string.
  const std::string kGarbage = std::string("MUF") + '\0' + "left over from a longer name";
  // Fills all 64 bytes and leaves no room for a NUL; the Z typed after it in its case is not
  // stored.
  const std::string kFull(64, 'Q');
  struct Case {
    std::string name, file_area, msg_area;
    Keys keys;
    std::string file_after, msg_after;  // the 64 bytes stored
  } cases[] = {
      {"leaving at once", "1", "MUF", {"r", kEsc}, NulPadded("1", 64), NulPadded("MUF", 64)},
      {"moving only",
       "1",
       "MUF",
       {"r", kDown, kUp, kDown, "q", kEsc},
       NulPadded("1", 64),
       NulPadded("MUF", 64)},
      {"lower case stored upper",
       "1",
       "MUF",
       {"r", "f", kCtrlEnd, "uploads", kEnter, kEsc},
       NulPadded("UPLOADS", 64),
       NulPadded("MUF", 64)},
      {"m edits the message area",
       "1",
       "MUF",
       {"r", "m", kCtrlEnd, "net.Sysop", kEnter, kEsc},
       NulPadded("1", 64),
       NulPadded("NET.SYSOP", 64)},
      {"Enter edits the current line",
       "1",
       "MUF",
       {"r", kDown, kEnter, "2", kEnter, kEsc},
       NulPadded("1", 64),
       NulPadded("2UF", 64)},
      {"both",
       "1",
       "MUF",
       {"r", "f", "3", kEnter, "M", kCtrlEnd, "x", kEnter, kEsc},
       NulPadded("3", 64),
       NulPadded("X", 64)},
      {"a full-width name has no NUL",
       "1",
       "MUF",
       {"r", "f", kFull + "Z", kEnter, kEsc},
       kFull,
       NulPadded("MUF", 64)},
      {"Esc in the editor keeps the old name",
       "1",
       "MUF",
       {"r", "m", kCtrlEnd, "xyz", kEsc, kEsc},
       NulPadded("1", 64),
       NulPadded("MUF", 64)},
      {"Esc in the editor keeps the bytes after the NUL",
       "1",
       kGarbage,
       {"r", "m", "xyz", kEsc, kEsc},
       NulPadded("1", 64),
       NulPadded(kGarbage, 64)},
      {"a name left as it was keeps the bytes after the NUL",
       "1",
       kGarbage,
       {"r", "m", kEnter, kEsc},
       NulPadded("1", 64),
       NulPadded(kGarbage, 64)},
      {"a name typed as it stood keeps its blank padding",
       "UPLOADS" + std::string(57, ' '),
       "MUF",
       {"r", "f", kCtrlEnd, "uploads", kEnter, kEsc},
       "UPLOADS" + std::string(57, ' '),
       NulPadded("MUF", 64)},
      {"leaving at once keeps bytes after the NUL",
       "1",
       kGarbage,
       {"r", kEsc},
       NulPadded("1", 64),
       NulPadded(kGarbage, 64)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const UserRecord user = UserWithAreas(c.file_area, c.msg_area);
    WriteTree(user);
    Run(c.keys);
    // Starting from the user as written means that only the two area names may differ.
    UserRecord expected = user;
    expected.setFileArea(c.file_after);
    expected.setMsgArea(c.msg_after);
    // The flag must follow the stored bytes: UPLOADS typed over UPLOADS and 57 blanks leaves the
    // record unmarked.
    EXPECT_EQ(h->tev.rec.ModifiedFlag, !(expected == user));
    // The whole file is compared, so a write that spilled into a neighbouring record would fail as
    // well.
    EXPECT_EQ(WrittenBack(), BeforeWith(expected));
  }
}

TEST_F(AreaCommandTest, LeavingRestoresTheRecordScreen) {
  for (Scheme scheme : {kMono, kColor1, kColor2}) {
    SCOPED_TRACE(scheme);
    WriteTree(UserWithAreas("1", "MUF"), {scheme, 0, false});
    // A run without keys gives the reference screen for this scheme.
    Run({});
    const std::string text = TextGrid(h->screen()), attributes = AttributeGrid(h->screen());
    // The first Esc drops the typed x and leaves the editor, the second closes the box.
    Run({"r", kDown, "f", "x", kEsc, kEsc});
    EXPECT_EQ(TextGrid(h->screen()), text);
    EXPECT_EQ(AttributeGrid(h->screen()), attributes);

    Run({"r", "f", kCtrlEnd, "uploads", kEnter, "m", kCtrlEnd, "general.chat", kEnter, kEsc});
    // The record screen shows the new names as soon as the box closes, before any write to the
    // file; UPLOADS needs 5 blanks to fill the 12 columns.
    EXPECT_EQ(h->Text(8, 49, 12), "UPLOADS     ");
    EXPECT_EQ(h->Text(9, 49, 12), "GENERAL.CHAT");
    // Row 17 lay under the shadow of the box, so its frame must have been put back.
    EXPECT_EQ(h->Text(17, 1, 80), RecordFrameText(17, 1, 80));
  }
}

}  // namespace
}  // namespace tev::testing
