/*
 * Checks the filter language in two halves: what ParseFilter accepts or rejects, and which users
 * an accepted filter passes. An expression and a FieldContext go in, and either a UserFilter or a
 * FilterError with a message and a column comes out. The evaluation half runs the filters over
 * three fixed users, once for each record layout, and compares the letters of those who pass.
 * Parsing and matching share the fixture's context, so a test can change it between the two steps
 * or count the description reads it causes.
 */
#include "userfile/user_filter.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/text.h"
#include "userfile/filter_tokens.h"

namespace tev {

// Lets a failed comparison of FilterError values print readable text. GoogleTest finds the
// function by argument-dependent lookup in the namespace of FilterError, so it has to stay outside
// the unnamed namespace below.
void PrintTo(const FilterError& error, std::ostream* out) {
  *out << "'" << error.message << "' at column " << error.column;
}

namespace {

// The order matters: the name generator of the evaluation suite calls index 0 "Dos" and any other
// index "Linux".
const RecordLayout* const kLayouts[] = {&kDosLayout, &kLinuxLayout};

// In UTF-8, as typed on a command line.
constexpr std::string_view kSmallOUmlaut = "\xC3\xB6", kCapitalOUmlaut = "\xC3\x96",
                           kEuro = "\xE2\x82\xAC";

// Gives the level field names to resolve. The first number of a class is the level its name stands
// for in an expression, so "level >= Normal" compares with 20 and "level = sysop" with 100.
ValueNames Names() {
  ValueNames names;
  names.classes = {{"Twit", 0, 0}, {"Normal", 20, 2}, {"Sysop", 100, 10}};
  return names;
}

// Packs a date the DOS way: years since 1980 from bit 9 up, the month in bits 5 to 8, the day in
// bits 0 to 4; the time half stays 0. 2026-01-02 becomes 46 << 9 | 1 << 5 | 2 = 0x5C22. Nothing is
// range checked, so a month above 15 or a day above 31 would spill into its neighbour.
DateStamp Stamp(int year, int month, int day) {
  return {static_cast<std::uint16_t>((year - 1980) << 9 | month << 5 | day), 0};
}

class FilterTest : public testing::Test {
 protected:
  // Wires the context to members of the fixture: it keeps a pointer to names, and the callback
  // captures this. Both stay valid because GoogleTest builds a fresh fixture for each test and
  // doesn't copy it.
  FilterTest() {
    context.names = &names;
    // A fixed day instead of the clock, so that relative values such as -365d give the same result
    // whenever the tests run.
    context.today = DayNumber(2027, 1, 2);
    // Stands in for the description file, and counts its calls so that a test can prove a read was
    // skipped. The lookup goes by user name, cut at the first NUL. A name that isn't in the map
    // gets an empty entry from operator[], which is why users without a description match
    // description_1 = ''.
    context.description = [this](RecordView user) {
      ++descriptions_read;
      return descriptions[std::string(UpToNul(user.Text(UserField::userName)))];
    };
  }

  // Parses with the context as it is at the moment of the call, so a test that wants another today
  // has to set it first.
  std::variant<UserFilter, FilterError> Parse(std::string_view expression) {
    return ParseFilter(expression, context);
  }

  // Has to live as long as context, which points at it.
  ValueNames names = Names();
  FieldContext context;
  std::map<std::string, std::string> descriptions;
  // Runs on through a whole test without a reset, so expected counts are cumulative.
  int descriptions_read = 0;
};

// --- Parsing ---

struct ParseCase {
  // One expression and the outcome it must have.
  std::string expression;
  std::string message;  // empty: the expression is a filter
  // Counted from 1 and in characters, not bytes. It isn't compared when the expression is a
  // filter, so those cases leave it at 0.
  std::size_t column = 0;
};

// The ending of the message for a missing operator. The message for an unknown operator words its
// list differently, so those cases spell it out in full.
const std::string kOperators = "(= != < <= > >= ~ !~ has)";

// Pins the exact wording and column of each error, so rewording a message in the parser means
// changing the table too.
TEST_F(FilterTest, ParsesOrPointsAtTheFirstError) {
  // A column marks where the offending token begins, or one past the last character when the
  // expression ends too early: "level" has 5 characters, so its missing operator is at 6. In the
  // umlaut case levle starts at column 17, though it is the 18th byte. The nesting limit is tested
  // on both sides: 100 parentheses parse, and the 101st is reported at its own column. The literal
  // with \x01 is split in two because the e that follows would otherwise be read as another hex
  // digit of the escape.
  const ParseCase cases[] = {
      // Filters.
      {"level < 20 and days_since_call > 365", ""},
      {"level<20 and(days_since_call>365)or(name~x)", ""},
      {"LEVEL >= normal AND Name ~ ann OR NOT city != ''", ""},
      {"flags has HotKy and keys has AB and last_call < -365d", ""},
      {"not not level = 1", ""},
      {"name = \"O'Brien\" or alias = 'say \\\"hi\\\"' or city = 'back\\\\slash'", ""},
      {"last_call = '' or last_call = today or dob = 1975-06-30", ""},
      {"level = 10\tand\nname = x\r\n", ""},
      {std::string(100, '(') + "level = 1" + std::string(100, ')'), ""},
      // Nothing to parse.
      {"", "empty expression", 1},
      {"   ", "empty expression", 1},
      // Fields.
      {"levle > 3", "unknown field 'levle'", 1},
      {"level < 20 and levle > 3", "unknown field 'levle'", 16},
      {"has = 1", "unknown field 'has'", 1},
      {"= 3", "unexpected '=': a field name expected", 1},
      {"'name' = 3", "unexpected quoted string 'name': a field name expected", 1},
      {"()", "unexpected ')': a field name expected", 2},
      {"level = 1 and", "unexpected end of the expression: a field name expected", 14},
      {"level = 1 and or x = 1", "unexpected 'or': a field name expected", 15},
      {"not", "unexpected end of the expression: a field name expected", 4},
      // Operators.
      {"level 20", "unexpected '20': an operator expected after level " + kOperators, 7},
      {"level", "unexpected end of the expression: an operator expected after level " + kOperators,
       6},
      {"Level not = 1", "unexpected 'not': an operator expected after level " + kOperators, 7},
      {"level == 3", "unknown operator '==' (the operators are = != < <= > >= ~ !~ has)", 7},
      {"level =< 3", "unknown operator '=<' (the operators are = != < <= > >= ~ !~ has)", 7},
      {"name ! x", "unknown operator '!' (the operators are = != < <= > >= ~ !~ has)", 6},
      {"level ~ 3", "'~' takes a text field; level is a number", 7},
      {"last_call !~ 3", "'!~' takes a text field; last_call is a date", 11},
      {"flags ~ HotKy", "'~' takes a text field; flags is a set of flags", 7},
      {"level has 3", "'has' takes a field of flags or keys; level is a number", 7},
      {"name HAS A", "'has' takes a field of flags or keys; name is a text", 6},
      {"encrypted has yes", "'has' takes a field of flags or keys; encrypted is yes or no", 11},
      // Values.
      {"level =", "unexpected end of the expression: a value expected after '='", 8},
      {"level = )", "unexpected ')': a value expected after '='", 9},
      {"level >= (1)", "unexpected '(': a value expected after '>='", 10},
      {"level = abc", "bad value for level: 'abc'", 9},
      {"level = and", "bad value for level: 'and'", 9},  // a value is never a keyword
      {"level = \"a b\"", "bad value for level: 'a b'", 9},
      {"level = 1.5", "bad value for level: '1.5'", 9},
      {"last_call < -365x", "bad value for last_call: '-365x'", 13},
      {"last_call > 2026-02-29", "bad value for last_call: '2026-02-29'", 13},
      {"state = gone", "bad value for state: 'gone'", 9},
      {"flags has Hotkeys", "bad value for flags: 'Hotkeys'", 11},
      {"keys has +A", "bad value for keys: '+A'", 10},
      {"name = " + std::string(kEuro) + "uro",
       "bad value for name: '" + std::string(kEuro) + "', which code page 437 does not have", 8},
      {"name = 'a\tb'", "bad value for name: a control character", 8},
      {"name = '\xFF'", "bad value for name: text that is not UTF-8", 8},
      // What a message quotes of the expression never holds a control
      // character or a byte that is not UTF-8.
      {"name 'a\nb'",
       "unexpected quoted string 'a\\nb': an operator expected after name " + kOperators, 6},
      {"lev\x01"
       "el = 1",
       "unknown field 'lev\\x01el'", 1},
      {"\xFFx\xC3 = 1", "unknown field '\\xffx\\xc3'", 1},
      {"'\xC3\xB6' \xE2\x82 = 1", "unexpected quoted string '\xC3\xB6': a field name expected", 1},
      // Columns count characters: the o umlaut is two bytes, one column.
      {"city = 'K" + std::string(kSmallOUmlaut) + "' and levle = 1", "unknown field 'levle'", 17},
      // Quotes.
      {"name = \"Ann", "unterminated quoted string", 8},
      {"name = 'Ann\\'", "unterminated quoted string", 8},
      {"name = 'Ann\\n'", "unknown escape '\\n': a quoted string takes \\\" \\' and \\\\", 12},
      {"levle = 'Ann", "unknown field 'levle'", 1},  // the first error from the left
      // Parentheses and what follows a comparison.
      {"(level = 1", "unexpected end of the expression: ')' expected to close the '(' at column 1",
       11},
      {"((level = 1)",
       "unexpected end of the expression: ')' expected to close the '(' at column 1", 13},
      {"level = 1)", "unexpected ')': no '(' to close", 10},
      {"(level = 1))", "unexpected ')': no '(' to close", 12},
      {"level = 1 x", "unexpected 'x'", 11},
      {"name = Ann Smith", "unexpected 'Smith'", 12},
      {"(level = 1 x)", "unexpected 'x'", 12},
      {"level = 1 'x'", "unexpected quoted string 'x'", 11},
      {"level = 1 (", "unexpected '('", 11},
      {std::string(101, '(') + "level = 1" + std::string(101, ')'),
       "nested too deeply: more than 100 parentheses and nots inside one another", 101},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.expression);
    const auto parsed = Parse(c.expression);
    if (c.message.empty()) {
      const FilterError* error = std::get_if<FilterError>(&parsed);
      // The streamed text is evaluated only when the check fails, and then error isn't null.
      EXPECT_EQ(error, nullptr) << error->message << " at column " << error->column;
    } else {
      // An ASSERT, since std::get on the wrong alternative would throw. It leaves the test, so the
      // cases after a failing one don't run.
      ASSERT_TRUE(std::holds_alternative<FilterError>(parsed));
      EXPECT_EQ(std::get<FilterError>(parsed), (FilterError{c.message, c.column}));
    }
  }
}

// Column 16 puts 15 blanks before the caret, which lands it under the first letter of levle.
TEST_F(FilterTest, TheErrorTextShowsACaretUnderTheColumn) {
  const std::string expression = "level < 20 and levle > 3";
  const auto parsed = Parse(expression);
  ASSERT_TRUE(std::holds_alternative<FilterError>(parsed));
  EXPECT_EQ(FilterErrorText(expression, std::get<FilterError>(parsed)),
            "syntax error at column 16: unknown field 'levle'\n"
            "level < 20 and levle > 3\n"
            "               ^\n");
}

// The caret line is made of blanks, so the echoed expression must take one column for each
// character counted. That is why a tab is shown as a single blank: one expanded to a tab stop
// would push the text away from the caret.
TEST_F(FilterTest, TheCaretStaysUnderItsCharacterPastTabsAndWideBytes) {
  const std::string expression = "city\t= 'K" + std::string(kSmallOUmlaut) + "' and x = 1";
  const auto parsed = Parse(expression);
  ASSERT_TRUE(std::holds_alternative<FilterError>(parsed));
  // The tab has become a blank and the umlaut stays as it is. The x is the 17th character, hence
  // the 16 blanks before the caret below.
  const std::string shown = "city = 'K" + std::string(kSmallOUmlaut) + "' and x = 1";
  EXPECT_EQ(FilterErrorText(expression, std::get<FilterError>(parsed)),
            "syntax error at column 17: unknown field 'x'\n" + shown + "\n" + std::string(16, ' ') +
                "^\n");
  // A byte that is not UTF-8 is one column, shown as '?'; the bytes of a
  // character cut short are one column each.
  EXPECT_EQ(FilterErrorText("\xFF\xE2\x82 \x01= 1", FilterError{"unexpected '='", 6}),
            "syntax error at column 6: unexpected '='\n"
            "???  = 1\n"
            "     ^\n");
  // Takes a byte offset counted from 0 and gives a column counted from 1. None of the five bytes
  // before the '=' joins with another into a character, so offset 5 is column 6.
  EXPECT_EQ(FilterColumn("\xFF\xE2\x82 \x01= 1", 5), 6u);
  // The end of the expression: one past its last character.
  EXPECT_EQ(FilterErrorText("level", FilterError{"unexpected end of the expression", 6}),
            "syntax error at column 6: unexpected end of the expression\n"
            "level\n"
            "     ^\n");
}

// The answer comes from the parsed expression alone, with no user at hand. It must hold for any
// description line, in either case of letters, and for a field buried under or, not and
// parentheses.
TEST_F(FilterTest, SaysWhetherItReadsTheDescriptions) {
  struct Case {
    std::string_view expression;
    bool needs;
  };
  const Case cases[] = {
      {"level < 20 and name ~ x", false},
      {"description_2 ~ ansi", true},
      {"level = 1 or not (DESCRIPTION_3 = '')", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    const auto parsed = Parse(c.expression);
    ASSERT_TRUE(std::holds_alternative<UserFilter>(parsed));
    EXPECT_EQ(std::get<UserFilter>(parsed).NeedsDescription(), c.needs);
  }
}

// --- Evaluation ---

// Three users in the layout of the test's parameter:
//   A  Ann Smith of Köln, level 10, last call a year ago, HotKy, keys A and B
//   B  Bob O'Brien of Berlin, level 20 (Normal), last call a week ago,
//      HotKy and More, key A, deleted
//   C  Cid "Kid" Jones, level 100 (Sysop), never called, described
class FilterEvaluationTest : public FilterTest,
                             public testing::WithParamInterface<const RecordLayout*> {
 protected:
  // Builds the users in the layout under test. Fields left unset are part of the test: Bob and Cid
  // have no alias, and Cid has no last call and no flags set here. Ann sits exactly on the 365-day
  // limit, which tells < from <= and > from >=.
  FilterEvaluationTest() {
    UserRecord ann(*GetParam());
    ann.setUserName("Ann Smith");
    ann.setAlias("Annie");
    // 0x94 is the small o umlaut in code page 437, the encoding inside a record. Expressions give
    // it in UTF-8, so a match shows that the value was converted.
    ann.setCity("K\x94ln");
    ann.setAccessLevel(10);
    ann.setLastCallStamp(Stamp(2026, 1, 2));  // 365 days before today
    ann.setFlags1(0x01);                      // HotKy
    ann.setKeys(0x300);                       // A B
    UserRecord bob(*GetParam());
    bob.setUserName("Bob O'Brien");
    bob.setCity("Berlin");
    bob.setAccessLevel(20);
    bob.setLastCallStamp(Stamp(2026, 12, 26));
    bob.setFlags1(0x01);
    bob.setFlags2(0x10);  // More
    bob.setKeys(0x100);   // A
    bob.setRecordState(kStateDeleted);
    UserRecord cid(*GetParam());
    cid.setUserName("Cid \"Kid\" Jones");
    cid.setAccessLevel(100);
    cid.setCallCount(3);
    // The key must equal the name set above, because the context's callback looks the text up by
    // user name.
    descriptions["Cid \"Kid\" Jones"] = "Likes ANSI art";
    // The order fixes the letters in the expected strings: index 0 is A, 1 is B, 2 is C. Append
    // new users at the end, and go through the expected strings, as a new user may pass many of
    // the filters.
    users = {ann, bob, cid};
  }

  // The letters of the users who pass, in order.
  std::string Passing(std::string_view expression) {
    // Parsed once and then matched against each user, as one filter serves a whole walk.
    const auto parsed = Parse(expression);
    if (const FilterError* error = std::get_if<FilterError>(&parsed)) {
      ADD_FAILURE() << error->message << " at column " << error->column;
      // No expected string contains a question mark, so the caller's comparison fails as well and
      // the loop over its cases can go on.
      return "?";
    }
    std::string passing;
    for (std::size_t i = 0; i < users.size(); ++i) {
      if (std::get<UserFilter>(parsed).Matches(users[i].view(), context)) {
        passing += static_cast<char>('A' + i);
      }
    }
    return passing;
  }

  std::vector<UserRecord> users;
};

// Each test then runs twice, with Dos or Linux as the end of its name; both layouts must give the
// same letters.
INSTANTIATE_TEST_SUITE_P(BothLayouts, FilterEvaluationTest, testing::ValuesIn(kLayouts),
                         [](const auto& param) { return param.index == 0 ? "Dos" : "Linux"; });

TEST_P(FilterEvaluationTest, PassesTheUsersTheExpressionDescribes) {
  struct Case {
    std::string expression, passing;
  };
  const std::string o = std::string(kSmallOUmlaut), big_o = std::string(kCapitalOUmlaut);
  // Some results are easy to misread. Case is ignored for ASCII letters only, so the capital
  // umlaut finds nobody. A user who never called sorts before every date tested and counts as more
  // than 365 days away, so Cid passes both last_call < -365d and days_since_call > 365. Cid also
  // matches three flag names though no flag was set for him. For precedence, "level = 20 and name
  // ~ o or level = 100" passes Cid through its right side, while parentheses around the or leave
  // only Bob.
  const Case cases[] = {
      // Numbers, and a level by its class's name.
      {"level < 20", "A"},
      {"level <= 20", "AB"},
      {"level=10", "A"},
      {"level != 10", "BC"},
      {"level > 10", "BC"},
      {"level >= Normal", "BC"},
      {"level = sysop", "C"},
      {"calls = 3", "C"},
      // Texts: case ignored, contains, order.
      {"name = 'ann smith'", "A"},
      {"NAME = \"ANN SMITH\"", "A"},
      {"name = ann", ""},
      {"name != 'Ann Smith'", "BC"},
      {"name ~ SMI", "A"},
      {"name ~ ''", "ABC"},
      {"name !~ smi", "BC"},
      {"alias ~ nni", "A"},
      {"alias = ''", "BC"},
      {"name < c", "AB"},
      {"name >= BOB", "BC"},
      {"name > 'bob o'", "BC"},
      {"name <= 'bob o\\'brien'", "AB"},
      // Quoted strings with blanks and escapes.
      {"name ~ 'b o'", "B"},
      {"name ~ '\" j'", "C"},
      {"name = \"Bob O'Brien\"", "B"},
      {"name = 'Bob O\\'Brien'", "B"},
      {"name = \"Cid \\\"Kid\\\" Jones\"", "C"},
      {"name ~ '\"kid\"'", "C"},
      // UTF-8 values, CP437 inside; the letters above ASCII as themselves.
      {"city = k" + o + "ln", "A"},
      {"city ~ " + o, "A"},
      {"city = K" + big_o + "LN", ""},
      {"city !~ " + o, "BC"},
      // Flags and keys: has, and = on the whole set.
      {"flags has HotKy", "AB"},
      {"flags has hotky", "AB"},
      {"flags has 'HotKy More'", "B"},
      {"not flags has More", "AC"},
      {"flags = 'ChatA HotKy Listd MaxEd'", "A"},
      {"flags = 'ChatA Listd MaxEd'", "C"},
      {"keys has A", "AB"},
      {"keys has AB", "A"},
      {"keys has ba", "A"},
      {"keys = A", "B"},
      {"keys = ''", "C"},
      {"keys has ''", "ABC"},
      // Dates, relative to today (2027-01-02), and the days since the last call.
      {"last_call < -365d", "C"},
      {"last_call <= -365d", "AC"},
      {"last_call > -30d", "B"},
      {"last_call = 2026-12-26", "B"},
      {"last_call = -7d", "B"},
      {"last_call = ''", "C"},
      {"last_call >= 2026-01-01 and last_call < today", "AB"},
      {"days_since_call = 365", "A"},
      {"days_since_call > 365", "C"},
      {"days_since_call < 30", "B"},
      {"level < 20 and days_since_call > 300", "A"},
      // Choices.
      {"state = deleted", "B"},
      {"state != deleted", "AC"},
      {"state = normal", "AC"},
      // Precedence: not, then and, then or; parentheses.
      {"level = 10 or level = 20 and name ~ smith", "A"},
      {"(level = 10 or level = 20) and name ~ o", "B"},
      {"level = 20 and name ~ o or level = 100", "BC"},
      {"level = 20 and (name ~ o or level = 100)", "B"},
      {"not level = 10 and not level = 20", "C"},
      {"not (level = 10 or level = 20)", "C"},
      {"not not level = 10", "A"},
      {"level = 10 or level = 20 or level = 100", "ABC"},
      {"level = 10 and level = 20 or level = 100", "C"},
      {"LEVEL = 10 OR Level = 100", "AC"},
      // The description.
      {"description_1 ~ ansi", "C"},
      {"description_1 = ''", "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(Passing(c.expression), c.passing);
  }
}

// and and or stop once the result is known: the description is read only
// for the users the left side leaves undecided.
TEST_P(FilterEvaluationTest, AndAndOrStopOnceTheResultIsKnown) {
  // Ann and Bob fail on the level, so only Cid's description is read.
  EXPECT_EQ(Passing("level = 100 and description_1 ~ art"), "C");
  EXPECT_EQ(descriptions_read, 1);
  // Now Ann and Bob pass on the level and Cid is left undecided: one more read, 2 in total.
  EXPECT_EQ(Passing("level < 100 or description_1 ~ art"), "ABC");
  EXPECT_EQ(descriptions_read, 2);
  // With the description on the left it is needed for all three users, which takes the total from
  // 2 to 5. The operands are evaluated in the order written, not rearranged by cost.
  EXPECT_EQ(Passing("description_1 ~ art or level < 100"), "ABC");
  EXPECT_EQ(descriptions_read, 5);
}

// A filter is read once: its values do not follow a later change of the
// context's today, and the context at evaluation gives days_since_call.
TEST_P(FilterEvaluationTest, ValuesAreReadAtParseTime) {
  // The limit is fixed here as 2026-01-02, the day of Ann's last call, so a strict < doesn't pass
  // her.
  const auto parsed = Parse("last_call < -365d");
  ASSERT_TRUE(std::holds_alternative<UserFilter>(parsed));
  const UserFilter& filter = std::get<UserFilter>(parsed);
  // Were the limit worked out again while matching, it would move to 2026-01-12 and Ann would
  // pass.
  context.today += 10;
  EXPECT_FALSE(filter.Matches(users[0].view(), context));
  const auto days = Parse("days_since_call > 365");
  ASSERT_TRUE(std::holds_alternative<UserFilter>(days));
  // The 365 is a plain number, but the field is computed from the context given to Matches: Ann's
  // last call is now 375 days back. Before the change it was 365, and she would have failed.
  EXPECT_TRUE(std::get<UserFilter>(days).Matches(users[0].view(), context));
}

}  // namespace
}  // namespace tev
