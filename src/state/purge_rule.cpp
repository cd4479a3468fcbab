/*
 * Reads and writes the purge rule of one access class in three parallel tables of the record, a
 * byte switch and two 4-byte limits, all reached by the same index. Storing changes memory only
 * and leaves ConfigChanged to the caller.
 */
#include "state/purge_rule.h"

#include "platform/little_endian.h"

namespace tev {

namespace {

// The index counts from 0 and stays below 49: class 2 has its day limit at 938 + 8 = 946.
std::size_t LimitAt(std::size_t table, int class_index) {
  return table + 4 * static_cast<std::size_t>(class_index);
}

}  // namespace

PurgeRule PurgeRuleOf(const Config& config, int class_index) {
  const auto& r = config.record;
  return {r[config_offset::kPurgeSwitch + static_cast<std::size_t>(class_index)] != 0,
          static_cast<std::int32_t>(LoadLong(r, LimitAt(config_offset::kPurgeDays, class_index))),
          static_cast<std::int32_t>(LoadLong(r, LimitAt(config_offset::kPurgeCalls, class_index)))};
}

void SetPurgeRule(Config& config, int class_index, const PurgeRule& rule) {
  auto& r = config.record;
  r[config_offset::kPurgeSwitch + static_cast<std::size_t>(class_index)] = rule.purge ? 1 : 0;
  StoreLong(r, LimitAt(config_offset::kPurgeDays, class_index),
            static_cast<std::uint32_t>(rule.days));
  StoreLong(r, LimitAt(config_offset::kPurgeCalls, class_index),
            static_cast<std::uint32_t>(rule.calls));
}

}  // namespace tev
