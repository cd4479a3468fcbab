#pragma once
// Which users a list or an export writes, in which order, and which of
// their fields: one walk over the user file in large blocks, each record
// looked at where it lies.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"
#include "cli/exit_status.h"
#include "cli/result_output.h"
#include "cli/row_output.h"
#include "state/tev.h"
#include "userfile/user_fields.h"

namespace tev {

// A field to sort by; equal values keep the order of the file.
struct SortKey {
  const NamedField* field = nullptr;
  bool descending = false;
  bool operator==(const SortKey&) const = default;
};

// The keys of "--sort": fields separated by commas, each with a leading
// "-" to sort it from the highest value down. Nothing, and the error naming
// the field, for a field that does not exist.
std::optional<std::vector<SortKey>> SortKeysOf(std::string_view text, std::string& error);

struct UserQuery {
  std::vector<const NamedField*> fields;
  std::optional<std::string> where;  // the filter, UTF-8 as typed
  std::vector<SortKey> sort;
  RowFormat format = RowFormat::kTable;
};

// The fields of "--fields", else those of the fallback list; an unknown
// field is a mistake of the command line.
std::vector<const NamedField*> ChosenFields(const CommandArguments& arguments,
                                            std::string_view fallback);

// Writes the users of the counted user file that the query chooses, sorted
// when it says so: kDone, or kNothingMatched when the filter takes nobody
// (the header, or the empty array, is written all the same). A filter that
// cannot be read is told on the error stream as the filter shows its
// errors: kUsage, and nothing written. The description file is read only
// when a field or the filter needs it.
ExitStatus WriteUsers(Tev& tev, const UserQuery& query, ResultOutput& output);

}  // namespace tev
