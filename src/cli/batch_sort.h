#pragma once
// The batch sort of the /s switch, --sort and tev sort: the user file
// sorted by the fields of the key letters and saved in that order,
// unattended.
#include <optional>
#include <string>
#include <string_view>

#include "maintenance/sort_order.h"
#include "state/tev.h"

namespace tev {

// The sort key of a sort-switch letter, 0 for none.
int SortKeyOfLetter(char letter);
// The letters, upper-cased, when they are one or two sort keys; nothing
// otherwise (the /s switch is more lenient).
std::optional<std::string> SortKeyLetters(std::string_view keys);
// The sort keys of the first two letters, 0 for a letter that names none.
void UseSortKeys(RecordBuffer& rec, std::string_view letters);

// Prints the banner and its progress lines (neither when quiet); ends with
// errorlevel 0, 2 when the save is refused or the keys hold more text than
// the limit, or through the failure exit when the new file cannot be
// written.
[[noreturn]] void RunBatchSort(Tev& tev, std::size_t key_text_limit = kSortKeyTextLimit);

}  // namespace tev
