/*
 * Parses a filter expression and either hands the filter over or complains on the output and
 * returns nothing, so the caller only has to test the result.
 */
#include "cli/command_filter.h"

#include <string>
#include <variant>

namespace tev {

std::optional<UserFilter> CommandFilter(Tev& tev, std::string_view where,
                                        const FieldContext& context) {
  auto parsed = ParseFilter(where, context);
  if (const FilterError* error = std::get_if<FilterError>(&parsed)) {
    std::string text = FilterErrorText(where, *error);
    // Drops one line end at most.
    if (text.ends_with('\n')) text.pop_back();
    tev.out.ComplainUtf8("tev: " + text);
    return std::nullopt;
  }
  return std::move(std::get<UserFilter>(parsed));
}

}  // namespace tev
