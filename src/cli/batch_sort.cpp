#include "cli/batch_sort.h"

#include "cli/banner.h"
#include "maintenance/sort_keys.h"
#include "maintenance/sorted_save.h"
#include "platform/failure.h"
#include "platform/text.h"

namespace tev {

int SortKeyOfLetter(char letter) {
  // The sort dialog's hot keys: its "N" is no sort here too.
  return SortFieldOfKey(letter).value_or(0);
}

std::optional<std::string> SortKeyLetters(std::string_view keys) {
  const std::string letters = UpperCase(std::string(keys));
  if (letters.empty() || letters.size() > 2) return std::nullopt;
  for (char letter : letters) {
    if (SortKeyOfLetter(letter) == 0) return std::nullopt;
  }
  return letters;
}

void UseSortKeys(RecordBuffer& rec, std::string_view letters) {
  if (letters.size() > 0) rec.PrimarySortKey = SortKeyOfLetter(letters[0]);
  if (letters.size() > 1) rec.SecondarySortKey = SortKeyOfLetter(letters[1]);
}

void RunBatchSort(Tev& tev, std::size_t key_text_limit) {
  if (!tev.out.Quiet()) PrintBanner(tev.out);
  tev.out.Progress("  Sorting " + tev.paths.UserFilePath + " file.", tev.palette[13]);
  // Nothing can be saved then: the run says so instead of ending as if the
  // file were sorted.
  if (SortUserFile(tev, key_text_limit) == SortOutcome::kTooMuchKeyText) {
    EndProgram(2, {"TEV(p) cannot sort your user base!  Aborting sort."}, kBell, tev.palette[12]);
  }
  SaveSortedFileInBatch(tev);
  tev.out.Progress("  Finished!", tev.palette.LabelText);
  EndProgram(0);
}

}  // namespace tev
