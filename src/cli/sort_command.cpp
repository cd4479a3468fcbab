// tev sort KEYS: the batch sort of --sort KEYS.
#include "cli/batch_sort.h"
#include "cli/command.h"

namespace tev {
namespace {

constexpr std::string_view kUsage[] = {"tev sort KEYS"};

constexpr std::string_view kNotes[] = {
    "The sort of --sort: the user file sorted by one or two key letters (the sort",
    "keys of tev --help, in either case) and saved in that order, the old file",
    "kept as USER.BAK. Refused (status 2) while a node is on line or another TEV",
    "runs a job, and when the keys hold more text than TEV sorts; its progress",
    "and refusals go to standard error.",
};

// KEYS is checked here, while the command line is read, so a missing, surplus or malformed operand
// throws before the returned work touches the BBS state.
CommandWork ReadSort(const CommandArguments& arguments) {
  const std::vector<std::string>& operands = arguments.operands();
  if (operands.empty()) throw arguments.Mistake("no KEYS given");
  if (operands.size() > 1) throw arguments.Mistake("unexpected argument '" + operands[1] + "'");
  const std::optional<std::string> letters = SortKeyLetters(operands.front());
  if (!letters) throw arguments.Mistake("invalid sort keys '" + operands.front() + "'");
  // The lambda keeps its own copy of the letters, since the local optional is gone once this
  // function returns.
  return [letters = *letters](Tev& tev) -> ExitStatus {
    // The keys go into tev.rec first: RunBatchSort gets nothing but tev, so this is how the choice
    // reaches it.
    UseSortKeys(tev.rec, letters);
    // Its errorlevels are the statuses: 0 done, 1 a failure, 2 refused.
    RunBatchSort(tev);
  };
}

}  // namespace

extern const CommandRow kSortCommand{
    "sort", ReadSort, "sort and save the user file as --sort does", kUsage, {}, kNotes,
};

}  // namespace tev
