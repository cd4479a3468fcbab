// What a search finds, through the whole program: the fields it looks in,
// where it starts, and how it ends without a match or at a key.
#include "search/record_scan.h"

#include "search/search_fields.h"
#include "search_fixture.h"
#include "support/read_calls.h"
#include "toolkit/value_format.h"

namespace tev {
namespace {

using testing::SearchFor;

class RecordScanTest : public testing::ProgramTest {
 protected:
  // The record as it lies in the user file.
  UserRecord OnDisk(int physical) {
    const std::string bytes = testing::FileBytes(UserFile()).substr(physical * 460u, 460);
    UserRecord record;
    std::copy(bytes.begin(), bytes.end(), record.image().begin());
    return record;
  }

  void ExpectShowing(int physical, const std::string& what) {
    EXPECT_EQ(h->tev.rec.CurrentRecord, physical) << what;
    EXPECT_EQ(ShownRecord(), physical + 1) << what;
    EXPECT_EQ(h->tev.rec.record, OnDisk(physical)) << what;
    EXPECT_EQ(h->Text(4, 3, 36), FieldToText(OnDisk(physical).userName())) << what;
  }
};

TEST_F(RecordScanTest, FindsTheTextInTheChosenField) {
  tree.users[3].setUserName("Abc Miller");
  tree.users[4].setUserName("Wes XABCY");
  tree.users[5].setAlias("Abacus");
  tree.users[6].setCity("Reykjavik");
  tree.users[7].setDataPhone("+354-99-1234");
  tree.users[8].setPhone("+354-55-777");
  tree.users[9].setPassword("SecretWord");
  tree.descriptions[10] = "Runs a board about model railways.";
  // What follows a NUL is not part of the field.
  tree.users[2].setCity(std::string("Oslo\0Reykjavik", 14));

  struct Case {
    std::string name;
    char hot_letter;
    std::string text;
    int start;  // the /g switch: one-based record shown at start-up
    int found;  // physical record
  } cases[] = {
      {"lower case finds capitals", 'n', "abc", 1, 3},
      {"the text inside a word", 'n', "xabcy", 1, 4},
      {"the alias", 'n', "abacus", 1, 5},
      {"the city", 'c', "REYKJ", 1, 6},
      {"the data phone", 'p', "99-12", 1, 7},
      {"the phone", 'p', "55-777", 1, 8},
      {"the password", 'w', "cretw", 1, 9},
      {"a new search starts at the first record", 'n', "abc", 9, 3},
      {"the current record itself", 'n', "abc", 4, 3},
      {"the description", 'd', "MODEL RAIL", 1, 10},
  };
  for (const Case& c : cases) {
    Run([&](ScriptedKeyboard& k) { SearchFor(k, c.hot_letter, c.text); },
        "/g" + std::to_string(c.start));
    ExpectShowing(c.found, c.name);
  }
  EXPECT_EQ(h->Text(18, 3, 34), "Runs a board about model railways.");
}

// An encrypted password holds the digest of the lower-cased password: the
// search finds it by the digest of the text searched for, never by bytes of
// the digest that happen to read as the text.
TEST_F(RecordScanTest, AnEncryptedPasswordIsFoundByTheDigestOfTheText) {
  for (std::size_t n = 0; n < tree.users.size(); ++n) {
    UserRecord& user = tree.users[n];
    user.setFlags1(static_cast<std::uint8_t>(user.flags1() & ~0x40));
    user.setPassword("plain" + std::to_string(n));
  }
  // The digest of "purple1", as the BBS stored it for a user.
  tree.users[6].setPassword("\x38\xfd\x93\xfd\x1d\xbb\x6b\x68\x39\x1d\x94\xc7\x6e\x24\x47\xd5");
  tree.users[6].setFlags1(static_cast<std::uint8_t>(tree.users[6].flags1() | 0x40));
  tree.users[8].setPassword("Purple12");
  struct Case {
    std::string name, text;
    int found;  // physical record; 0 where nothing is found
  } cases[] = {
      {"the whole password", "purple1", 6},
      {"in any case", "PURPLE1", 6},
      {"a plain password holding the text", "purple12", 8},
      {"a part of the password", "urple1", 8},
      {"bytes of the digest", "kh9", 0},
  };
  for (const Case& c : cases) {
    Run([&](ScriptedKeyboard& k) { SearchFor(k, 'w', c.text); });
    ExpectShowing(c.found, c.name);
  }
}

TEST_F(RecordScanTest, NextContinuesAfterTheRecordFound) {
  tree.users[2].setUserName("Tabby Cat");
  tree.users[7].setAlias("Tabular");
  Run([](ScriptedKeyboard& k) {
    SearchFor(k, 'n', "tab");
    k.Type("sx");
  });
  ExpectShowing(7, "second match");
  EXPECT_EQ(h->tev.SearchField, search_field::kName);
  EXPECT_EQ(h->tev.SearchText, "tab");

  // Enter on NeXt chosen with the arrows acts as its hot letter.
  Run([](ScriptedKeyboard& k) {
    SearchFor(k, 'n', "tab");
    k.Type("s");
    k.Press(ExtendedKey(scan::kRight));
    k.Type("\r");
  });
  ExpectShowing(7, "NeXt by Enter");
}

TEST_F(RecordScanTest, NoMatchShowsTheMessageAndKeepsTheRecord) {
  tree.users[2].setUserName("Tabby Cat");
  Run([](ScriptedKeyboard& k) { SearchFor(k, 'n', "nobody has this"); }, "/g5");
  // The keys ran out during the three-second wait.
  EXPECT_EQ(h->Text(14, 31, 23), "   No Matches Found!   ");
  EXPECT_EQ(h->display.Bells(), 1);
  EXPECT_EQ(h->tev.SearchField, search_field::kNone);
  EXPECT_EQ(h->tev.rec.CurrentRecord, 4);
  EXPECT_EQ(h->tev.rec.record, OnDisk(4));

  // After the wait the menu closes over the same record, and NeXt is gone.
  const std::string start_screen = StartScreen("/g3");
  Run(
      [](ScriptedKeyboard& k) {
        SearchFor(k, 'n', "tab");
        SearchFor(k, 'n', "nobody has this");
        k.Pause(3100);
        k.Type("sx\x1B");
      },
      "/g5");
  ExpectShowing(2, "after no match");
  EXPECT_EQ(h->tev.SearchField, search_field::kNone);
  EXPECT_EQ(ScreenGrids(), start_screen);
}

TEST_F(RecordScanTest, AKeyStopsTheSearchOnTheCurrentRecord) {
  tree.users[9].setUserName("Tabby Cat");
  tree.descriptions[3] = "The record shown when the search began.";
  const std::string start_screen = StartScreen("/g4");
  Run(
      [](ScriptedKeyboard& k) {
        SearchFor(k, 'n', "tab");
        k.Interrupt("q");
      },
      "/g4");
  ExpectShowing(3, "interrupted");
  EXPECT_EQ(h->tev.rec.DescriptionLines[0].substr(0, 39),
            "The record shown when the search began.");
  EXPECT_EQ(ScreenGrids(), start_screen);
  // The search can go on from here.
  EXPECT_EQ(h->tev.SearchField, search_field::kName);
}

TEST_F(RecordScanTest, CountsTheRecordsAtRow14) {
  tree.users[7].setUserName("Tabby Cat");
  Tev& tev = StartUpOnly();
  tev.SearchText = "tab";
  tev.SearchField = search_field::kName;
  const Palette& p = tev.palette;

  ScanResult result = ScanRecords(tev, 5);
  EXPECT_EQ(result.outcome, ScanOutcome::kFound);
  EXPECT_EQ(result.position, 7);
  EXPECT_EQ(h->Text(14, 45, 6), "     8");  // the number of the record found
  EXPECT_EQ(h->Foreground(14, 45), p[15]);
  EXPECT_EQ(h->Background(14, 45), p.BackInput);

  result = ScanRecords(tev, 8);
  EXPECT_EQ(result.outcome, ScanOutcome::kNoMatch);
  EXPECT_EQ(h->Text(14, 45, 6), "    13");
  // The record buffer is the caller's business.
  EXPECT_EQ(tev.rec.CurrentRecord, 0);
  EXPECT_EQ(tev.rec.record, OnDisk(0));
}

TEST_F(RecordScanTest, ShowsProgressOnlyAFewDozenTimesASecond) {
  tree.users.clear();
  for (int n = 0; n < 2000; ++n) tree.users.push_back(builder::SampleUser(n));
  Tev& tev = StartUpOnly();
  tev.SearchText = "nobody has this";
  tev.SearchField = search_field::kName;
  const int shows_before = h->display.Shows();
  const DateTime start = h->clock.Now();

  EXPECT_EQ(ScanRecords(tev, 0).outcome, ScanOutcome::kNoMatch);
  const double seconds = SecondsSinceMidnight(h->clock.Now()) - SecondsSinceMidnight(start);
  const int shows = h->display.Shows() - shows_before;
  EXPECT_GT(shows, 0);
  EXPECT_LE(shows, seconds * 1000 / Console::kProgressIntervalMs + 1);
}

TEST_F(RecordScanTest, ADescSearchReadsTheDescriptionFileOnce) {
  tree.users.clear();
  for (int n = 0; n < 2000; ++n) {
    tree.users.push_back(builder::SampleUser(n));
    tree.descriptions[n] = "Caller " + std::to_string(n) + " keeps the model railway area.";
  }
  tree.descriptions[1500] = "Runs the needle and thread area.";
  Tev& tev = StartUpOnly();
  tev.SearchField = search_field::kDesc;
  const struct {
    std::string text;
    ScanOutcome outcome;
    std::int32_t position;
  } cases[] = {
      {"NEEDLE", ScanOutcome::kFound, 1500},
      {"nobody has this", ScanOutcome::kNoMatch, 2000},
  };
  for (const auto& c : cases) {
    tev.SearchText = c.text;
    const std::optional<std::uint64_t> before = testing::ReadCalls();
    if (!before) GTEST_SKIP() << "no read count from the kernel";
    const ScanResult result = ScanRecords(tev, 0);
    const std::uint64_t reads = *testing::ReadCalls() - *before;
    EXPECT_EQ(result.outcome, c.outcome) << c.text;
    EXPECT_EQ(result.position, c.position) << c.text;
    // 0.9 MB of users and 0.1 MB of descriptions: a few dozen reads of
    // large blocks, not one or two per user.
    EXPECT_LT(reads, 100u) << c.text;
  }
}

}  // namespace
}  // namespace tev
