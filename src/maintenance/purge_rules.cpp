/*
 * Decides whether a record leaves the user file and words the reason. The constructor fixes
 * today's day number and a table of rules by level; UserToPurge then asks ReasonToPurge, which
 * settles what it can by record state before Condemned weighs calls and days.
 */
#include "maintenance/purge_rules.h"

#include <limits>

#include "platform/text.h"
#include "userfile/user_record.h"

namespace tev {

namespace {

// Numbers in reasons and reports follow a blank.
std::string Number(std::int32_t value) {
  return " " + std::to_string(value);
}

DateStamp StampOf(const RecordView& record, UserField field) {
  // The low word comes first: 0x00020001 becomes the stamp {1, 2}.
  const std::uint32_t words = record.Long(field);
  return {static_cast<std::uint16_t>(words & 0xFFFF), static_cast<std::uint16_t>(words >> 16)};
}

}  // namespace

PurgeRules::PurgeRules(const BbsTables& tables, const Config& config, const DateTime& today)
    : today_(DayNumber(today.year, today.month, today.day)) {
  for (std::size_t i = 0; i < tables.AccessClasses.size(); ++i) {
    // try_emplace leaves an existing entry alone: with levels 10, 20, 10 the rule of class 0 stays
    // for level 10 and class 2 is passed over.
    by_level_.try_emplace(tables.AccessClasses[i].level, PurgeRuleOf(config, static_cast<int>(i)));
  }
}

PurgeRules::PurgeRules(const Tev& tev)
    : PurgeRules(tev.bbs, tev.config, tev.console.clock().Now()) {}

std::optional<PurgedUser> PurgeRules::UserToPurge(const RecordView& record) const {
  std::optional<std::string> reason = ReasonToPurge(record);
  if (!reason) return std::nullopt;
  return PurgedUser{std::string(UpToNul(record.Text(UserField::userName))), std::move(*reason)};
}

std::optional<std::string> PurgeRules::ReasonToPurge(const RecordView& record) const {
  const std::uint16_t state = record.Word(UserField::recordState);
  if (state == kStateDeleted) return kDeletedReason;
  if (state > kStateDeleted) return std::nullopt;
  const auto rule = by_level_.find(record.Word(UserField::accessLevel));
  // A level that no access class carries has no rule, so its users stay.
  if (rule == by_level_.end() || !rule->second.purge) return std::nullopt;
  return Condemned(rule->second, record);
}

std::optional<std::string> PurgeRules::Condemned(const PurgeRule& rule,
                                                 const RecordView& record) const {
  // The stored word is read as signed: 0xFFFF counts as -1 and so falls under any call limit above
  // 0.
  const auto calls = static_cast<std::int16_t>(record.Word(UserField::callCount));
  // A limit of 0 switches its test off, here and for the days; either test alone is enough to
  // condemn.
  const bool few_calls = rule.calls > 0 && calls <= rule.calls;
  const bool long_away = rule.days > 0 && DaysSinceLastCall(record) >= rule.days;
  if (few_calls && long_away) {
    return " Calls less than" + Number(rule.calls) + " and days less than" + Number(rule.days) +
           ".";
  }
  if (few_calls) return " Calls less than" + Number(rule.calls) + ".";
  if (long_away) return " Days less than" + Number(rule.days) + ".";
  return std::nullopt;
}

// A record without a last call is older than any limit.
std::int64_t PurgeRules::DaysSinceLastCall(const RecordView& record) const {
  const DateStamp last = StampOf(record, UserField::lastCallStamp);
  if (last.Day() == 0) return std::numeric_limits<std::int64_t>::max();
  // A last call dated after today gives a negative count, which reaches no day limit above 0.
  return today_ - DayNumber(last.Year(), last.Month(), last.Day());
}

}  // namespace tev
