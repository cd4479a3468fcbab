// The description lines of the full-record editor, through the whole
// program: what the description file and the user's record hold afterwards.
#include "commands/description_editor.h"

#include "commands/record_editor_fixture.h"
#include "support/bytes.h"

namespace tev::testing {
namespace {

// Types into the description lines through the whole program and then compares the description
// file and the user file with their contents before the run. A test sets up the old description
// first, then EditDescription opens the lines, plays the keys, leaves the editor and writes the
// record back. A changed text goes to the end of the description file as a new entry, and the
// user's record gets the entry's offset. The older entries are never rewritten, so the tests check
// them as an unchanged prefix.
const std::string kCtrlEnter = "\n", kTab = "\t";
// The first word of an appended entry must equal this value, which ties the entry to its user.
constexpr std::uint16_t kOwner = 77;  // the user's lastReadIndex

// Pads to the 55 columns of a description line. The text must not be longer, because the
// subtraction is unsigned and would wrap round.
std::string Line(const std::string& text) {
  return text + std::string(55 - text.size(), ' ');
}

class DescriptionEditorTest : public RecordEditorTest {
 protected:
  void SetUp() override {
    RecordEditorTest::SetUp();
    user().setLastReadIndex(kOwner);
  }
  void WithDescription(const std::string& text) { tree.descriptions[kRecord] = text; }

  // Edits the description with the keys, then leaves the editor and writes
  // the record back.
  void EditDescription(const Keys& keys) {
    // End moves to the description and Enter opens its first line. The Esc added after the test's
    // keys leaves the record editor, so those keys must already have ended the line editing.
    Run(Then({"E", kEnd, "\r"}, Then(keys, {kEsc, kWriteBack})));
  }
};

TEST_F(DescriptionEditorTest, AChangedDescriptionIsAppendedAsANewEntry) {
  struct Case {
    std::string name;
    Keys keys;
    // Earlier lines keep their padding, so Second on line two is stored after 55 characters. An
    // empty text stands for a case that must write nothing.
    std::string text;  // stored, trailing blanks removed
  } cases[] = {
      {"Enter moves to the next line",
       {kEnd, " more\r", "Second", kCtrlEnter},
       Line("Old text more") + "Second"},
      {"Esc keeps the earlier lines' edits", {kEnd, "!\r", "abc", kEsc}, "Old text!"},
      {"Up from the first line wraps to the third",
       {kUp, "Third", kCtrlEnter},
       Line("Old text") + Line("") + "Third"},
      {"Down from the third line wraps to the first",
       {kDown, kDown, kDown, "N", kCtrlEnter},
       "Nld text"},
      {"Tab goes down keeping the column",
       {kEnd, kTab, "x", kCtrlEnter},
       Line("Old text") + "        x"},
      {"Enter on the third line stops",
       {"\r", "b\r", "c\r", "d"},
       Line("Old text") + Line("b") + "c"},
      {"Enter on a blank second line stops", {"\r", "\r", "z"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithDescription("Old text");
    EditDescription(c.keys);
    const std::string ext = FileBytes(ext_file);
    if (c.text.empty()) {
      EXPECT_EQ(ext, ext_before);
      EXPECT_TRUE(UserFileIs(user_file_before));
      continue;
    }
    // This has to stop the test on failure: the entry is cut out from the old length onwards,
    // which is valid only if the file still starts with the old contents.
    ASSERT_EQ(ext.substr(0, ext_before.size()), ext_before);
    const testing::Bytes entry(ext.begin() + static_cast<std::ptrdiff_t>(ext_before.size()),
                               ext.end());
    ASSERT_GE(entry.size(), 4u);
    EXPECT_EQ(testing::WordAt(entry, 0), kOwner);
    // The length word counts the closing NUL: Old text! has 9 characters, so it holds 10 and the
    // entry takes 14 bytes with its two words.
    EXPECT_EQ(testing::WordAt(entry, 2), c.text.size() + 1);
    EXPECT_EQ(testing::CString(entry, 4), c.text);
    EXPECT_EQ(entry.size(), 4 + c.text.size() + 1);
    EXPECT_TRUE(UserFileIs(Expected([&](UserRecord& r) {
      // The new entry starts where the file used to end, so the old size is its offset.
      r.setDescriptionOffset(static_cast<std::int32_t>(ext_before.size()));
    })));
  }
}

TEST_F(DescriptionEditorTest, EscInTheFirstLineWritesNothing) {
  WithDescription("Old text");
  EditDescription({"typed over", kEsc});
  EXPECT_EQ(FileBytes(ext_file), ext_before);
  EXPECT_TRUE(UserFileIs(user_file_before));
  EXPECT_EQ(h->Text(18, 3, 55), Line("Old text"));
}

TEST_F(DescriptionEditorTest, EnterOnAnEmptyFirstLineEndsTheEditing) {
  // Were the editing still on, the second line would get "hello".
  EditDescription({"\r", "hello", kCtrlEnter});
  EXPECT_FALSE(std::filesystem::exists(ext_file));
  EXPECT_TRUE(UserFileIs(user_file_before));
  EXPECT_EQ(h->tev.rec.DescriptionLines[1], Line(""));
}

TEST_F(DescriptionEditorTest, AFirstDescriptionCreatesTheFile) {
  EditDescription({"Hello", kCtrlEnter});
  const testing::Bytes ext = testing::ReadBytes(ext_file);
  // Two bytes of file header, two words of entry header, and Hello with its NUL make 12. The entry
  // therefore starts at offset 2 and its text at 6.
  ASSERT_EQ(ext.size(), 2u + 4 + 6);
  EXPECT_EQ(ext[0], 'M');
  EXPECT_EQ(ext[1], '!');
  EXPECT_EQ(testing::CString(ext, 6), "Hello");
  EXPECT_TRUE(UserFileIs(Expected([](UserRecord& r) { r.setDescriptionOffset(2); })));
}

TEST_F(DescriptionEditorTest, ClearingTheDescriptionDropsTheOffset) {
  WithDescription("Old text");
  EditDescription({kCtrlEnd, kCtrlEnter});
  // Clearing only sets the record's offset to 0. The old entry stays in the file with nothing in
  // this record pointing to it.
  EXPECT_EQ(FileBytes(ext_file), ext_before);
  EXPECT_TRUE(UserFileIs(Expected([](UserRecord& r) { r.setDescriptionOffset(0); })));
}

TEST_F(DescriptionEditorTest, EditedLinesAreShownInTheDescriptionColours) {
  WithDescription("Old text");
  // The keys stop after Ctrl-Enter, so the record editor is still open when the screen is read.
  Run({"E", kEnd, "\r", kEnd, "!\r", "Two", kCtrlEnter});
  EXPECT_EQ(h->Text(18, 3, 55), Line("Old text!"));
  EXPECT_EQ(h->Text(19, 3, 55), Line("Two"));
  for (int row : {18, 19}) {
    EXPECT_EQ(h->Foreground(row, 3), 13);
    EXPECT_EQ(h->Background(row, 3), 0);  // Color2
  }
  // Back on the label.
  EXPECT_EQ(h->Background(17, 25), 2);
}

TEST_F(DescriptionEditorTest, AnUnwritableDescriptionFileEndsTheProgram) {
  UseConfig(0);
  // A folder where the description file would be created.
  std::filesystem::create_directories(tree.root + "/USER.EXT");
  // The name is changed to Bob first, so there is an unsaved edit when the description fails to be
  // written.
  const int errorlevel = Run({"E", "\r", kCtrlEnd, "Bob\r", kEnd, "\r", "hello", kCtrlEnter});
  EXPECT_EQ(errorlevel, 0);
  EXPECT_EQ(h->output.str(),
            "\nError: " + h->tev.paths.UserFileBase + ".Ext, Bad path or name? \n");
  // With an empty base the message check above would still match, so this makes sure that a path
  // was really printed.
  EXPECT_FALSE(h->tev.paths.UserFileBase.empty());
  // The changed name is not written back.
  EXPECT_TRUE(UserFileIs(user_file_before));
  // The screen is cleared on the way out, to blanks in colour 14 on 0.
  EXPECT_EQ(h->Row(1), std::string(80, ' '));
  EXPECT_EQ(h->Row(17), std::string(80, ' '));
  EXPECT_EQ(h->Foreground(1, 1), 14);
  EXPECT_EQ(h->Background(1, 1), 0);
}

}  // namespace
}  // namespace tev::testing
