#pragma once
// Which records the purge takes out of the user file, and why: the deleted
// ones, and those that the purge settings of their level condemn by their
// calls or by the days since their last call.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/clock.h"
#include "state/bbs_tables.h"
#include "state/config.h"
#include "state/purge_rule.h"
#include "state/tev.h"
#include "userfile/record_view.h"

namespace tev {

inline constexpr char kDeletedReason[] = " Deleted flag set.";

// A user the purge takes: the name cut at its NUL, and the reason as the
// log and the report carry it (after a blank).
struct PurgedUser {
  std::string name;
  std::string reason;
};

class PurgeRules {
 public:
  // The rule of each level is that of its first access class.
  PurgeRules(const BbsTables& tables, const Config& config, const DateTime& today);
  // The run's tables and settings, today by its clock.
  explicit PurgeRules(const Tev& tev);

  // The reason text, or nothing for a record that stays. A deleted record
  // always goes; a permanent, tagged or other record of state 2 or more
  // never does, and is never tested.
  std::optional<std::string> ReasonToPurge(const RecordView& record) const;
  // The user the purge takes from the record, or nothing for one that
  // stays: what the purge and its preview both ask of every record.
  std::optional<PurgedUser> UserToPurge(const RecordView& record) const;

 private:
  std::optional<std::string> Condemned(const PurgeRule& rule, const RecordView& record) const;
  std::int64_t DaysSinceLastCall(const RecordView& record) const;

  std::unordered_map<std::uint16_t, PurgeRule> by_level_;
  std::int64_t today_;
};

}  // namespace tev
