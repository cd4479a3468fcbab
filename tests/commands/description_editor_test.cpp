// The description lines of the full-record editor, through the whole
// program: what the description file and the user's record hold afterwards.
#include "commands/description_editor.h"

#include <filesystem>
#include <functional>
#include <memory>

#include "commands/record_editor_fixture.h"
#include "support/bytes.h"
#include "support/full_disk.h"
#include "support/key_names.h"
#include "support/live_run.h"
#include "support/write_protected_file.h"

namespace tev::testing {
namespace {

constexpr std::uint16_t kOwner = 77;  // the user's lastReadIndex

// Pads to the 55 columns of a description line. A longer text would make the unsigned subtraction
// wrap and the string constructor throw.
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
    // End brings the cursor to the description label and Enter opens the first line. The trailing
    // Esc is meant for the record editor, so the keys passed in must have finished with the
    // description themselves.
    Run(Then({"E", kEnd, "\r"}, Then(keys, {kEsc, kWriteBack})));
  }
};

// The old entry stays in the file and the new one goes to its end, with the record's offset moved
// there. An entry is the owner word, a length word that counts the closing zero byte, and the
// text: "Old text!" has 9 characters, so the length is 10 and the entry 14 bytes.
TEST_F(DescriptionEditorTest, AChangedDescriptionIsAppendedAsANewEntry) {
  struct Case {
    std::string name;
    Keys keys;
    // Lines before the last written one keep their full 55 columns, so "Second" starts at position
    // 55 of the text. An empty string marks a case that must leave both files untouched.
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
    // The checks below count from the old end of the file, so a file that has shrunk or changed
    // before that point must stop the test first.
    ASSERT_EQ(ext.substr(0, ext_before.size()), ext_before);
    const testing::Bytes entry(ext.begin() + static_cast<std::ptrdiff_t>(ext_before.size()),
                               ext.end());
    ASSERT_GE(entry.size(), 4u);
    EXPECT_EQ(testing::WordAt(entry, 0), kOwner);
    EXPECT_EQ(testing::WordAt(entry, 2), c.text.size() + 1);
    EXPECT_EQ(testing::CString(entry, 4), c.text);
    EXPECT_EQ(entry.size(), 4 + c.text.size() + 1);
    EXPECT_TRUE(UserFileIs(Expected([&](UserRecord& r) {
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
  // The user had no description and there was no file before, so an edit that leaves nothing must
  // not create one.
  EXPECT_FALSE(std::filesystem::exists(ext_file));
  EXPECT_TRUE(UserFileIs(user_file_before));
  EXPECT_EQ(h->tev.rec.DescriptionLines[1], Line(""));
}

TEST_F(DescriptionEditorTest, AFirstDescriptionCreatesTheFile) {
  EditDescription({"Hello", kCtrlEnter});
  const testing::Bytes ext = testing::ReadBytes(ext_file);
  // Two bytes of file header, four of owner and length, and "Hello" with its zero byte make 12.
  // The header also keeps the first entry off offset 0, which stands for no description.
  ASSERT_EQ(ext.size(), 2u + 4 + 6);
  EXPECT_EQ(ext[0], 'M');
  EXPECT_EQ(ext[1], '!');
  EXPECT_EQ(testing::CString(ext, 6), "Hello");
  EXPECT_TRUE(UserFileIs(Expected([](UserRecord& r) { r.setDescriptionOffset(2); })));
}

// Clearing the text sets the record's offset to 0; the old entry is not cut out of the description
// file, which stays the same byte for byte.
TEST_F(DescriptionEditorTest, ClearingTheDescriptionDropsTheOffset) {
  WithDescription("Old text");
  EditDescription({kCtrlEnd, kCtrlEnter});
  EXPECT_EQ(FileBytes(ext_file), ext_before);
  EXPECT_TRUE(UserFileIs(Expected([](UserRecord& r) { r.setDescriptionOffset(0); })));
}

TEST_F(DescriptionEditorTest, EditedLinesAreShownInTheDescriptionColours) {
  WithDescription("Old text");
  // No Esc or write-back follows, so the record editor is still on the screen when the colours are
  // read.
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

// A description the description file cannot take is a failed write-back as
// any other: TEV keeps running, the notice names the file and the system's
// reason, nothing is written, and the edit, a name changed before it too,
// stays on the screen until a move writes both.
class DescriptionWriteBackTest : public LiveRunTest {
 protected:
  DescriptionWriteBackTest() { tree.descriptions[kStartRecord] = "Old text"; }
};

TEST_F(DescriptionWriteBackTest, ADescriptionTheFileCannotTakeHoldsTheRecordBackUntilItGoes) {
  using Spoiled = std::shared_ptr<void>;
  const struct {
    const char* why;
    // Makes the file unusable and returns a handle whose release makes it usable again. A
    // shared_ptr<void> can hold guards of different types because it remembers how to destroy the
    // object it was made from.
    std::function<Spoiled(const std::string& ext)> spoil;
    std::string reason;
  } cases[] = {
      {"a write-protected file",
       [](const std::string& ext) { return std::make_shared<WriteProtectedFile>(ext); },
       "Operation not permitted"},
      {"a full disk",
       [](const std::string& ext) {
         // The limit is the present size of the file, so the first byte appended is already
         // refused.
         return std::make_shared<FullDisk>(std::filesystem::file_size(ext));
       },
       "File too large"},
      {"a folder in its place",
       [](const std::string& ext) {
         const std::string bytes = FileBytes(ext);
         std::filesystem::remove(ext);
         std::filesystem::create_directory(ext);
         // The pointer is null, but a shared_ptr given a deleter calls it all the same. The
         // deleter copies the path and the bytes, since it runs after this function has returned.
         return Spoiled(nullptr, [ext, bytes](void*) {
           std::filesystem::remove(ext);
           WriteBytes(ext, bytes);
         });
       },
       "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // A round ends by writing both files, so the next one needs a fresh tree.
    root = tree.Write();
    const std::string ext = root + "/USER.EXT";
    const std::string user_file = FileBytes(UserFile()), ext_before = FileBytes(ext);
    LiveRun run(root);
    ASSERT_FALSE(run.Keys(
        {"e", "\r", kCtrlEnd, "Joe Sysop\r", kEnd, "\r", kCtrlEnd, "New text", kCtrlEnter, kEsc}));
    {
      // The file is spoiled after the edit has been made, and the end of the block restores it
      // before the second try.
      const Spoiled spoiled = c.spoil(ext);

      ASSERT_TRUE(run.Keys({kDown})) << "the notice waits for a key";

      EXPECT_TRUE(run.Showed("Not saved! USER.EXT: " + c.reason));
      EXPECT_EQ(run.h.tev.rec.CurrentRecord, kStartRecord);
      EXPECT_EQ(run.h.Text(4, 3, 9), "Joe Sysop");
      EXPECT_EQ(run.h.tev.rec.DescriptionLines[0], Line("New text"));
      EXPECT_TRUE(run.h.tev.rec.ModifiedFlag);
    }
    EXPECT_TRUE(FileBytes(UserFile()) == user_file) << "the record is not written";
    EXPECT_TRUE(FileBytes(ext) == ext_before);

    ASSERT_FALSE(run.Keys({kDown}));

    EXPECT_EQ(run.h.tev.rec.CurrentRecord, kStartRecord + 1);
    const UserRecord written = OnDisk(kStartRecord);
    EXPECT_EQ(written.userName().substr(0, 10), std::string("Joe Sysop\0", 10));
    EXPECT_EQ(written.descriptionOffset(), static_cast<std::int32_t>(ext_before.size()));
    const Bytes entry = ReadBytes(ext);
    EXPECT_EQ(CString(entry, ext_before.size() + 4), "New text");
  }
}

TEST_F(DescriptionWriteBackTest, CtrlUDropsTheDescriptionTheFileDidNotTake) {
  const std::string ext = root + "/USER.EXT";
  const std::string ext_before = FileBytes(ext);
  LiveRun run(root);
  ASSERT_FALSE(run.Keys({"e", kEnd, "\r", kCtrlEnd, "New text", kCtrlEnter, kEsc}));
  {
    WriteProtectedFile locked(ext);
    // Down tries to write and fails; \x15 is Ctrl-U, which gives up the edit, so no notice is left
    // waiting.
    ASSERT_FALSE(run.Keys({kDown, "\x15"}));
  }
  EXPECT_EQ(run.h.tev.rec.DescriptionLines[0], Line("Old text"));

  // A change to the name alone is then written, to show that the given-up text does not go out
  // with it.
  ASSERT_FALSE(run.Keys({"e", "\r", kCtrlEnd, "Joe Sysop\r", kEsc, kDown}));

  EXPECT_EQ(OnDisk(kStartRecord).userName().substr(0, 10), std::string("Joe Sysop\0", 10));
  EXPECT_TRUE(FileBytes(ext) == ext_before) << "the dropped description is not written later";
}

}  // namespace
}  // namespace tev::testing
