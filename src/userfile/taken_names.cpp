/*
 * Indexes users under the normalised form of both name and alias, and finds who else holds a given
 * text. Add and HolderOtherThan both build their keys with NameKey, which is what makes
 * differently typed forms of a name meet.
 */
#include "userfile/taken_names.h"

#include "platform/cp437.h"
#include "platform/text.h"

namespace tev {

std::string NameKey(std::string_view stored) {
  return LowerCase(TrimRight(UpToNul(stored)));
}

std::string TakenMessage(std::string_view text, const NameHolder& holder) {
  return "the name '" + Cp437ToUtf8(text) + "' is taken: #" + std::to_string(holder.record + 1) +
         " " + Cp437ToUtf8(holder.name) + " has it as " + (holder.byAlias ? "alias" : "name");
}

void TakenNames::Add(std::int32_t record, std::string_view name, std::string_view alias) {
  const std::string shown = TrimRight(UpToNul(name));
  for (const bool by_alias : {false, true}) {
    const std::string key = NameKey(by_alias ? alias : name);
    if (!key.empty()) holders_.emplace(key, Entry{record, shown, by_alias});
  }
}

std::optional<NameHolder> TakenNames::HolderOtherThan(std::string_view text,
                                                      std::int32_t self) const {
  const std::string key = NameKey(text);
  if (key.empty()) return std::nullopt;
  const auto [first, last] = holders_.equal_range(key);
  for (auto it = first; it != last; ++it) {
    // A user's own entries are passed over, so keeping one's name, or having an alias equal to it,
    // is no clash.
    if (it->second.record != self) {
      return NameHolder{it->second.record, it->second.name, it->second.byAlias};
    }
  }
  return std::nullopt;
}

}  // namespace tev
