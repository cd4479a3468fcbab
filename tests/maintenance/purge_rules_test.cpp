/*
 * Checks which users the purge rules condemn and the exact reason text they give. Each case pairs
 * one rule with one user; the helpers turn these into a user record, a class table and a
 * configuration, ask for the reason against a fixed date and compare it with the expected one.
 * Everything is built anew for each case, so the cases share no state and their order does not
 * matter.
 */
#include "maintenance/purge_rules.h"

#include <gtest/gtest.h>

#include "bbs_builder/bbs_tree.h"
#include "userfile/user_record.h"

namespace tev {
namespace {

using builder::MakeStamp;

// Fixed so that the day counts are exact: 21 November is 30 days back and meets a limit of 30, 22
// November is 29 and does not. 31/02 read as 3 March is 293 days back.
constexpr DateTime kToday{2026, 12, 21, 10, 30, 0, 0};

// The defaults describe a user whom limits of 5 calls and 30 days leave alone, so a case names
// just the fields that matter to it. Designated initializers must keep the order of these fields.
struct User {
  std::uint16_t level = 20;
  std::uint16_t state = kStateNormal;
  std::uint16_t calls = 10;
  DateStamp last_call = MakeStamp(2026, 12, 20);
};

UserRecord RecordOf(const User& user) {
  UserRecord record;
  record.setAccessLevel(user.level);
  record.setRecordState(user.state);
  record.setCallCount(user.calls);
  record.setLastCallStamp(user.last_call);
  return record;
}

// Classes: level 20 (the rule given), 30 (its switch off, limits that
// condemn everyone), and a second class of level 20 that would condemn
// everyone; the first class of a level wins.
std::optional<std::string> ReasonFor(const PurgeRule& rule, const User& user) {
  BbsTables tables;
  // A class's position here is the index its rule is set under below, so the two orders must
  // agree.
  tables.AccessClasses = {{20, "Limited", 0, 0}, {30, "Normal", 0, 0}, {20, "Twin", 0, 0}};
  Config config;
  SetPurgeRule(config, 0, rule);
  SetPurgeRule(config, 1, {false, 1, 30000});
  SetPurgeRule(config, 2, {true, 1, 30000});
  // The record and the rules are temporaries that end with this statement; the returned string
  // owns its text and outlives them.
  return PurgeRules(tables, config, kToday).ReasonToPurge(RecordOf(user).view());
}

// A limit includes its own value: 5 calls meet a limit of 5, though the text says "less than".
// Calls compare as signed words, so 0xFFFF counts as -1 and is condemned.
TEST(PurgeRules, TheLimitsActEachOnItsOwnAndTheReasonNamesThoseThatHold) {
  // An empty optional, which differs from an empty reason text: it matches only when no reason at
  // all is given.
  const std::optional<std::string> stays;
  struct Case {
    const char* name;
    PurgeRule rule;
    User user;
    std::optional<std::string> reason;
  } cases[] = {
      {"calls only: at the limit", {true, 0, 5}, {.calls = 5}, " Calls less than 5."},
      {"calls only: one above", {true, 0, 5}, {.calls = 6, .last_call = {}}, stays},
      {"calls compared signed", {true, 0, 5}, {.calls = 0xFFFF}, " Calls less than 5."},
      {"days only: exactly the limit",
       {true, 30, 0},
       {.last_call = MakeStamp(2026, 11, 21)},
       " Days less than 30."},
      {"days only: a day short", {true, 30, 0}, {.last_call = MakeStamp(2026, 11, 22)}, stays},
      {"days only: never called", {true, 30, 0}, {.last_call = {}}, " Days less than 30."},
      {"days only: 31/02 counts as 3 March",
       {true, 293, 0},
       {.last_call = MakeStamp(2026, 2, 31)},
       " Days less than 293."},
      {"days only: 31/02 a day short",
       {true, 294, 0},
       {.last_call = MakeStamp(2026, 2, 31)},
       stays},
      {"days only: month 0 is the December before",
       {true, 365, 0},
       {.last_call = MakeStamp(2026, 0, 21)},
       " Days less than 365."},
      {"both hold",
       {true, 180, 5},
       {.calls = 3, .last_call = MakeStamp(2025, 1, 1)},
       " Calls less than 5 and days less than 180."},
      {"both set, calls alone hold", {true, 180, 5}, {.calls = 3}, " Calls less than 5."},
      {"both set, days alone hold",
       {true, 180, 5},
       {.calls = 9, .last_call = MakeStamp(2025, 1, 1)},
       " Days less than 180."},
      {"limits of 0 or less test nothing", {true, -1, 0}, {.calls = 0, .last_call = {}}, stays},
      {"switch off", {false, 30, 5}, {.calls = 0, .last_call = {}}, stays},
      {"switch off, deleted", {false, 0, 0}, {.state = kStateDeleted}, kDeletedReason},
      {"permanent never", {true, 30, 5}, {.state = kStatePermanent, .calls = 0}, stays},
      {"tagged never", {true, 30, 5}, {.state = kStateTagged, .calls = 0}, stays},
      {"other states never", {true, 30, 5}, {.state = 3, .calls = 0}, stays},
      {"a level's first class wins", {true, 0, 0}, {.calls = 0, .last_call = {}}, stays},
      {"the first class's switch off wins", {false, 0, 0}, {.calls = 0}, stays},
      {"a level without class", {true, 30, 5}, {.level = 99, .calls = 0}, stays},
      {"the switch of another class", {true, 0, 0}, {.level = 30, .calls = 0}, stays},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReasonFor(c.rule, c.user), c.reason) << c.name;
  }
}

}  // namespace
}  // namespace tev
