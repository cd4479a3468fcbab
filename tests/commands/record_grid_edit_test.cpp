// Enter on the fields of the full-record editor, through the whole program:
// what lands in the user file after the record is written back.
#include "commands/record_grid_edit.h"

#include "commands/record_editor_fixture.h"

namespace tev::testing {
namespace {

// Down from the user name passes rows 5, 6, 7 and 8 and stops at row 9, column 10, where the tests
// read the shown date.
constexpr int kToBirthDate = 5;

// Two-digit years up to 15 become 20xx and from 16 on 19xx: "311215" gives 2015, "010116" gives
// 1916. The format sets the order of the digits: day first for 0, month first for 1, year first
// for 2. Digits that form no date store day 0, month 0, year 1980 and show as "Unknown".
TEST_F(RecordEditorTest, BirthDateDigitsBySplitAndDateFormat) {
  struct Case {
    int date_format;
    Keys typed;  // after the old digits were cleared
    int day, month, year;
    std::string shown;
  } cases[] = {
      {0, {"311299\r"}, 31, 12, 1999, "31/12/99"}, {0, {"010110\r"}, 1, 1, 2010, "01/01/10"},
      {0, {"320101\r"}, 0, 0, 1980, "Unknown "},   {0, {"011399\r"}, 0, 0, 1980, "Unknown "},
      {0, {"311215\r"}, 31, 12, 2015, "31/12/15"}, {0, {"010116\r"}, 1, 1, 1916, "01/01/16"},
      {0, {"0101\r"}, 0, 0, 1980, "Unknown "},  // too few digits: no date
      {0, {"\r"}, 0, 0, 1980, "Unknown "},         {1, {"123199\r"}, 31, 12, 1999, "12/31/99"},
      {1, {"311299\r"}, 0, 0, 1980, "Unknown "},   {2, {"991231\r"}, 31, 12, 1999, "99/12/31"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown + " from " + c.typed[0]);
    UseConfig(c.date_format);
    user().setDobDay(5), user().setDobMonth(6), user().setDobYear(1970);
    // The first Enter opens the field and Ctrl-End empties it. After the typed keys, Esc leaves
    // the editor and the last key makes the key loop write the record to the file.
    Run(Then(ToField(kToBirthDate), Then({"\r", kCtrlEnd}, Then(c.typed, {kEsc, kWriteBack}))));
    EXPECT_TRUE(UserFileIs(Expected([&](UserRecord& r) {
      r.setDobDay(static_cast<std::uint8_t>(c.day));
      r.setDobMonth(static_cast<std::uint8_t>(c.month));
      r.setDobYear(static_cast<std::uint16_t>(c.year));
    })));
    EXPECT_EQ(h->Text(9, 10, 8), c.shown);
  }
}

// The keys end in the middle of the edit, so the screen shows the open field: the typed 2 replaces
// the first digit of 05/06/70 and the others stay.
TEST_F(RecordEditorTest, BirthDateEditStartsFromTheShownDigits) {
  user().setDobDay(5), user().setDobMonth(6), user().setDobYear(1970);
  Run(Then(ToField(kToBirthDate), {"\r", "2"}));
  EXPECT_EQ(h->Text(9, 10, 8), "25/06/70");
}

// The digits 10 would read back as 2010, so an Esc that stored the old digits again would move the
// year by a century. The first Esc leaves the field, the second the editor.
TEST_F(RecordEditorTest, EscOnTheBirthDateKeepsItWhateverTheCentury) {
  user().setDobDay(5), user().setDobMonth(6), user().setDobYear(1910);
  Run(Then(ToField(kToBirthDate), {"\r", "311299", kEsc, kEsc, kWriteBack}));
  EXPECT_TRUE(UserFileIs(user_file_before));
}

// Enter on a date, time or birth date left as it was: the stored value stays,
// also where its shown digits would read back as another one.
TEST_F(RecordEditorTest, AnUnchangedDateKeepsWhatItsDigitsCannotSay) {
  using builder::MakeStamp;
  struct Case {
    std::string name;
    std::function<void(UserRecord&)> store;
    Keys keys;
  } cases[] = {
      {"first call in 2000, the keys of the report",
       [](UserRecord& r) { r.setFirstCallStamp(MakeStamp(2000, 6, 15, 18, 4, 20)); },
       Then(ToField(6), {"\r", "\r", kEsc, kDown})},
      {"first call time of a date in 2000",
       [](UserRecord& r) { r.setFirstCallStamp(MakeStamp(2000, 6, 15, 18, 4, 20)); },
       Then(ToField(6, 1), {"\r", "\r", kEsc, kWriteBack})},
      {"last call past 2079",
       [](UserRecord& r) { r.setLastCallStamp(MakeStamp(2085, 6, 1, 9, 0, 0)); },
       Then(ToField(7), {"\r", "\r", kEsc, kWriteBack})},
      {"last call time out of range",
       [](UserRecord& r) {
         // Only the time half is out of range; the date half is valid, so the field still has a
         // date to belong to.
         r.setLastCallStamp({MakeStamp(2001, 2, 3).date, 0xFFFF});
       },
       Then(ToField(7, 1), {"\r", "\r", kEsc, kWriteBack})},
      {"birth year 1910", [](UserRecord& r) { r.setDobYear(1910); },
       Then(ToField(kToBirthDate), {"\r", "\r", kEsc, kWriteBack})},
      {"birth year 2020", [](UserRecord& r) { r.setDobYear(2020); },
       Then(ToField(kToBirthDate), {"\r", "\r", kEsc, kWriteBack})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user().setDobDay(5), user().setDobMonth(6), user().setDobYear(1970);
    // Has to follow the setters above, or the year 1970 would overwrite the birth year that a case
    // stores.
    c.store(user());
    Run(c.keys);
    EXPECT_TRUE(UserFileIs(user_file_before));
  }
}

TEST_F(RecordEditorTest, TextAndNumberFieldsStoreWhatIsTyped) {
  struct Case {
    std::string name;
    Keys to_field, typed;
    // Applied to a copy of the record as it was before the run, so an empty function expects no
    // change at all. Numbers too large are treated in two ways: a time credit of 70000 is stored
    // as 65535, while a screen length of 300 is refused and the old one stays.
    std::function<void(UserRecord&)> change;
  } cases[] = {
      {"name", ToField(0), {kCtrlEnd, "Bob\r"}, [](UserRecord& r) { r.setUserName("Bob"); }},
      {"name kept on Esc", ToField(0), {kCtrlEnd, "Bob", kEsc}, [](UserRecord&) {}},
      {"city", ToField(1), {kCtrlEnd, "Oslo\r"}, [](UserRecord& r) { r.setCity("Oslo"); }},
      {"alias", ToField(2), {kCtrlEnd, "Zed\r"}, [](UserRecord& r) { r.setAlias("Zed"); }},
      {"phone", ToField(3), {kCtrlEnd, "555\r"}, [](UserRecord& r) { r.setPhone("555"); }},
      {"data phone", ToField(4), {kCtrlEnd, "556\r"}, [](UserRecord& r) { r.setDataPhone("556"); }},
      {"files today",
       ToField(8),
       {kCtrlEnd, "7\r"},
       [](UserRecord& r) { r.setFilesDownloadedToday(7); }},
      {"messages read",
       ToField(8, 0, 1),
       {kCtrlEnd, "12345678\r"},
       [](UserRecord& r) { r.setMsgsRead(12345678); }},
      {"matrix debit",
       ToField(9, 2),
       {kCtrlEnd, "250\r"},
       [](UserRecord& r) { r.setMatrixDebit(250); }},
      {"point credit",
       ToField(10, 2),
       {kCtrlEnd, "99\r"},
       [](UserRecord& r) { r.setPointCredit(99); }},
      {"time credit clamped",
       ToField(11, 2),
       {kCtrlEnd, "70000\r"},
       [](UserRecord& r) { r.setTimeCredit(65535); }},
      {"screen width",
       ToField(10, 0, 1),
       {kCtrlEnd, "132\r"},
       [](UserRecord& r) { r.setScreenWidth(132); }},
      {"screen length too large", ToField(11, 0, 1), {kCtrlEnd, "300\r"}, [](UserRecord&) {}},
      {"sex", ToField(kToBirthDate, 1), {"m"}, [](UserRecord& r) { r.setSex(1); }},
      {"first call date keeps its time",
       ToField(6),
       {kCtrlEnd, "010203\r"},
       [](UserRecord& r) {
         // "010203" is read day first, as 1 February 2003. The time half comes from the old
         // record, since the date and the time of a call are separate fields on the screen.
         r.setFirstCallStamp({builder::MakeStamp(2003, 2, 1).date, r.firstCallStamp().time});
       }},
      {"last call time",
       ToField(7, 1),
       {kCtrlEnd, "235959\r"},
       [](UserRecord& r) {
         // The 1980 date only serves to build the time half; the record keeps its own date.
         r.setLastCallStamp(
             {r.lastCallStamp().date, builder::MakeStamp(1980, 1, 1, 23, 59, 59).time});
       }},
      {"file scan date takes the time of the edit",
       ToField(11),
       {kCtrlEnd, "150695\r"},
       [](UserRecord& r) { r.setLastFileScanStamp(builder::MakeStamp(1995, 6, 15, 10, 30, 0)); }},
      {"file scan date left as it was takes only the time of the edit",
       ToField(11),
       {"\r"},
       [](UserRecord& r) {
         // 10:30:00 is the time of the harness clock. Unlike the call dates, this field takes a
         // new time on Enter even when its digits were left alone.
         r.setLastFileScanStamp(
             {r.lastFileScanStamp().date, builder::MakeStamp(1980, 1, 1, 10, 30, 0).time});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each run writes the tree to disk again, so a case starts from the same user file and not
    // from what the case before it stored.
    Run(Then(c.to_field, Then({"\r"}, Then(c.typed, {kEsc, kWriteBack}))));
    EXPECT_TRUE(UserFileIs(Expected(c.change)));
  }
}

// Bytes after a NUL and blank padding are no part of the text: a field whose
// text the operator did not change keeps them.
TEST_F(RecordEditorTest, ATextLeftAsItWasKeepsItsStoredBytes) {
  struct Case {
    std::string name;
    int downs;
    Keys edit;  // after Enter opened the editor
  } cases[] = {
      {"Enter on the city", 1, {"\r"}},
      {"Esc after typing in the city", 1, {kCtrlEnd, "Bergen", kEsc}},
      {"the city typed as it stood", 1, {kCtrlEnd, "Oslo\r"}},
      {"Enter on the phone", 3, {"\r"}},
      {"the phone typed as it stood", 3, {kCtrlEnd, "555-1234\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The NUL is added as a separate character because a literal converted to std::string would
    // end there. The editor sees "Oslo"; storing that text again would lose the bytes behind the
    // NUL.
    user().setCity(std::string("Oslo") + '\0' + "left over");
    user().setPhone("555-1234" + std::string(7, ' '));
    Run(Then(ToField(c.downs), Then({"\r"}, Then(c.edit, {kEsc, kWriteBack}))));
    EXPECT_TRUE(UserFileIs(user_file_before));
  }
}

// Right of the name stands the password, which Enter edits as "W" does: a
// plain one as text, an encrypted one replaced by the digest of a new one.
TEST_F(RecordEditorTest, ThePasswordEditsAsThePasswordCommandDoes) {
  const DateStamp now = builder::MakeStamp(2026, 12, 21, 10, 30, 0);  // the harness clock
  const std::string secret_digest =
      "\x5e\xbe\x22\x94\xec\xd0\xe0\xf0\x8e\xab\x76\x90\xd2\xa6\xee\x69";
  struct Case {
    std::string name;
    bool encrypted;
    Keys typed;  // after Enter opened the editor
    std::function<void(UserRecord&)> change;
  } cases[] = {
      {"plain",
       false,
       {kCtrlEnd, "Tiger7\r"},
       [&](UserRecord& r) {
         r.setPassword("Tiger7");
         r.setPasswordChangeStamp(now);
       }},
      {"encrypted",
       true,
       {"Secret\r"},
       [&](UserRecord& r) {
         r.setPassword(secret_digest);
         r.setPasswordChangeStamp(now);
       }},
      {"encrypted, Esc", true, {"Secret", kEsc}, [](UserRecord&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user().setPassword("falcon12");
    // Bit 0x40 marks the stored password as encrypted. In those cases the new password is typed
    // without Ctrl-End first, while the plain one has old text to clear.
    user().setFlags1(static_cast<std::uint8_t>(c.encrypted ? 0x40 : 0));
    Run(Then(ToField(0, 1), Then({"\r"}, Then(c.typed, {kEsc, kWriteBack}))));
    EXPECT_TRUE(UserFileIs(Expected(c.change)));
    // The mask is sixteen asterisks whatever the length of the password, so the six letters of
    // "Tiger7" do not show in it.
    EXPECT_EQ(h->Text(4, 49, 16), std::string(16, '*'));
  }
}

TEST_F(RecordEditorTest, ANameIsStoredNulPadded) {
  Run(Then(ToField(0), {"\r", kCtrlEnd, "Bob\r", kEsc, kWriteBack}));
  // Reads the 36 bytes of the name straight from the file, so the padding is checked without
  // relying on setUserName: 3 letters and 33 NULs, with nothing left of the longer old name.
  const std::string stored = FileBytes(user_file).substr(kRecord * kStride, 36);
  EXPECT_EQ(stored, std::string("Bob") + std::string(33, '\0'));
}

TEST_F(RecordEditorTest, HundredthsShowTwoDecimalsAndEditTheStoredNumber) {
  user().setMatrixCredit(12345);
  const Keys to_credit = ToField(8, 2);
  Run(to_credit);
  EXPECT_EQ(h->Text(13, 41, 6), "123.45");
  Run(Then(to_credit, {"\r"}));
  EXPECT_EQ(h->Text(13, 41, 6), "12345 ");
  // Column 46 is the last of the six cells of the field. The five digits of 12345 do not reach it,
  // so its colour shows that the input field spans the full width.
  EXPECT_EQ(h->Background(13, 46), h->tev.palette.BackInput);
  Run(Then(to_credit, {"\r", kCtrlEnd, "250\r"}));
  EXPECT_EQ(h->Text(13, 41, 6), "  2.50");
  // The number is typed in hundredths, without a point: 250 is stored as 250 and shown as 2.50.
  EXPECT_EQ(h->tev.rec.record.matrixCredit(), 250);
}

TEST_F(RecordEditorTest, EnterOnATimeWithoutADateChangesNothingButMarksTheRecord) {
  user().setFirstCallStamp({0, 0x4000});
  const Keys to_time = ToField(6, 1);
  // Leaves out the write-back key, so that the modified flag can still be seen after the run. The
  // second run adds it and checks the file.
  Run(Then(to_time, {"\r", "123456\r", kEsc}));
  EXPECT_TRUE(h->tev.rec.ModifiedFlag);
  EXPECT_EQ(h->tev.rec.record.firstCallStamp(), (DateStamp{0, 0x4000}));
  EXPECT_EQ(h->Text(10, 24, 8), "        ");
  Run(Then(to_time, {"\r", kEsc, kWriteBack}));
  EXPECT_TRUE(UserFileIs(user_file_before));
}

TEST_F(RecordEditorTest, EveryEnterMarksTheRecordEvenWithoutAChange) {
  // The cases are Enter on a text left as it was, Esc out of a number, and Esc after Enter on the
  // description label, which End reaches. None of them writes back, so the flag stays set for the
  // check.
  for (const Keys& keys : {Then(ToField(0), {"\r", "\r"}), Then(ToField(8), {"\r", kEsc}),
                           Then(ToField(0), {kEnd, "\r", kEsc})}) {
    Run(Then(keys, {kEsc}));
    EXPECT_TRUE(h->tev.rec.ModifiedFlag);
    const auto bytes = h->tev.rec.record.image();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              user_file_before.substr(kRecord * kStride, kDosLayout.recordSize));
  }
}

}  // namespace
}  // namespace tev::testing
